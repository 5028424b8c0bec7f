# Helpers that give every target of the project the same language level,
# warnings and sanitizer settings, so that each library, program or test
# is declared in one line.

find_package(PkgConfig REQUIRED)
find_library(GMPXX_STATIC NAMES libgmpxx.a REQUIRED)
find_library(GMP_STATIC NAMES libgmp.a REQUIRED)
find_package(Threads REQUIRED)

function(graphdemos_settings target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    if(GRAPHDEMOS_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=${GRAPHDEMOS_SANITIZE} -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=all)
        target_link_options(${target} PRIVATE -fsanitize=${GRAPHDEMOS_SANITIZE})
    endif()
endfunction()

# A static library made of the given sources, with its folder's parent on the
# include path so that headers are included as "common/graph.h".
function(graphdemos_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    graphdemos_settings(${name})
endfunction()

# A program: its sources, linked with the given libraries. The C++ runtime and
# GMP are linked statically so that start-up does not pay for loading them.
function(graphdemos_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    graphdemos_settings(${name})
    if(NOT GRAPHDEMOS_SANITIZE)
        target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
endfunction()

# A GoogleTest executable registered with CTest, one test per case, each named
# after the executable ("keyedgraph_tests.GraphFromRecords.ListsEdges...").
function(graphdemos_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
    graphdemos_settings(${name})
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# A Google Benchmark executable with the shared entry point of
# bench/bench_main.cpp; benchmarks are run by hand, not by CTest.
function(graphdemos_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/bench/bench_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark)
    graphdemos_settings(${name})
endfunction()
