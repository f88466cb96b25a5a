# Holds the folders of the album module to their order, bottom up (see
# docs/architecture.md, "Inside the album"): a folder includes only itself and
# album folders of lower levels, never another folder of its own level, so no
# two folders can include each other; and every folder has a level.
#
#   cmake -DSRC=<repo>/src -P FolderOrder.cmake
#
# The photo editor and the music tools are modules of their own above the
# album (the include check holds them); they have no level here.

cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P FolderOrder.cmake")
endif()

set(levels
  pages=1 dragdrop=1 photocache=1
  media=2
  photos=3 explorer=3 preview=3 theme=3
  timeline=4 video=4 fullscreen=4
  transitions=5
  options=6
  sheets=7
  editor=8
  organise=9)
set(others photoconfig music)

set(folders)
foreach(entry ${levels})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 folder)
  list(GET pair 1 level)
  set(LEVEL_${folder} ${level})
  list(APPEND folders ${folder})
endforeach()

set(errors)
file(GLOB entries LIST_DIRECTORIES true ${SRC}/album/*)
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  if(IS_DIRECTORY ${entry} AND NOT DEFINED LEVEL_${name} AND NOT name IN_LIST others)
    list(APPEND errors "album/${name} has no level")
  endif()
endforeach()

foreach(folder ${folders})
  file(GLOB_RECURSE sources ${SRC}/album/${folder}/*.h ${SRC}/album/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"album/[^/\"]+/")
    foreach(include ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"album/([^/\"]+)/.*$" "\\1" target "${include}")
      if(DEFINED LEVEL_${target} AND NOT target STREQUAL folder
         AND NOT LEVEL_${target} LESS LEVEL_${folder})
        file(RELATIVE_PATH rel ${SRC} ${source})
        list(APPEND errors "${rel} (level ${LEVEL_${folder}}) includes album/${target} (level ${LEVEL_${target}})")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(error ${errors})
  message("album folder order: ${error}")
endforeach()
list(LENGTH errors count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} includes or folders break the album's folder order")
endif()
message("album folder order holds")
