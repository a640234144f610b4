# Common settings for every target of the project.

set(TAVIM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(TAVIM_WERROR)
    list(APPEND TAVIM_WARNINGS -Werror)
endif()

if(TAVIM_SANITIZE)
    string(REPLACE "," ";" _tavim_sanitizers "${TAVIM_SANITIZE}")
    foreach(s ${_tavim_sanitizers})
        add_compile_options(-fsanitize=${s})
        add_link_options(-fsanitize=${s})
    endforeach()
    add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=all)
    # Assertions stay on under the sanitizers, so that their runs see the aborts too.
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
        string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
        string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
    endforeach()
endif()

# tavim_library(name SOURCES ... [DEPS ...]): a library whose headers are included as
# "folder/Header.h" from the project root.
function(tavim_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(${name} PRIVATE ${TAVIM_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# tavim_tests(name [SERIAL] SOURCES ... DEPS ...): one GoogleTest executable registered with
# CTest. SERIAL: its tests run alone, for tests of whole programs whose timing a loaded machine
# upsets (real processes, a real X server).
function(tavim_tests name)
    cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${TAVIM_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set(_properties ENVIRONMENT "TAVIM_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared")
    if(ARG_SERIAL)
        list(APPEND _properties RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_properties})
endfunction()

# tavim_benchmark(name SOURCES ... DEPS ...): a Google Benchmark executable (not a test).
function(tavim_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${TAVIM_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# tavim_device_program(name SOURCES ... [DEPS ...]): an executable of the device. It starts in
# the device runtime, which calls the program's WinMain (or the framework's, which runs the
# CWinApp), and lands in ${CMAKE_BINARY_DIR}/programs, the device's program folder of the build.
function(tavim_device_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES}
        ${PROJECT_SOURCE_DIR}/platform/runtime/DeviceMain.cpp)
    target_compile_options(${name} PRIVATE ${TAVIM_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} platform_runtime)
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/programs)
endfunction()
