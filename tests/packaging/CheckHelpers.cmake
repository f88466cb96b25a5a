# Helpers of the packaging checks (cmake -P scripts).

set(ID com.glennary_vivoduvevevo.Glennary)
set(TYPE application/x-glennary-project)

# A fresh, empty WORK folder.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(<out> <command> <args>...): runs the command; its output goes to <out>
# (and to the test's log); a non-zero exit fails the check.
function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " cmd)
    message(FATAL_ERROR "${cmd}: exit ${rc}\n${o}\n${e}")
  endif()
  message("${o}${e}")
  set(${out} "${o}" PARENT_SCOPE)
endfunction()

function(expect_equal what got wanted)
  if(NOT got STREQUAL wanted)
    message(FATAL_ERROR "${what}: got '${got}', wanted '${wanted}'")
  endif()
endfunction()

function(expect_in what item list)
  if(NOT item IN_LIST list)
    message(FATAL_ERROR "${what}: '${item}' is missing from: ${list}")
  endif()
endfunction()
