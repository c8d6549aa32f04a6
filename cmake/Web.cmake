# The browser backend (platform/web) and the page: korvane.html, .js, .wasm and .data (the assets,
# preloaded into the page's file system), plus the shell's files beside them. Built by
# `./play --web` with Debian's Emscripten into build/web.
korvane_layer(ostrel_web FOLDERS platform/web LINKS ostrel_gl)
# Emscripten's html5 and WebGL 2 bindings.
target_link_options(ostrel_web PUBLIC -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=0 -lidbfs.js)

file(GLOB KORVANE_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/web/*.cpp)
add_executable(korvane-web ${KORVANE_WEB_SOURCES})
target_link_libraries(korvane-web PRIVATE korvane_harness ostrel_web)
set(KORVANE_WEB_SHELL ${CMAKE_SOURCE_DIR}/apps/web/shell)
set_target_properties(korvane-web PROPERTIES OUTPUT_NAME korvane SUFFIX .html)
target_link_options(korvane-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  --shell-file ${KORVANE_WEB_SHELL}/index.html --pre-js ${KORVANE_WEB_SHELL}/pre.js
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  # The benchmark boards (two kilobytes), for `?bench=/bench/boards/FILE`.
  "--preload-file=${CMAKE_SOURCE_DIR}/bench/boards@/bench/boards")
set_property(TARGET korvane-web APPEND PROPERTY LINK_DEPENDS ${KORVANE_WEB_SHELL}/index.html ${KORVANE_WEB_SHELL}/pre.js)
# The page's other files: manifest, icon, the start-up script.
add_custom_command(TARGET korvane-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KORVANE_WEB_SHELL}/static ${CMAKE_BINARY_DIR})
