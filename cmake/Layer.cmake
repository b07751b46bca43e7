# A layer's library sees the headers of its own folder and of the layers it
# links, and no others: each folder is published as a link in a view folder of
# its own (build/layers/<folder>/<folder>), and only the views of a library and
# of what it links are on its include path. An include of a higher layer does
# not compile.
function(doredazi_layer_view name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(view ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${view})
  else()
    target_include_directories(${name} PUBLIC ${view})
  endif()
  set_property(GLOBAL APPEND PROPERTY DOREDAZI_LAYERS ${name})
  set_property(GLOBAL PROPERTY DOREDAZI_LAYER_FOLDER_${name} ${folder})
endfunction()

# doredazi_layer(NAME DEPS...): a static library of every .cpp below the
# current folder (an interface library while the folder has none yet).
function(doredazi_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE doredazi_warnings)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  doredazi_layer_view(${name})
endfunction()

# One test per layer: a header of every folder the layer's library sees must
# preprocess with its include path, and a header of every other layer must not.
function(doredazi_layer_include_tests)
  get_property(layers GLOBAL PROPERTY DOREDAZI_LAYERS)
  set(folders)
  foreach(layer ${layers})
    get_property(folder GLOBAL PROPERTY DOREDAZI_LAYER_FOLDER_${layer})
    list(APPEND folders ${folder})
  endforeach()
  list(JOIN folders "|" folderText)
  foreach(layer ${layers})
    get_target_property(type ${layer} TYPE)
    set(property INCLUDE_DIRECTORIES)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(property INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    add_test(NAME layer_includes.${layer}
      COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DVIEWS=${PROJECT_BINARY_DIR}/layers
              -DFOLDERS=${folderText} "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${layer},${property}>,|>"
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer_includes/${layer}
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  endforeach()
endfunction()

# doredazi_test(NAME LIBS...): one GoogleTest executable of every .cpp in
# tests/NAME, registered with ctest test by test. Tests reach only this
# machine: their own servers on loopback.
function(doredazi_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} doredazi_testkit GTest::gtest GTest::gmock GTest::gtest_main doredazi_warnings)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "DOREDAZI_ASSETS=${PROJECT_SOURCE_DIR}/assets;DOREDAZI_NETWORK=loopback")
endfunction()
