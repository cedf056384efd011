# The browser build's settings: the libraries tools/web/build_libs.sh cross-built, and where
# the page puts the packaged files.
set(CUPID_WEB_PREFIX "" CACHE PATH "Where tools/web/build_libs.sh installed the libraries")
if(NOT EXISTS "${CUPID_WEB_PREFIX}/lib/pkgconfig/pangocairo.pc")
  message(FATAL_ERROR "CUPID_WEB_PREFIX must name the libraries of tools/web/build_libs.sh "
                      "(`make web` builds them)")
endif()

# Only the cross-built libraries are seen, never the machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${CUPID_WEB_PREFIX}/lib/pkgconfig:${CUPID_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${CUPID_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CUPID_WEB_PREFIX}")
# pkg-config names our libraries by absolute paths, which emscripten's toolchain would search
# inside its own system root only: the link would fall back to -l names it takes for ports.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)

# The page's data package holds config/, scenes/, assets/ and the fonts under this folder.
set(CUPID_SOURCE_ROOT "/cupid")

# Saves catch the JSON library's exceptions; emscripten only catches them when asked.
# WebAssembly SIMD lets the compiler vectorise the painting loops (every current browser
# has it; Pixman's compositing uses it already).
add_compile_options(-fexceptions -msimd128)
add_link_options(-fexceptions)

# The link line of pkg-config modules for a static link, each of our libraries by its path:
# emcc takes some -l names (SDL2_mixer, ...) for its own downloadable ports.
function(cupid_web_static_libraries out)
  execute_process(COMMAND pkg-config --static --libs ${ARGN}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "pkg-config does not know all of: ${ARGN}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(libraries "")
  foreach(flag IN LISTS flags)
    set(archive "")
    if(flag MATCHES "^-l(.+)$")
      set(archive "${CUPID_WEB_PREFIX}/lib/lib${CMAKE_MATCH_1}.a")
    endif()
    if(archive AND EXISTS "${archive}")
      list(APPEND libraries "${archive}")
    elseif(flag MATCHES "^-l(m|c|dl|rt|pthread)$" OR flag MATCHES "^-L" OR flag STREQUAL "-pthread")
      # libc's parts are emcc's own; no threads.
    else()
      list(APPEND libraries "${flag}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()
