# One test executable per *_test.cpp file of the calling folder, each test case its own
# CTest entry, so that cases run in parallel and each process gets its own registry.
# LABELS gives the cases CTest labels (ctest -L <label>); LABELLED names the files (without
# .cpp) whose cases get them, every file of the folder when left out. A labelled executable
# is also added to the target <label>_tests when that target exists, so that a build can
# make only what one label runs.
function(cc_add_tests layer)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS;LABELLED" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(name ${src} NAME_WE)
    set(target ${layer}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE test_main test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
    set(labels "")
    if(ARG_LABELS AND (NOT ARG_LABELLED OR name IN_LIST ARG_LABELLED))
      set(labels ${ARG_LABELS})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "CC_BIN_DIR=${CMAKE_BINARY_DIR}/bin" LABELS "${labels}")
    foreach(label IN LISTS labels)
      if(TARGET ${label}_tests)
        add_dependencies(${label}_tests ${target})
      endif()
    endforeach()
  endforeach()
  foreach(name IN LISTS ARG_LABELLED)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
      message(FATAL_ERROR "cc_add_tests: no ${name}.cpp in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()

# One benchmark executable per *_bench.cpp file of the calling folder.
function(cc_add_benches)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(src IN LISTS bench_sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  endforeach()
endfunction()
