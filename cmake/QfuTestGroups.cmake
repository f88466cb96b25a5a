# Runs a test program's cases in groups: one process per group of cases of
# one suite instead of one process per case. Starting a test process (loading
# Qt, the program and its libraries, making the temporary home) costs about as
# much as most unit cases themselves, so grouping the cases of a suite cuts the
# suite's processor time by far while CTest still runs groups in parallel.
#
# The cases are listed after every link of the program (POST_BUILD, as
# GoogleTest's own discovery does) and written into a CTest file of
# add_test() lines: a suite of at most <size> cases is one test named after the
# suite, a larger one is cut into groups named <Suite>#1, <Suite>#2, ... A
# group's filter names its cases one by one.
set(_QFU_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QfuListTestGroups.cmake)

# qfu_add_test_groups(<program> LABEL <label> TIMEOUT <seconds> SIZE <cases>)
function(qfu_add_test_groups exe)
  cmake_parse_arguments(G "" "LABEL;TIMEOUT;SIZE" "" ${ARGN})
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_groups.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
  add_custom_command(TARGET ${exe} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${exe}> -DOUT=${tests_file}
            -DLABEL=${G_LABEL} -DTIMEOUT=${G_TIMEOUT} -DSIZE=${G_SIZE}
            -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR} -P ${_QFU_TEST_GROUPS_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
