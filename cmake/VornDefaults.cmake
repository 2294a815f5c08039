# Shared build settings: every library, executable and test goes through
# vorn_target_defaults() so that warnings and sanitizers stay the same everywhere.

option(VORN_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(VORN_WERROR "Treat warnings as errors (on by default when CI is set)" OFF)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  set(VORN_WERROR ON CACHE BOOL "" FORCE)
endif()

find_program(VORN_CCACHE ccache)
if(VORN_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VORN_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VORN_CCACHE}")
endif()

# -Wnull-dereference is left out: at -O2 GCC 12 reports it on Qt's QPointer and
# QString inlines where no null can occur.
function(vorn_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_17)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wcast-align -Wunused -Woverloaded-virtual
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(VORN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VORN_SANITIZE)
    # No recovery: the first report ends the process, so that a test with a
    # report fails instead of passing with a message in its output.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    # GCC's flow analysis is wrong about uninitialised values in code the
    # sanitizers have instrumented (std::regex among it); the plain build
    # keeps the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
endfunction()

# Hardening of what ships (the program, the engine and the libraries linked
# into them): stack protection; buffer checks of the C library in optimised
# builds (not in Debug, where they cannot work, nor under the sanitizers,
# which do that job themselves); full RELRO with immediate binding; a
# position-independent program; an engine library that leaves no symbol
# undefined. tests/app/HardeningTest.cpp checks the built files.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
function(vorn_harden target)
  target_compile_options(${target} PRIVATE -fstack-protector-strong)
  if(NOT VORN_SANITIZE)
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
  endif()
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()

# How CTest tells a skipped test: by its exit code alone. The test mains
# (tests/support/TestExit.h) end with VORN_TEST_SKIP_CODE when every test that
# ran skipped itself (GTEST_SKIP) without a failure, and with GoogleTest's own
# code otherwise; what a test prints never makes it a skip, so a failure
# stays a failure whatever its message holds. CMake's own discovery of the
# tests (gtest_discover_tests) gives every test a SKIP_REGULAR_EXPRESSION
# "\[  SKIPPED \]", which a failure's message may hold and which no property
# given after it replaces; the tests are discovered through
# cmake/VornTestDiscovery.cmake.in, which takes it out again.
set(VORN_TEST_SKIP_CODE 77)
set(VORN_TEST_SKIP_PROPERTIES SKIP_RETURN_CODE ${VORN_TEST_SKIP_CODE})

# vorn_add_test(NAME name LABEL unit|gui|engine SOURCES ... LIBS ... [TIMEOUT s] [RESOURCE_LOCK r])
# One GoogleTest executable; each of its tests becomes a CTest test with the
# given label and timeout. A test that skips itself is counted by CTest as
# skipped, not as passed. The executable's main is the application tests'
# (vorn_test_main), one of its own ending through TestRunExitCode, or
# vorn_gtest_main; GoogleTest's own main would show a skip as a pass. Tests
# that name the same resource lock never run at the same time.
function(vorn_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if("GTest::gtest_main" IN_LIST T_LIBS OR "GTest::Main" IN_LIST T_LIBS)
    message(FATAL_ERROR "${T_NAME}: link vorn_gtest_main instead of GoogleTest's main, so that skips show as skips")
  endif()
  set(lock)
  if(T_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  vorn_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  # CMake's discovery, less the skip expression it gives every test.
  set(cmake_discovery "${_GOOGLETEST_DISCOVER_TESTS_SCRIPT}")
  set(_GOOGLETEST_DISCOVER_TESTS_SCRIPT "${CMAKE_BINARY_DIR}/VornTestDiscovery.cmake")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/VornTestDiscovery.cmake.in" "${_GOOGLETEST_DISCOVER_TESTS_SCRIPT}" @ONLY)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS ${T_LABEL} ${VORN_TEST_SKIP_PROPERTIES} ${lock})
endfunction()

# Page bodies are Designer forms: a page's .cpp includes "ui_<form>.h" made
# from the .ui among its target's sources. vorn_target_forms gives each form
# a build statement of its own that makes its header, on the target's include
# path, so that the build knows the header changes with the form: one build
# after a form edit compiles every file that includes the header. (AUTOUIC
# makes the headers in a step whose declared outputs, with CMake 3.25 and
# Ninja, are not the files the sources include; Ninja took the headers for
# sources, looked at them once before that step rewrote them, and compiled
# the files that include them only in the next build.)
function(vorn_target_forms target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_forms")
  set(headers)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.ui$")
      get_filename_component(form "${source}" NAME_WE)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      set(header "${dir}/ui_${form}.h")
      add_custom_command(OUTPUT "${header}"
        COMMAND Qt6::uic -o "${header}" "${path}"
        MAIN_DEPENDENCY "${path}"
        DEPENDS Qt6::uic
        COMMENT "Making the form header ui_${form}.h"
        VERBATIM)
      set_source_files_properties("${header}" PROPERTIES SKIP_AUTOGEN ON)
      list(APPEND headers "${header}")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE "${dir}")
  set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  # Headers that AUTOUIC made in an earlier build of this folder stand first
  # on the include path (in the target's autogen folder) and would hide these.
  file(GLOB stale "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include/ui_*.h")
  if(stale)
    file(REMOVE ${stale})
  endif()
endfunction()
