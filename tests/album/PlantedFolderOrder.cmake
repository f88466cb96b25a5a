# The album's folder-order check refuses a planted include: one that climbs
# to a higher level, and one between two folders of the same level (which is
# how an include circle starts); the same tree without the planted include
# passes.
#
#   cmake -DCHECK=<repo>/tests/album/FolderOrder.cmake -DWORK=<scratch folder> -P PlantedFolderOrder.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=<FolderOrder.cmake> -DWORK=<folder> -P PlantedFolderOrder.cmake")
endif()

# Each case: the file planted, the include it makes, whether the check must refuse it.
set(CASES
  "album/media/Planted.cpp|album/photos/AlbumPhotoDlg.h|refused"
  "album/photos/Planted.cpp|album/explorer/ExploreBarDlg.h|refused"
  "album/timeline/Planted.cpp|album/transitions/TransitionDragList.h|refused"
  "album/photos/Planted.cpp|album/media/PhotoPage.h|passes"
  "album/photos/Planted.cpp|album/photos/PhotoRows.h|passes")
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PlantedFolderOrder.cmake)
