# Helpers that keep the build files out of each module's way: a module is a
# folder whose sources are picked up by globbing, so adding a file needs no
# edit of a shared CMakeLists.txt.

# qfu_add_module(<target> DIRS <folders...> [EXCLUDE <regex>] [DEPS <targets...>])
# Builds a static library from every .cpp/.h/.c under the folders (recursively).
function(qfu_add_module target)
  cmake_parse_arguments(M "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  if(M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  set(compiled ${srcs})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT compiled)
    # A module that has only headers so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  # Sources include "platform/x/y.h" from src/ or "x/y.h" inside the platform.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
  target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# qfu_add_tests(<name> DIRS <folders...> [EXCLUDE <regex>] [DEPS <targets...>])
# Every *_test.cpp under the folders goes into <name>_unit (label unit), every
# *_guitest.cpp into <name>_gui (label gui) and every *_e2etest.cpp into
# <name>_e2e (label e2e). All share the test main, which points HOME and the
# XDG folders at a temporary directory and sets up Qt (offscreen platform,
# GStreamer media backend) before anything runs.
function(qfu_add_tests name)
  cmake_parse_arguments(T "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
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
    if(T_EXCLUDE AND srcs)
      list(FILTER srcs EXCLUDE REGEX "${T_EXCLUDE}")
    endif()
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
