# One test executable per *_test.cpp file, each test case its own CTest entry, so that
# cases run in parallel and each process gets a registry database of its own.
function(cc_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(name ${src} NAME_WE)
    set(target ${folder}_${name})
    string(REPLACE "/" "_" target ${target})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "CC_BIN_DIR=${CMAKE_BINARY_DIR}/bin;CC_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
