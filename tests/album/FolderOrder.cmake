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

set(LEVELS
  pages=1 dragdrop=1 photocache=1
  media=2
  photos=3 explorer=3 preview=3 theme=3
  timeline=4 video=4 fullscreen=4
  transitions=5
  options=6
  sheets=7
  editor=8
  organise=9)
set(OTHERS photoconfig music)
set(ROOT album)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckFolderOrder.cmake)
