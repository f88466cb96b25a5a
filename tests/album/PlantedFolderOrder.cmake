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
set(cases
  "album/media/Planted.cpp|album/photos/AlbumPhotoDlg.h|refused"
  "album/photos/Planted.cpp|album/explorer/ExploreBarDlg.h|refused"
  "album/timeline/Planted.cpp|album/transitions/TransitionDragList.h|refused"
  "album/photos/Planted.cpp|album/media/PhotoPage.h|passes"
  "album/photos/Planted.cpp|album/photos/PhotoRows.h|passes")

set(failures)
foreach(entry ${cases})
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
  string(REGEX MATCH "^album/[^/]+" source_folder "${file}")
  string(REGEX MATCH "^album/[^/]+" target_folder "${include}")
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
