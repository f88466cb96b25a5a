# The Debian package, made by CPack's DEB generator from the install rules:
#   cd build && cpack -G DEB        ->  glennary_<version>_<arch>.deb
# Depends: the libraries the program links (dpkg-shlibdeps reads them from the
# binary, with the versions it needs; see DebianDepends.cmake.in) and the
# "(runtime)" sections of scripts/debian-packages.txt (the tools it runs, the
# playback plug-ins, the picture format plug-ins, the typefaces).

file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/debian-packages.txt lines)
set(runtime OFF)
set(runtime_packages)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^#")
    if(line MATCHES "\\(runtime\\)$")
      set(runtime ON)
    else()
      set(runtime OFF)
    endif()
  elseif(runtime AND NOT line STREQUAL "")
    list(APPEND runtime_packages ${line})
  endif()
endforeach()
list(JOIN runtime_packages ", " runtime_depends)

set(CPACK_PACKAGE_NAME glennary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Glennary Vivoduvevevo")
set(CPACK_PACKAGE_CONTACT "Glennary Vivoduvevevo <support@glennary-vivoduvevevo.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slideshow authoring for DVD-Video")
set(CPACK_PACKAGE_DESCRIPTION "Glennary Vivoduvevevo turns photo and video albums into slideshows with
transitions, pan and zoom, titles and background music, and authors them
to DVD-Video folders, disc images and discs.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.glennary-vivoduvevevo.com/")
# Staged with DESTDIR (and so into CPACK_INSTALL_PREFIX), so the install step
# knows it is staging files and leaves the system's caches to dpkg's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_depends}")
# The libraries are added by DebianDepends.cmake when the package is made.
set(QFU_PACKAGED_PROGRAM ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/glennary)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DebianDepends.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/DebianDepends.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/DebianDepends.cmake)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
