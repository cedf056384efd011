# What `cmake --install` (and `make install`) puts under the prefix: the three commands in
# bin/, the packaged files in share/cupid-intern/, and what the desktop needs to list the game:
# its launcher entry, AppStream file, icons and manual pages.
include(GNUInstallDirs)

install(TARGETS cupid-intern cupid-sim cupid-lint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game finds them at ../share/cupid-intern beside its executable (platform/package_search).
install(DIRECTORY config scenes assets
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cupid-intern
        PATTERN "*.md" EXCLUDE)

install(FILES dist/${CUPID_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${CUPID_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES dist/man/cupid-intern.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/man/cupid-sim.1 dist/man/cupid-lint.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
