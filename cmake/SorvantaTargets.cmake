# Each subsystem is its own static library, globbing its plain sources
# (everything below src/<name> except windows/), so that the subsystems
# build and test independently.
function(sorvanta_logic_library name folder)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX "/windows/")
  list(FILTER _srcs EXCLUDE REGEX "/qt/")
  add_library(${name} STATIC ${_srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest program per test folder: tests/<folder>/*.cpp
function(sorvanta_test name folder)
  file(GLOB _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SORVANTA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    SORVANTA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
