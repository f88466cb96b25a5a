# Runs a folder-order check (a module's order file over CheckFolderOrder.cmake)
# on tiny trees of one planted include each: the check must refuse each
# include marked "refused" (naming the folder it reaches) and pass each
# marked "passes".
#
# Included by a module's planted-include file, which sets:
#   CHECK   the module's order file (given on its command line)
#   WORK    a scratch folder of its own (given on its command line)
#   CASES   "file|include|refused" or "file|include|passes" entries, paths
#           under src/

cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK OR NOT CASES)
  message(FATAL_ERROR "set CHECK, WORK and CASES before including PlantedFolderOrder.cmake")
endif()

set(failures)
foreach(entry ${CASES})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE ${WORK})
  get_filename_component(folder ${WORK}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${WORK}/${file} "#include \"${include}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "^[^/]+/[^/]+" target_folder "${include}")
  if(expected STREQUAL "refused")
    if(result EQUAL 0 OR NOT err MATCHES "includes ${target_folder}")
      list(APPEND failures "${file} including ${include} was not refused: ${err}")
    endif()
  elseif(NOT result EQUAL 0)
    list(APPEND failures "${file} including ${include} was refused: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

foreach(failure ${failures})
  message("${failure}")
endforeach()
list(LENGTH failures count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} planted includes were judged wrongly")
endif()
message("every planted include was judged as it should be")
