# The browser build of cupid-intern: its link, the fonts cut to the game's characters, the
# data packages the page preloads, and the page itself, all in the build folder.
cupid_web_static_libraries(web_libraries sdl2 SDL2_image SDL2_mixer pangocairo pangofc fontconfig
                           glib-2.0 gobject-2.0 gio-2.0)
target_link_libraries(cupid-intern PRIVATE cupid_ui ${web_libraries})
set_target_properties(cupid-intern PROPERTIES SUFFIX ".js")
target_link_options(cupid-intern PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  # GObject calls class initialisers through pointers of another type.
  -sEMULATE_FUNCTION_POINTER_CASTS=1
  # SDL's audio and main loop name JavaScript helpers without asking for them (SDL 2.26 on
  # emscripten 3.1); their names start with "$", which no shell or ninja quoting survives.
  "@${PROJECT_SOURCE_DIR}/cmake/web_link.rsp"
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','UTF8ToString','ccall']"
  "-sEXPORTED_FUNCTIONS=['_main','_cupid_music_arrived','_cupid_state','_cupid_widget']"
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0)

set(web_dir "${CMAKE_BINARY_DIR}")
set(web_tools "${PROJECT_SOURCE_DIR}/tools/web")
set(packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
# Debian's python, which has fontTools.
set(host_python /usr/bin/python3)

# Fonts: the Chinese face, emoji and symbols, each cut to the characters the game can show.
file(GLOB_RECURSE shown_text CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/config/*" "${PROJECT_SOURCE_DIR}/scenes/*"
     "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h")
set(font_dir "${web_dir}/fonts")
set(font_stamp "${font_dir}/characters.txt")
add_custom_command(OUTPUT "${font_stamp}"
  COMMAND ${host_python} "${web_tools}/subset_fonts.py" --root "${PROJECT_SOURCE_DIR}" --out "${font_dir}"
          --font-dir /cupid/fonts
  DEPENDS ${shown_text} "${web_tools}/subset_fonts.py" "${web_tools}/game_characters.py"
  COMMENT "Cutting the web fonts to the game's characters" VERBATIM)

# What the title needs, preloaded before the game starts: content, layouts, the assets but
# the music, and the fonts.
file(GLOB asset_folders LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/assets/*")
set(preloads
  "${PROJECT_SOURCE_DIR}/config@/cupid/config"
  "${PROJECT_SOURCE_DIR}/scenes@/cupid/scenes"
  "${font_dir}@/cupid/fonts")
foreach(folder IN LISTS asset_folders)
  get_filename_component(name "${folder}" NAME)
  if(NOT name STREQUAL "bgm")
    list(APPEND preloads "${folder}@/cupid/assets/${name}")
  endif()
endforeach()
file(GLOB_RECURSE packaged_files CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/config/*" "${PROJECT_SOURCE_DIR}/scenes/*" "${PROJECT_SOURCE_DIR}/assets/*")
add_custom_command(OUTPUT "${web_dir}/cupid-data.data" "${web_dir}/cupid-data.js"
  COMMAND ${host_python} "${packager}" "${web_dir}/cupid-data.data" --preload ${preloads}
          --exclude "*/README*" --js-output=${web_dir}/cupid-data.js --no-node
  DEPENDS ${packaged_files} "${font_stamp}"
  COMMENT "Packaging the data the title needs" VERBATIM)
# The music follows while the title already plays.
add_custom_command(OUTPUT "${web_dir}/cupid-music.data" "${web_dir}/cupid-music.js"
  COMMAND ${host_python} "${packager}" "${web_dir}/cupid-music.data"
          --preload "${PROJECT_SOURCE_DIR}/assets/bgm@/cupid/assets/bgm"
          --js-output=${web_dir}/cupid-music.js --no-node
  DEPENDS ${packaged_files}
  COMMENT "Packaging the music" VERBATIM)

# The page around the game.
file(GLOB page_sources CONFIGURE_DEPENDS "${web_tools}/page/*")
set(page_outputs "")
foreach(source IN LISTS page_sources)
  get_filename_component(name "${source}" NAME)
  add_custom_command(OUTPUT "${web_dir}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${web_dir}/${name}" DEPENDS "${source}" VERBATIM)
  list(APPEND page_outputs "${web_dir}/${name}")
endforeach()
add_custom_command(OUTPUT "${web_dir}/icon.png"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/assets/ui_res/title_badge.png" "${web_dir}/icon.png"
  DEPENDS "${PROJECT_SOURCE_DIR}/assets/ui_res/title_badge.png" VERBATIM)

add_custom_target(web_page ALL DEPENDS
  "${web_dir}/cupid-data.data" "${web_dir}/cupid-music.data" ${page_outputs} "${web_dir}/icon.png")

# The byte counts of the program and the data, for the loading bar.
add_custom_command(TARGET cupid-intern POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOUT=${web_dir}/cupid-sizes.json -DWASM=${web_dir}/cupid-intern.wasm
          -DDATA=${web_dir}/cupid-data.data -P "${PROJECT_SOURCE_DIR}/cmake/web_sizes.cmake"
  VERBATIM)
add_dependencies(cupid-intern web_page)
