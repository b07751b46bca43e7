# doredazi_layer(NAME DEPS...): a static library of every .cpp below the
# current folder (an interface library while the folder has none yet).
function(doredazi_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE doredazi_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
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
