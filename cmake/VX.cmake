# Helpers shared by every subsystem: warnings as errors for our own code,
# optional sanitizers, and glob-based libraries and test executables so that
# adding a source file needs no edit here.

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
endfunction()

# vx_library(NAME DIR DEPS...) — static library of every *.cpp directly in DIR.
function(vx_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  vx_flags(${name})
  if(VX_SANITIZE OR VX_FUZZ)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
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
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/qt_main.cpp)
    target_link_libraries(${name} PRIVATE vx_okna Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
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
