# Helpers that keep the build files out of each module's way: a module is one
# or more folders whose sources are picked up by globbing, so adding a file
# needs no edit of a shared CMakeLists.txt. Every folder belongs to exactly one
# module; the module graph that qfu_add_module records is what the include
# check (cmake/CheckIncludes.cmake) holds the sources to.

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
  else()
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS})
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
  _qfu_record_module(${target} "${P_SOURCES}" "${P_DEPS}" "${flags}")
endfunction()

# qfu_write_module_graph(<file>): one line per module,
# "target|folders|deps|flags".
function(qfu_write_module_graph file)
  get_property(lines GLOBAL PROPERTY QFU_MODULE_LINES)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${file} "${text}\n")
endfunction()

# qfu_add_tests(<name> DIRS <folders...> [DEPS <targets...>])
# Every *_test.cpp under the folders goes into <name>_unit (label unit), every
# *_guitest.cpp into <name>_gui (label gui) and every *_e2etest.cpp into
# <name>_e2e (label e2e); CTest lists each test case of them on its own, with a
# time limit of 600 s. All share the test main, which points HOME and the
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
      target_link_libraries(${exe} PRIVATE qfu_test_support ${T_DEPS})
      gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${kind} TIMEOUT 600)
    endif()
  endforeach()
endfunction()
