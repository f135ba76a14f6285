# Helpers shared by every subsystem: warnings as errors for our own code,
# optional sanitizers, and glob-based libraries and test executables so that
# adding a source file needs no edit here.

# The linker: mold where it is installed (scripts/setup.sh installs it), else lld, else the
# compiler's own. Linking some sixty test programs with debug information is a good part of
# a build; both link in a fraction of the time of GNU ld and give the same programs for the
# same objects (the kit stays reproducible). -DVX_LINKER=bfd (or gold, lld, mold) picks one.
set(VX_LINKER "" CACHE STRING "Linker for -fuse-ld= (mold, lld, gold, bfd); empty: mold, else lld, when found")
set(vx_linker "${VX_LINKER}")
if(NOT vx_linker)
  foreach(l mold lld)
    find_program(VX_LD_${l} NAMES ${l} ld.${l})
    if(VX_LD_${l})
      set(vx_linker ${l})
      break()
    endif()
  endforeach()
endif()
if(vx_linker)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${vx_linker}" VX_LINKER_${vx_linker}_FUNGUJE)
  if(VX_LINKER_${vx_linker}_FUNGUJE)
    add_link_options(-fuse-ld=${vx_linker})
  elseif(VX_LINKER)
    message(FATAL_ERROR "VX_LINKER=${VX_LINKER}: překladač s ním neumí sestavit program")
  endif()
endif()

function(vx_flags target)
  if(VX_FUZZ)
    # The fuzzing build (clang): coverage for libFuzzer and both sanitizers in every library;
    # clang's warnings are shown but do not stop it.
    target_compile_options(${target} PRIVATE -Wall -Wextra -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                         -Wno-error=deprecated-declarations)
  if(VX_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow-based warnings see the sanitizers' checks as paths of their own and misfire on
    # them once optimising (a vector resized by a checked size "exceeds the maximum object
    # size"): shown, but they do not stop this build; the normal build still stops on them.
    target_compile_options(${target} PRIVATE -Wno-error=stringop-overflow -Wno-error=stringop-overread
                           -Wno-error=array-bounds -Wno-error=maybe-uninitialized -Wno-error=restrict
                           -Wno-error=free-nonheap-object)
  endif()
endfunction()

# vx_library(NAME DIR DEPS...) — static library of every *.cpp directly in DIR.
function(vx_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  vx_flags(${name})
  if(VX_SANITIZE OR VX_FUZZ)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# The test programs' own sources (not the libraries they test): compiled with less optimisation
# and line tables only unless asked otherwise. They are more than half of what a build compiles,
# mostly tables of cases that need no optimising, and their debug information was most of
# what the linker had to copy. Empty: as the rest of the build type. Builds of type Debug keep
# full debug information for the tests by default.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(vx_testy_volby_vychozi "")
else()
  set(vx_testy_volby_vychozi "-O1;-g1")
endif()
set(VX_TESTY_VOLBY "${vx_testy_volby_vychozi}" CACHE STRING
    "Compile options of the test programs' own sources, after the build type's (empty: none)")

# The test programs' own sources compiled as a few merged files each (CMake's unity build, eight
# sources a file): the Qt and GoogleTest headers are then read once per merged file, not once
# per source. The libraries are always compiled file by file, as the programs ship.
option(VX_TESTY_SLOUCENE "Compile each test program's own sources merged, eight to a file" OFF)

# The entry point of the test programs with Qt windows (tests/qt_main.cpp), compiled once for
# all of them.
function(vx_qt_main)
  if(TARGET vx_qt_main)
    return()
  endif()
  add_library(vx_qt_main STATIC ${PROJECT_SOURCE_DIR}/tests/qt_main.cpp)
  target_link_libraries(vx_qt_main PUBLIC vx_okna Qt6::Widgets GTest::gtest)
  target_compile_options(vx_qt_main PRIVATE ${VX_TESTY_VOLBY})
  vx_flags(vx_qt_main)
endfunction()

# vx_tests(NAME [QT] [LABEL label] DEPS...) — one GoogleTest executable of every *.cpp in
# ./tests, each test registered with ctest (with the label, when given, for ctest -L / -LE).
# QT gives it one QApplication for the whole run (and Qt's test library); GUI tests run on
# the offscreen platform.
function(vx_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(A "QT" "LABEL" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  if(A_QT)
    vx_qt_main()
    target_link_libraries(${name} PRIVATE vx_qt_main vx_okna Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VX_TESTY_VOLBY})
  if(VX_TESTY_SLOUCENE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  vx_flags(${name})
  include(GoogleTest)
  # Tables of cases are named by their name generators; the raw bytes of a parameter would
  # only clutter the names.
  set(labels "")
  if(A_LABEL)
    set(labels LABELS ${A_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${labels})
endfunction()

# vx_program(TARGET) — a program that goes into the installation kit. It finds the shared
# libraries bundled beside it in "knihovny/" (scripts/knihovny.py) by its RPATH; an RPATH (not
# a RUNPATH) serves the libraries and Qt plugins it loads as well. In the build tree the
# folder does not exist and the system's libraries are used.
function(vx_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN/knihovny" BUILD_WITH_INSTALL_RPATH ON)
  target_link_options(${target} PRIVATE "LINKER:--disable-new-dtags")
endfunction()
