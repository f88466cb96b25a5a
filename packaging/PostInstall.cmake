# Run last by `cmake --install` into a live prefix (no DESTDIR): refreshes the
# MIME database and the menu's MIME cache of that prefix, so that the file
# manager knows project files at once. A package leaves this to the package
# manager's triggers (CPack installs with DESTDIR). Failures only warn: the
# program itself is installed either way.
# In: QFU_DATADIR.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
if(IS_ABSOLUTE "${QFU_DATADIR}")
  set(share "${QFU_DATADIR}")
else()
  set(share "${CMAKE_INSTALL_PREFIX}/${QFU_DATADIR}")
endif()

find_program(QFU_UPDATE_MIME update-mime-database)
if(QFU_UPDATE_MIME)
  execute_process(COMMAND "${QFU_UPDATE_MIME}" "${share}/mime" RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(WARNING "update-mime-database ${share}/mime failed (${rc})")
  endif()
endif()
find_program(QFU_UPDATE_DESKTOP update-desktop-database)
if(QFU_UPDATE_DESKTOP)
  execute_process(COMMAND "${QFU_UPDATE_DESKTOP}" -q "${share}/applications" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(WARNING "update-desktop-database ${share}/applications failed (${rc})")
  endif()
endif()
