# The widget framework's folder-order check refuses a planted include: the
# base reaching up into the bars, a bar reaching up into the frames, a look
# reached from below, and one between two folders of the same level (which is
# how an include circle starts); includes downwards and within a folder pass.
#
#   cmake -DCHECK=<repo>/tests/uiframework/FolderOrder.cmake -DWORK=<scratch folder> -P PlantedFolderOrder.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=<FolderOrder.cmake> -DWORK=<folder> -P PlantedFolderOrder.cmake")
endif()

# Each case: the file planted, the include it makes, whether the check must refuse it.
set(CASES
  "uiframework/foundation/Planted.cpp|uiframework/bars/ToolBar.h|refused"
  "uiframework/bars/Planted.cpp|uiframework/frames/FrameWnd.h|refused"
  "uiframework/panes/Planted.cpp|uiframework/looks/VisualManagerXP.h|refused"
  "uiframework/docking/Planted.cpp|uiframework/frames/FrameWnd.h|refused"
  "uiframework/looks/Planted.cpp|uiframework/workspace/CleanUp.h|refused"
  "uiframework/looks/Planted.cpp|uiframework/panes/TasksPane.h|passes"
  "uiframework/bars/Planted.cpp|uiframework/bars/PopupMenu.h|passes")
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PlantedFolderOrder.cmake)
