# The browser build finds no packages: Emscripten has its own C library and no ports can be
# fetched here. Debian's header-only libraries are used where they are installed, through a folder
# of links (adding all of /usr/include would bring in the desktop's C headers); stb's
# implementations are compiled here; there is no zlib (Gzip uses stb's codecs) and no threads (the
# worker and the font baking run inline).
set(KORVANE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KORVANE_WEB_INCLUDE})
if(NOT EXISTS ${KORVANE_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${KORVANE_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
if(NOT EXISTS /usr/include/nlohmann/json.hpp OR NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "the browser build needs Debian's nlohmann-json3-dev and libstb-dev")
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${KORVANE_WEB_INCLUDE})
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
add_compile_definitions(KORVANE_NO_ZLIB KORVANE_NO_THREADS)
# The coroutines' symmetric transfer needs tail calls (every browser with WebGL 2 has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

add_library(korvane_stb STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/stb/Stb.cpp)
target_include_directories(korvane_stb PUBLIC /usr/include/stb)
target_compile_options(korvane_stb PRIVATE -w)
set(STB_LIBRARY korvane_stb)
set(GLES2_LIBRARY "")
