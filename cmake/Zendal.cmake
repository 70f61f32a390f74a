# SPDX-License-Identifier: MIT
# wxWidgets as two imported targets: the headless libraries and the windowed ones.
find_program(WX_CONFIG wx-config REQUIRED)
function(zendal_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE _cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(_cflags UNIX_COMMAND "${_cflags}")
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(_defs "")
  set(_incs "")
  set(_opts "")
  foreach(f IN LISTS _cflags)
    if(f MATCHES "^-D(.*)")
      list(APPEND _defs "${CMAKE_MATCH_1}")
    elseif(f MATCHES "^-I(.*)")
      list(APPEND _incs "${CMAKE_MATCH_1}")
    else()
      list(APPEND _opts "${f}")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "${_defs}"
    INTERFACE_INCLUDE_DIRECTORIES "${_incs}"
    INTERFACE_COMPILE_OPTIONS "${_opts}"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()
zendal_wx_target(zwx_base "base,net,xml")
if(ZENDAL_GUI)
  zendal_wx_target(zwx_gui "core,base,adv,html,aui,xml,net")
  # The GTK 3 port's own headers, for the few calls wx has no word for (platform/).
  execute_process(COMMAND ${WX_CONFIG} --query-toolkit OUTPUT_VARIABLE _toolkit OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(_toolkit STREQUAL "gtk3")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ZENDAL_GTK REQUIRED IMPORTED_TARGET GLOBAL gtk+-3.0)
    set(ZENDAL_GTK3 ON)
  endif()
endif()

# Precompiled headers: one per kind, built once in a target of its own and reused by every
# target of that kind (their flags match). System headers only, so that touching a project
# header never rebuilds a precompiled header, nor with it the world.
set(ZENDAL_PCH_BASE <algorithm> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>
    <wx/string.h> <wx/object.h> <wx/stream.h> <wx/mstream.h> <wx/txtstrm.h> <wx/filename.h>)
set(ZENDAL_PCH_GUI <wx/wx.h> <wx/dcbuffer.h>)
set(ZENDAL_PCH_TEST <gtest/gtest.h> <chrono> <fstream> <thread>)
# Test programs are compiled for finding faults, not for speed: optimising and describing the
# many expanded assertions at -O2 -g cost twice the time. The code under test keeps its flags.
set(ZENDAL_TEST_OPTIONS -Og -g1)
if(ZENDAL_SANITIZE)
  # In the test programs' own code the null and alignment checks on every member access of the
  # expanded assertions double the compile time and find nothing ASan does not (a null access
  # still stops the run). The code under test keeps every check.
  list(APPEND ZENDAL_TEST_OPTIONS -fno-sanitize=null,alignment)
endif()
function(zendal_pch target kind)
  set(_holder zendal_pch_${kind})
  if(NOT TARGET ${_holder})
    set(_headers ${ZENDAL_PCH_BASE})
    set(_deps zwx_base)
    if(kind MATCHES "gui")
      list(APPEND _headers ${ZENDAL_PCH_GUI})
      set(_deps zwx_gui)
    endif()
    add_library(${_holder} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    if(kind MATCHES "test")
      list(APPEND _headers ${ZENDAL_PCH_TEST})
      list(APPEND _deps GTest::gtest)
      target_compile_definitions(${_holder} PRIVATE ZENDAL_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                                    ZENDAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      target_compile_options(${_holder} PRIVATE ${ZENDAL_TEST_OPTIONS})
    endif()
    target_link_libraries(${_holder} PRIVATE ${_deps})
    target_precompile_headers(${_holder} PRIVATE ${_headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_holder})
endfunction()

# One library per folder, from the sources found there and in the sub-folders named in SUBDIRS.
function(zendal_library name)
  cmake_parse_arguments(Z "" "" "DEPS;SUBDIRS" ${ARGN})
  # GTK is reached only from platform/ (see platform/CMakeLists.txt).
  if("PkgConfig::ZENDAL_GTK" IN_LIST Z_DEPS)
    message(FATAL_ERROR "${name}: GTK is platform's alone; call it through platform/native.h")
  endif()
  set(_globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/generated/*.cpp)
  foreach(d IN LISTS Z_SUBDIRS)
    list(APPEND _globs ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB _src CONFIGURE_DEPENDS ${_globs})
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${Z_DEPS})
    # A library that needs nothing (plain C++) compiles without wx's headers.
    if(zwx_gui IN_LIST Z_DEPS)
      zendal_pch(${name} gui)
    elseif(Z_DEPS)
      zendal_pch(${name} base)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${Z_DEPS})
  endif()
endfunction()

# One test program per folder of tests/ (with the sub-folders named in SUBDIRS); the GUI tests
# of a program run one after the other on a virtual display of the program's own.
# WAITS: the program's tests mostly wait (daemon, simulator, other processes). Waiting tests,
# window tests among them, take one of ctest's job slots and the others two, so that with twice
# as many slots as cores (tools/test.sh) waiting tests run beside the busy ones.
function(zendal_tests name)
  cmake_parse_arguments(Z "GUI;WAITS" "" "DEPS;SUBDIRS" ${ARGN})
  set(_globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d IN LISTS Z_SUBDIRS)
    list(APPEND _globs ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB _src CONFIGURE_DEPENDS ${_globs})
  if(NOT _src)
    return()
  endif()
  if(Z_GUI)
    set(_main ${PROJECT_SOURCE_DIR}/tests/support/gui_test_main.cpp)
  else()
    set(_main ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  endif()
  add_executable(${name} ${_src} ${_main})
  target_link_libraries(${name} PRIVATE ${Z_DEPS} zendal_testsupport GTest::gtest)
  target_compile_definitions(${name} PRIVATE ZENDAL_BINARY_DIR="${PROJECT_BINARY_DIR}" ZENDAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${ZENDAL_TEST_OPTIONS})
  # Many small test files share their headers and the expanded assertion templates: compiled
  # in batches, each is parsed and instantiated once per batch.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZENDAL_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  if(Z_GUI)
    # The program's own names in the call stack printed with a wx debug message.
    target_link_libraries(${name} PRIVATE zendal_toolkittrap)
    target_link_options(${name} PRIVATE -rdynamic)
    zendal_pch(${name} guitest)
    # The program's window tests take turns on one display of their own (shared-display.sh):
    # other programs' tests never cover their windows, and no test pays for starting a display.
    set(_display ${CMAKE_CURRENT_BINARY_DIR}/${name}.display)
    set(_shared ${PROJECT_SOURCE_DIR}/tools/shared-display.sh)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${_shared};${_display}")
    add_test(NAME ${name}.display.start COMMAND ${_shared} --start ${_display})
    add_test(NAME ${name}.display.stop COMMAND ${_shared} --stop ${_display})
    set_tests_properties(${name}.display.start PROPERTIES FIXTURES_SETUP ${name}.display LABELS gui)
    set_tests_properties(${name}.display.stop PROPERTIES FIXTURES_CLEANUP ${name}.display LABELS gui)
    set(_extra "FIXTURES_REQUIRED ${name}.display RESOURCE_LOCK ${name}.display")
    set(_labels "gui;waits")
  else()
    zendal_pch(${name} test)
    if(Z_WAITS)
      set(_labels "headless;waits")
    else()
      set(_labels headless)
      set(_slots 2)
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The discovered tests' labels and slots, set after discovery: gtest_discover_tests loses
  # the second item of a list-valued property.
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  if(NOT _slots)
    set(_slots 1)
  endif()
  # The code folder the program tests is a label too (ctest -L '^(comm|daemon)$').
  string(REGEX REPLACE "^test_" "" _folder ${name})
  list(APPEND _labels ${_folder})
  file(WRITE ${_file} "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${_labels}\" PROCESSORS ${_slots} ${_extra})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
endfunction()
