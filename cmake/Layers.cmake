# One static library per layer. A layer's headers are reachable only through an include folder of
# its own in the build tree (links to its source folders), exposed to the layers that link it, so
# that a header of a higher layer is simply not found: an upward include fails to compile.

set(KORVANE_LAYER_INCLUDES ${CMAKE_BINARY_DIR}/layers)

# korvane_layer(NAME FOLDERS folder... [LINKS target...])
# FOLDERS are paths below src/ ("core", "platform/tasks"); each brings its own .cpp files (not
# those of its subfolders, which are listed on their own) and its headers.
function(korvane_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;LINKS")
  set(root ${KORVANE_LAYER_INCLUDES}/${name})
  file(REMOVE_RECURSE ${root})
  set(sources)
  set(headers)
  foreach(folder IN LISTS LAYER_FOLDERS)
    set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
    if(NOT IS_DIRECTORY ${dir})
      message(FATAL_ERROR "layer ${name}: no folder src/${folder}")
    endif()
    # A subfolder of a folder already linked (graph/looks under graph) is reachable through it.
    if(NOT EXISTS ${root}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${dir} ${root}/${folder} SYMBOLIC)
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB found_headers CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${found})
    list(APPEND headers ${found_headers})
  endforeach()
  add_library(${name} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC korvane_flags ${LAYER_LINKS})
  set_property(TARGET ${name} PROPERTY KORVANE_HEADERS ${headers})
  set_property(TARGET ${name} PROPERTY KORVANE_LAYER_ROOT ${root})
endfunction()

# Every header of a layer compiles on its own: one translation unit per header, built with the
# test configuration.
function(korvane_check_headers name)
  get_property(headers TARGET ${name} PROPERTY KORVANE_HEADERS)
  get_property(root TARGET ${name} PROPERTY KORVANE_LAYER_ROOT)
  set(units)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
    string(MAKE_C_IDENTIFIER ${relative} id)
    set(unit ${CMAKE_BINARY_DIR}/header-check/${name}/${id}.cpp)
    set(text "#include \"${relative}\"\n")
    if(EXISTS ${unit})
      file(READ ${unit} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${unit} ${text})
    endif()
    list(APPEND units ${unit})
  endforeach()
  add_library(${name}_headers OBJECT ${units})
  target_link_libraries(${name}_headers PRIVATE ${name})
endfunction()

# A source that must not compile against `layer` because it includes `header` from above it:
# checked by a test that builds it and expects the compiler not to find that header.
function(korvane_forbidden_include test layer source header)
  add_library(${test} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${test} PRIVATE ${layer})
  add_test(NAME Layers.${test}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${test})
  string(REPLACE "." "\\." pattern ${header})
  # The builds share the build tree's lock files, so they run one at a time.
  set_tests_properties(Layers.${test} PROPERTIES RESOURCE_LOCK build-tree
                       PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory")
endfunction()
