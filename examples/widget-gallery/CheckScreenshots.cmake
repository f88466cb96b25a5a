# Runs the gallery's screenshot mode into an empty folder (English, then
# German) and checks that one PNG picture per look arrived.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
foreach(lang en de)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QFU_SCREENSHOT_DIR=${OUT} HOME=${OUT}
            ${GALLERY} --screenshots --lang ${lang}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "widget_gallery --screenshots --lang ${lang} failed: ${rc}")
  endif()
endforeach()
foreach(look classic officexp winxp mdi-classic mdi-officexp mdi-winxp)
  foreach(suffix "" "-de")
    set(png "${OUT}/widget-gallery-${look}${suffix}.png")
    if(NOT EXISTS "${png}")
      message(FATAL_ERROR "missing ${png}")
    endif()
    file(READ "${png}" head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${png} is no PNG picture")
    endif()
    file(SIZE "${png}" size)
    if(size LESS 10000)
      message(FATAL_ERROR "${png} is too small to show the gallery (${size} bytes)")
    endif()
  endforeach()
endforeach()
