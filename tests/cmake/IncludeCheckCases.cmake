# The include check (cmake/CheckIncludes.cmake) run over a small source tree
# of its own, one CASE per rule:
#   clean        includes that go down the layers and along the module graph
#                pass;
#   climb        an include from platform/ up into datamodel/ fails even
#                though the module graph allows it;
#   graph        an include the module graph does not allow fails, within a
#                layer too;
#   sysheader    a POSIX or libav* header fails outside the platform layers
#                and passes inside mediaplatform/;
#   unplaced     a top-level folder that has no layer fails.
# In: CASE, SRC (the source tree), WORK (an empty folder of this test's own).

cmake_minimum_required(VERSION 3.25)

set(tree ${WORK}/src)
file(REMOVE_RECURSE ${WORK})

function(put rel text)
  file(WRITE ${tree}/${rel} "${text}\n")
endfunction()

# A tree that holds: platform below datamodel below mediaplatform below
# render, and two modules in platform/ that do not depend on each other.
put(platform/core/Base.h "#pragma once")
put(platform/ui/Prompt.h "#pragma once\n#include \"platform/core/Base.h\"")
put(datamodel/Project.h "#pragma once\n#include \"platform/core/Base.h\"")
put(mediaplatform/encoding/Tool.h "#pragma once\n#include \"datamodel/Project.h\"")
put(mediaplatform/encoding/Tool.cpp "#include \"mediaplatform/encoding/Tool.h\"\n#include <unistd.h>")
put(render/Frame.cpp "#include \"mediaplatform/encoding/Tool.h\"\n#include \"datamodel/Project.h\"")
set(graph "qfu_platform|platform/core|"
          "qfu_platform_ui|platform/ui|qfu_platform"
          "qfu_datamodel|datamodel|qfu_platform"
          "qfu_encoding|mediaplatform/encoding|qfu_datamodel"
          "qfu_render|render|qfu_encoding")

set(expect_fail TRUE)
if(CASE STREQUAL "clean")
  set(expect_fail FALSE)
elseif(CASE STREQUAL "climb")
  # Allowed by the graph (here the base depends on the data model), refused
  # by the layers.
  list(TRANSFORM graph REPLACE "^qfu_platform\\|platform/core\\|$" "qfu_platform|platform/core|qfu_datamodel")
  put(platform/core/Base.h "#pragma once\n#include \"datamodel/Project.h\"")
  set(want "against the layers: platform/core/Base.h includes datamodel/Project.h")
elseif(CASE STREQUAL "graph")
  put(platform/core/Base.h "#pragma once\n#include \"platform/ui/Prompt.h\"")
  set(want "against the module graph: platform/core/Base.h (qfu_platform) includes platform/ui/Prompt.h (qfu_platform_ui)")
elseif(CASE STREQUAL "sysheader")
  put(render/Frame.cpp "#include \"datamodel/Project.h\"\n#include <libavcodec/avcodec.h>")
  set(want "render/Frame.cpp (qfu_render) includes a platform header: #include <libavcodec/avcodec.h>")
elseif(CASE STREQUAL "unplaced")
  put(gadgets/Gadget.cpp "#include \"platform/core/Base.h\"")
  list(APPEND graph "qfu_gadgets|gadgets|qfu_platform")
  set(want "against the layers: gadgets/Gadget.cpp lies in a folder that FOLDER_LAYERS does not place")
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

list(JOIN graph "\n" text)
file(WRITE ${WORK}/module-graph.txt "${text}\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DGRAPH=${WORK}/module-graph.txt -DSRC=${tree} -P ${SRC}/cmake/CheckIncludes.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(expect_fail)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree it should refuse (${CASE}):\n${out}")
  endif()
  string(FIND "${out}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check refused, but without '${want}':\n${out}")
  endif()
  # Only the planted fault is reported.
  string(REGEX MATCHALL "(^|\n)against the " faults "${out}")
  list(LENGTH faults n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "the check reported ${n} faults where one was planted:\n${out}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check refused a tree that holds to it:\n${out}")
endif()
