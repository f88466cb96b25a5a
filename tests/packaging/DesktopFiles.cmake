# Checks of the desktop files with the desktop's own tools, one per CHECK:
#   entry     the menu entry as `cmake --install` writes it (into a prefix
#             with a blank, so Exec is quoted) passes desktop-file-validate
#             and names the project file type;
#   metainfo  the AppStream file passes `appstreamcli validate --no-net`;
#   mime      the MIME file is well-formed XML (xmllint) and describes the
#             project file: *.wmq, and the root element the program writes;
#   filetype  with the MIME file in a fresh XDG data folder
#             (update-mime-database), xdg-mime names the program's type for a
#             project file, by its extension and by its content, through
#             both tools xdg-mime asks (mimetype, and gio as GNOME does).
# In: CHECK, SRC (source tree), WORK (an empty folder of this test's own).

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/CheckHelpers.cmake)
set(L ${SRC}/packaging/linux)

if(CHECK STREQUAL "entry")
  set(CMAKE_INSTALL_PREFIX "${WORK}/a prefix")
  set(QFU_ENTRY_TEMPLATE "${L}/${ID}.desktop.in")
  set(QFU_ENTRY_NAME "${ID}.desktop")
  set(QFU_BINDIR bin)
  set(QFU_DATADIR share)
  set(QFU_WORK_DIR "${WORK}/entries")
  include(${SRC}/packaging/InstallDesktopEntry.cmake)
  set(entry "${CMAKE_INSTALL_PREFIX}/share/applications/${ID}.desktop")
  run(out desktop-file-validate "${entry}")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate has remarks:\n${out}")
  endif()
  file(READ "${entry}" text)
  foreach(line "Exec=\"${WORK}/a prefix/bin/glennary\" %f" "TryExec=${WORK}/a prefix/bin/glennary"
               "MimeType=${TYPE};" "Icon=${ID}")
    string(FIND "${text}" "\n${line}\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "the entry has no line '${line}':\n${text}")
    endif()
  endforeach()
elseif(CHECK STREQUAL "metainfo")
  run(out appstreamcli validate --no-net "${L}/${ID}.metainfo.xml")
elseif(CHECK STREQUAL "mime")
  set(mime "${L}/${ID}.mime.xml")
  run(out xmllint --noout "${mime}")
  set(t "/*[local-name()='mime-info']/*[local-name()='mime-type']")
  run(type xmllint --xpath "string(${t}/@type)" "${mime}")
  expect_equal("type" "${type}" "${TYPE}")
  run(glob xmllint --xpath "string(${t}/*[local-name()='glob']/@pattern)" "${mime}")
  expect_equal("glob" "${glob}" "*.wmq")
  run(icon xmllint --xpath "string(${t}/*[local-name()='icon']/@name)" "${mime}")
  expect_equal("icon" "${icon}" "${ID}")
  # The root element of a project as the program writes it.
  run(root xmllint --xpath "name(/*)" "${SRC}/examples/sample.wmq")
  run(rootxml xmllint --xpath "string(${t}/*[local-name()='root-XML']/@localName)" "${mime}")
  expect_equal("root-XML" "${rootxml}" "${root}")
  run(magic xmllint --xpath "string(${t}/*[local-name()='magic']/*[local-name()='match']/@value)" "${mime}")
  expect_equal("magic" "${magic}" "<${root}")
elseif(CHECK STREQUAL "filetype")
  set(data "${WORK}/data")
  file(MAKE_DIRECTORY "${data}/mime/packages")
  file(COPY_FILE "${L}/${ID}.mime.xml" "${data}/mime/packages/${ID}.xml")
  run(out update-mime-database "${data}/mime")
  file(COPY_FILE "${SRC}/examples/sample.wmq" "${WORK}/My show.wmq")
  # No extension: only the content tells.
  file(COPY_FILE "${SRC}/examples/sample.wmq" "${WORK}/my show")
  foreach(desktop X-Generic GNOME)
    foreach(file "My show.wmq" "my show")
      run(type ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          --unset=KDE_FULL_SESSION --unset=GNOME_DESKTOP_SESSION_ID --unset=DESKTOP_SESSION
          XDG_CURRENT_DESKTOP=${desktop} XDG_DATA_HOME=${data} XDG_DATA_DIRS=/usr/share
          xdg-mime query filetype "${WORK}/${file}")
      expect_equal("xdg-mime (${desktop}) on '${file}'" "${type}" "${TYPE}")
    endforeach()
  endforeach()
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
