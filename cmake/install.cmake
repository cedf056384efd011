# What `cmake --install` (and `make install`) puts under the prefix: the game in games/, the
# content designers' tools in bin/, the packaged files in share/cupid-intern/, and what the
# desktop needs to list the game: its launcher entry, AppStream file, icons and manual pages.
# games/ as the Debian policy wants (and lintian checks) for a game; it is on the PATH of every
# user on Debian and its derivatives. The tools are no games.
include(GNUInstallDirs)

set(CUPID_INSTALL_GAMESDIR games CACHE STRING "Where under the prefix the game itself goes")
install(TARGETS cupid-intern RUNTIME DESTINATION ${CUPID_INSTALL_GAMESDIR})
install(TARGETS cupid-sim cupid-lint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game finds them at ../share/cupid-intern beside its executable (platform/package_search).
install(DIRECTORY config scenes assets
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cupid-intern
        PATTERN "*.md" EXCLUDE)

install(FILES dist/${CUPID_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${CUPID_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES dist/man/cupid-intern.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/man/cupid-sim.1 dist/man/cupid-lint.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
