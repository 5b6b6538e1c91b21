# Builds the fuzz targets beside the program, in build/fuzz, whenever a clang that can build
# them is on the machine, so they are compiled (and their corpora replayed by CTest) with every
# build and cannot fall behind the code they read.
#
#   QUENVO_FUZZ=AUTO (default)  build them when such a clang is found, else say so and go on
#   QUENVO_FUZZ=ON              the same, but a missing clang stops the configuration
#   QUENVO_FUZZ=OFF             never
#
# "Such a clang" is one that compiles and links a C++20 libFuzzer program with the address
# and undefined-behaviour checks: its fuzzer and sanitizer runtimes are installed. Clang 14
# (Debian 12's) qualifies: fuzz/SourceLocation.h gives it the std::source_location it lacks.
# The fuzz build takes the core's sources, include folders and compile definitions from
# quenvo_core itself.
#
# To fuzz, after a build: build/fuzz/fuzz_<name> -max_total_time=600 <a copy of fuzz/corpus/<name>>
# An input that shows a fault goes into corpus/<name> with the mend of the fault, so that CTest
# replays it from then on; no input is kept anywhere CTest does not replay.
set(QUENVO_FUZZ AUTO CACHE STRING "Build the fuzz targets with clang: AUTO, ON or OFF")
set_property(CACHE QUENVO_FUZZ PROPERTY STRINGS AUTO ON OFF)

function(quenvo_find_fuzz_compiler result)
  find_program(QUENVO_FUZZ_CXX NAMES clang++-19 clang++-18 clang++-17 clang++-16 clang++-15
               clang++-14 clang++ DOC "The clang++ that builds the fuzz targets")
  set(${result} "" PARENT_SCOPE)
  if(NOT QUENVO_FUZZ_CXX)
    return()
  endif()
  if(QUENVO_FUZZ_CXX_WORKS_FOR STREQUAL QUENVO_FUZZ_CXX)
    set(${result} ${QUENVO_FUZZ_CXX} PARENT_SCOPE)
    return()
  endif()
  set(probe_dir ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(MAKE_DIRECTORY ${probe_dir})
  file(WRITE ${probe_dir}/probe.cpp
       "#include <cstddef>\n#include <cstdint>\n#include <source_location>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t size)\n"
       "{ return int(std::source_location::current().line() + size) * 0; }\n")
  execute_process(
    COMMAND ${QUENVO_FUZZ_CXX} -std=c++20 -include ${CMAKE_SOURCE_DIR}/fuzz/SourceLocation.h
            -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp -o ${probe_dir}/probe
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE probe_errors)
  if(failed)
    message(STATUS "Fuzz targets: ${QUENVO_FUZZ_CXX} cannot build them: ${probe_errors}")
    return()
  endif()
  set(QUENVO_FUZZ_CXX_WORKS_FOR ${QUENVO_FUZZ_CXX} CACHE INTERNAL "")
  set(${result} ${QUENVO_FUZZ_CXX} PARENT_SCOPE)
endfunction()

if(NOT QUENVO_FUZZ STREQUAL "OFF")
  quenvo_find_fuzz_compiler(fuzz_cxx)
  if(NOT fuzz_cxx AND QUENVO_FUZZ STREQUAL "ON")
    message(FATAL_ERROR "QUENVO_FUZZ=ON needs clang++ with its fuzzer and sanitizer runtimes "
                        "(Debian: clang libclang-rt-dev)")
  elseif(NOT fuzz_cxx)
    message(STATUS "Fuzz targets: not built (no clang++ with its fuzzer and sanitizer runtimes)")
  else()
    message(STATUS "Fuzz targets: built with ${fuzz_cxx}")
    # What the fuzz build compiles of the core is exactly what quenvo_core compiles.
    get_target_property(core_sources quenvo_core SOURCES)
    get_target_property(core_definitions quenvo_core INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(core_includes quenvo_core INTERFACE_INCLUDE_DIRECTORIES)
    set(core_file ${CMAKE_BINARY_DIR}/fuzz-core.cmake)
    file(CONFIGURE OUTPUT ${core_file} CONTENT
         "set(QUENVO_CORE_SOURCES \"@core_sources@\")\nset(QUENVO_CORE_DEFINITIONS \"@core_definitions@\")\nset(QUENVO_CORE_INCLUDES \"@core_includes@\")\n"
         @ONLY)
    include(ExternalProject)
    ExternalProject_Add(quenvo_fuzz
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
      BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
      CMAKE_ARGS -DCMAKE_CXX_COMPILER=${fuzz_cxx}
                 -DQUENVO_CORE_FILE=${core_file}
                 -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON)
    # Every corpus file runs through its target once: a crash it once found stays fixed.
    file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
    foreach(fuzz_source IN LISTS fuzz_sources)
      get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
      string(REGEX REPLACE "^fuzz_" "" corpus_name ${fuzz_name})
      add_test(NAME ${fuzz_name}_corpus
               COMMAND ${CMAKE_BINARY_DIR}/fuzz/${fuzz_name} -runs=0 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus_name})
      set_tests_properties(${fuzz_name}_corpus PROPERTIES TIMEOUT 300)
    endforeach()
  endif()
endif()
