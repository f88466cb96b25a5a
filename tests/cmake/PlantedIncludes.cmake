# The include check refuses what would give a windowless module windows: run
# on a copy of src/ and of the module graph, it passes on the copy as it is
# and fails on each planted fault, naming it.
#
#   cmake -DGRAPH=<build>/module-graph.txt -DSRC=<repo>/src -DWIDGETS_DIR=<dir>
#         -DCHECK=<repo>/cmake/CheckIncludes.cmake -DWORK=<scratch folder> -P PlantedIncludes.cmake

cmake_minimum_required(VERSION 3.25)

foreach(v GRAPH SRC WIDGETS_DIR CHECK WORK)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

# The runs' module must stay declared windowless, or the check has nothing
# to hold it to.
file(STRINGS ${GRAPH} authoring REGEX "^qfu_authoring\\|")
if(NOT authoring MATCHES "\\|[^|]*windowless[^|]*$")
  message(FATAL_ERROR "qfu_authoring is not declared windowless in the module graph: ${authoring}")
endif()

# Runs the check on a fresh copy of src/ after plant(<copy> <graph copy>);
# expect is empty for a pass, else a text the failure must show.
function(check_case name expect)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  file(COPY ${SRC}/ DESTINATION ${dir}/src)
  file(COPY_FILE ${GRAPH} ${dir}/module-graph.txt)
  cmake_language(CALL plant_${name} ${dir}/src ${dir}/module-graph.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${dir}/module-graph.txt -DSRC=${dir}/src
                          -DWIDGETS_DIR=${WIDGETS_DIR} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: the check failed on an untouched copy:\n${out}")
    endif()
  else()
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the check passed a planted fault")
    endif()
    string(FIND "${out}" "${expect}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the check failed without naming the fault (${expect}):\n${out}")
    endif()
  endif()
  file(REMOVE_RECURSE ${dir})
  message("${name}: as expected")
endfunction()

function(append_line file line)
  file(READ ${file} text)
  file(WRITE ${file} "${line}\n${text}")
endfunction()

function(plant_untouched src graph)
endfunction()

# A Qt Widgets header in a run's source.
function(plant_widgets_header src graph)
  append_line(${src}/authoring/encode/DvdEncodeRun.cpp "#include <QMessageBox>")
endfunction()

# A header of the burn view's engines (which stand on the app layer) in a
# run's source.
function(plant_burn_engines_include src graph)
  append_line(${src}/authoring/encode/MenuStage.cpp "#include \"burning/engines/ActiveBurnEngine.h\"")
endfunction()

# The burn view among the runs' dependencies: the app layer, which links Qt
# Widgets, comes into the closure.
function(plant_burn_engines_dependency src graph)
  file(READ ${graph} text)
  string(REGEX REPLACE "(\nqfu_authoring\\|[^|]*\\|)" "\\1qfu_burning," text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  file(WRITE ${graph} "${text}")
endfunction()

check_case(untouched "")
check_case(widgets_header "DvdEncodeRun.cpp (qfu_authoring) is windowless but includes a Qt Widgets header: <QMessageBox>")
check_case(burn_engines_include "MenuStage.cpp (qfu_authoring) includes burning/engines/ActiveBurnEngine.h (qfu_burning)")
check_case(burn_engines_dependency "qfu_authoring is windowless but qfu_app, which links Qt Widgets, is in its closure")
