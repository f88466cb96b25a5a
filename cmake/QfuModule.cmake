# Helpers that keep the build files out of each module's way: a module is one
# or more folders whose sources are picked up by globbing, so adding a file
# needs no edit of a shared CMakeLists.txt. Every folder belongs to exactly one
# module; the module graph that qfu_add_module records is what the include
# check (cmake/CheckIncludes.cmake) holds the sources to.

# Off by default: with unity batches the headers are parsed once a batch
# anyway, and loading a 200 MB precompiled header costs each compiler run more
# system time than it saves user time (docs/building.md).
option(QFU_PCH "Precompile the standard and Qt headers of cmake/pch for every module and test" OFF)

# Precompiled headers. Parsing the Qt and standard headers is most of the time
# a Qt source takes to compile, so each module, program and test program
# reuses one of four precompiled headers (cmake/pch/<level>.h) chosen by what
# it links: core (Qt Core only), gui (Qt Gui), widgets (Qt Widgets) or tests
# (widgets, GoogleTest, Qt Test). Each is compiled once, by a small holder
# target (qfu_pch_<level>), instead of once per target. The headers hold only
# standard and Qt headers, never the project's own, and every source still
# includes what it uses: a build with -DQFU_PCH=OFF checks that it does.

# Unity builds: each target's sources are compiled in batches, one compiler
# run a batch, so the standard and Qt headers are parsed once a batch instead
# of once a source. A source that cannot share a batch (it defines a name at
# file scope that another source of the target defines too) is a fault to
# mend, not to exclude: names private to a file live in an anonymous namespace
# with a name of their own.
option(QFU_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(QFU_UNITY_BATCH 8 CACHE STRING "Sources a unity batch holds at most")
if(QFU_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QFU_UNITY_BATCH})
endif()

# Linking with lld takes a third of the time of the default linker (ld.bfd)
# for the same programs; it is used when the compiler can call it.
option(QFU_LLD "Link with lld when it is installed" ON)
if(QFU_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QFU_HAVE_LLD)
  if(QFU_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Test programs in RelWithDebInfo keep line tables only (-g1): enough for a
# backtrace with file and line, and a third less compile time than full
# debug information for their GoogleTest and Qt Test code. The modules they
# link keep full debug information, as the program does.
set(_QFU_TEST_DEBUG_INFO $<$<CONFIG:RelWithDebInfo>:-g1>)

# The Qt level of a module's dependencies: 0 none, 1 core, 2 gui, 3 widgets.
function(_qfu_qt_level out)
  set(level 0)
  foreach(dep ${ARGN})
    set(l 0)
    if(dep MATCHES "^Qt6::(Widgets|Test)$")
      set(l 3)
    elseif(dep MATCHES "^Qt6::(Gui|Svg|Multimedia)$")
      set(l 2)
    elseif(dep MATCHES "^Qt6::")
      set(l 1)
    elseif(TARGET ${dep})
      get_target_property(l ${dep} QFU_QT_LEVEL)
      if(NOT l)
        set(l 0)
      endif()
    endif()
    if(l GREATER level)
      set(level ${l})
    endif()
  endforeach()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

# The holder target that compiles cmake/pch/<name>.h once for all its users.
function(_qfu_pch_holder name)
  if(TARGET qfu_pch_${name})
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/qfu_pch/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Holds the precompiled header cmake/pch/${name}.h.\n")
  endif()
  add_library(qfu_pch_${name} STATIC ${src})
  set_target_properties(qfu_pch_${name} PROPERTIES AUTOMOC OFF)
  if(name STREQUAL "core")
    target_link_libraries(qfu_pch_${name} PRIVATE Qt6::Core)
  elseif(name STREQUAL "gui")
    target_link_libraries(qfu_pch_${name} PRIVATE Qt6::Gui)
  elseif(name STREQUAL "widgets")
    target_link_libraries(qfu_pch_${name} PRIVATE Qt6::Widgets)
  else()
    target_link_libraries(qfu_pch_${name} PRIVATE Qt6::Widgets Qt6::Network Qt6::Test GTest::gtest)
    target_compile_options(qfu_pch_${name} PRIVATE ${_QFU_TEST_DEBUG_INFO})
  endif()
  target_compile_options(qfu_pch_${name} PRIVATE -Winvalid-pch)
  target_precompile_headers(qfu_pch_${name} PRIVATE ${_QFU_PCH_DIR}/${name}.h)
endfunction()
set(_QFU_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

# Gives <target> the precompiled header <name> (core, gui, widgets, tests).
# -Winvalid-pch: a header the compiler cannot use is a warning, not a silent
# slow build.
function(_qfu_use_pch target name)
  if(NOT QFU_PCH)
    return()
  endif()
  _qfu_pch_holder(${name})
  target_precompile_headers(${target} REUSE_FROM qfu_pch_${name})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  # The moc collection is most often empty or a few small files: loading a
  # precompiled header costs it more than it saves.
  get_target_property(bindir ${target} BINARY_DIR)
  set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  get_target_property(srcs ${target} SOURCES)
  foreach(s ${srcs})
    if(s MATCHES "\\.c$")
      set_source_files_properties(${s} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# A target's precompiled header from the Qt level of its dependencies.
function(_qfu_use_pch_for_deps target)
  _qfu_qt_level(level ${ARGN})
  set_property(TARGET ${target} PROPERTY QFU_QT_LEVEL ${level})
  if(level EQUAL 1)
    _qfu_use_pch(${target} core)
  elseif(level EQUAL 2)
    _qfu_use_pch(${target} gui)
  elseif(level EQUAL 3)
    _qfu_use_pch(${target} widgets)
  endif()
endfunction()

# qfu_add_module(<target> [WINDOWLESS] DIRS <folders...> [DEPS <targets...>])
# Builds a static library from every .cpp/.h/.c under the folders (recursively,
# so no folder of a module may hold another module's folder).
# WINDOWLESS declares that the module works without windows (a test or a
# command-line tool drives it): the include check fails when a module that
# links Qt Widgets is in its closure or when one of its sources includes a Qt
# Widgets header.
# Sources include each other from one root, src/: "platform/log/Log.h",
# "datamodel/DVDProject.h", "render/slideshow/SlideEncoder.h".
function(qfu_add_module target)
  cmake_parse_arguments(M "WINDOWLESS" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  set(compiled ${srcs})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT compiled)
    # A module that has only headers so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    _qfu_qt_level(level ${M_DEPS})
    set_property(TARGET ${target} PROPERTY QFU_QT_LEVEL ${level})
  else()
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    _qfu_use_pch_for_deps(${target} ${M_DEPS})
  endif()
  set(flags)
  if(M_WINDOWLESS)
    list(APPEND flags windowless)
  endif()
  if(Qt6::Widgets IN_LIST M_DEPS)
    list(APPEND flags widgets)
  endif()
  _qfu_record_module(${target} "${M_DIRS}" "${M_DEPS}" "${flags}")
endfunction()

# Records a module's folders (relative to src/), its direct module
# dependencies and its flags (windowless: declared to need no windows;
# widgets: links Qt Widgets itself) for the include check.
function(_qfu_record_module target dirs deps flags)
  set(rel)
  foreach(d ${dirs})
    file(RELATIVE_PATH r ${PROJECT_SOURCE_DIR}/src ${d})
    list(APPEND rel ${r})
  endforeach()
  set(moddeps)
  foreach(dep ${deps})
    if(dep MATCHES "^qfu_")
      list(APPEND moddeps ${dep})
    endif()
  endforeach()
  string(REPLACE ";" "," rel_s "${rel}")
  string(REPLACE ";" "," deps_s "${moddeps}")
  string(REPLACE ";" "," flags_s "${flags}")
  set_property(GLOBAL APPEND PROPERTY QFU_MODULE_LINES "${target}|${rel_s}|${deps_s}|${flags_s}")
endfunction()

# qfu_add_program(<target> SOURCES <files...> DEPS <modules...>)
# An executable built from sources under src/ (the program's main.cpp): the
# include check holds its sources to the modules it links.
function(qfu_add_program target)
  cmake_parse_arguments(P "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_DEPS})
  set(flags)
  if(Qt6::Widgets IN_LIST P_DEPS)
    set(flags widgets)
  endif()
  _qfu_use_pch_for_deps(${target} ${P_DEPS})
  _qfu_record_module(${target} "${P_SOURCES}" "${P_DEPS}" "${flags}")
endfunction()

# qfu_write_module_graph(<file>): one line per module,
# "target|folders|deps|flags".
function(qfu_write_module_graph file)
  get_property(lines GLOBAL PROPERTY QFU_MODULE_LINES)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${file} "${text}\n")
endfunction()

# Cases a test process runs at most, by label (cmake/QfuTestGroups.cmake):
# unit and gui cases share a process with the other cases of their suite; an
# end-to-end case, which runs for seconds, has a process of its own.
set(QFU_TEST_GROUP_unit 40)
set(QFU_TEST_GROUP_gui 12)
set(QFU_TEST_GROUP_e2e 1)
include(QfuTestGroups)

# qfu_add_tests(<name> DIRS <folders...> [DEPS <targets...>])
# Every *_test.cpp under the folders goes into <name>_unit (label unit), every
# *_guitest.cpp into <name>_gui (label gui) and every *_e2etest.cpp into
# <name>_e2e (label e2e); CTest runs their cases in groups of one suite (see
# above), each group with a time limit of 600 s. All share the test main, which points HOME and the
# XDG folders at a temporary directory and sets up Qt (offscreen platform,
# GStreamer media backend) before anything runs.
function(qfu_add_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  foreach(kind unit gui e2e)
    if(kind STREQUAL "unit")
      set(pattern "*_test.cpp")
    elseif(kind STREQUAL "gui")
      set(pattern "*_guitest.cpp")
    else()
      set(pattern "*_e2etest.cpp")
    endif()
    set(srcs)
    foreach(d ${T_DIRS})
      file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/${pattern})
      list(APPEND srcs ${s})
    endforeach()
    if(srcs)
      set(exe ${name}_${kind})
      add_executable(${exe} ${srcs})
      target_link_libraries(${exe} PRIVATE qfu_test_main qfu_test_support ${T_DEPS})
      target_compile_options(${exe} PRIVATE ${_QFU_TEST_DEBUG_INFO})
      _qfu_use_pch(${exe} tests)
      qfu_add_test_groups(${exe} LABEL ${kind} TIMEOUT 600 SIZE ${QFU_TEST_GROUP_${kind}})
    endif()
  endforeach()
endfunction()
