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

# vorn_add_test(NAME name LABEL unit|gui|engine SOURCES ... LIBS ... [TIMEOUT s] [RESOURCE_LOCK r])
# One GoogleTest executable; each of its tests becomes a CTest test with the
# given label and timeout. A test that skips itself (GTEST_SKIP) is counted
# by CTest as skipped, not as passed. Tests that name the same resource lock
# never run at the same time.
function(vorn_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(lock)
  if(T_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  vorn_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS ${T_LABEL} SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ${lock})
endfunction()
