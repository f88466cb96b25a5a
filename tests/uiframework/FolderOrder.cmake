# Holds the folders of the widget framework to their order, bottom up (see
# docs/uiframework.md, "Levels"): a folder includes only itself and framework
# folders of lower levels, never another folder of its own level, so no two
# folders can include each other; and every folder has a level.
#
#   cmake -DSRC=<repo>/src -P FolderOrder.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P FolderOrder.cmake")
endif()

set(LEVELS
  foundation=1
  tabs=2
  bars=3
  docking=4 propgrid=4
  frames=5
  colour=6 panes=6
  customize=7
  looks=8 workspace=8)
set(OTHERS)
set(ROOT uiframework)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckFolderOrder.cmake)
