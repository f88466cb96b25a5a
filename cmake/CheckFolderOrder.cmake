# Holds the folders of one module folder under src/ to their order, bottom
# up: a folder includes only itself and folders of lower levels of the same
# module folder, never another folder of its own level, so no two folders can
# include each other; and every folder has a level.
#
# Included by a module's own order file, which sets:
#   SRC     the src/ folder (given on its command line)
#   ROOT    the module folder under SRC ("album", "uiframework")
#   LEVELS  "folder=level" entries, level 1 at the bottom
#   OTHERS  folders of ROOT held by other means (no level here); may be empty
# Fails listing each include and folder that breaks the order.

cmake_minimum_required(VERSION 3.25)
if(NOT SRC OR NOT ROOT OR NOT LEVELS)
  message(FATAL_ERROR "set SRC, ROOT and LEVELS before including CheckFolderOrder.cmake")
endif()

set(folders)
foreach(entry ${LEVELS})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 folder)
  list(GET pair 1 level)
  set(LEVEL_${folder} ${level})
  list(APPEND folders ${folder})
endforeach()

set(errors)
file(GLOB entries LIST_DIRECTORIES true ${SRC}/${ROOT}/*)
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  if(IS_DIRECTORY ${entry} AND NOT DEFINED LEVEL_${name} AND NOT name IN_LIST OTHERS)
    list(APPEND errors "${ROOT}/${name} has no level")
  endif()
endforeach()

foreach(folder ${folders})
  file(GLOB_RECURSE sources ${SRC}/${ROOT}/${folder}/*.h ${SRC}/${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"${ROOT}/[^/\"]+/")
    foreach(include ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"${ROOT}/([^/\"]+)/.*$" "\\1" target "${include}")
      if(DEFINED LEVEL_${target} AND NOT target STREQUAL folder
         AND NOT LEVEL_${target} LESS LEVEL_${folder})
        file(RELATIVE_PATH rel ${SRC} ${source})
        list(APPEND errors "${rel} (level ${LEVEL_${folder}}) includes ${ROOT}/${target} (level ${LEVEL_${target}})")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(error ${errors})
  message("${ROOT} folder order: ${error}")
endforeach()
list(LENGTH errors count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} includes or folders break the ${ROOT}'s folder order")
endif()
message("${ROOT} folder order holds")
