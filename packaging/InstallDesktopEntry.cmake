# Run by `cmake --install`: writes the menu entry with the installed program's
# full path and installs it. The prefix is known only now (--prefix may differ
# from the configured one), and a full path lets the menu start a program
# whose bin folder is not on PATH (a prefix under the home folder).
# In: QFU_ENTRY_TEMPLATE, QFU_ENTRY_NAME, QFU_BINDIR, QFU_DATADIR, QFU_WORK_DIR.

if(IS_ABSOLUTE "${QFU_BINDIR}")
  set(program "${QFU_BINDIR}/glennary")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${QFU_BINDIR}/glennary")
endif()

# TryExec is a plain string: only the string escapes apply.
string(REPLACE "\\" "\\\\" QFU_TRYEXEC "${program}")
# Exec is a command line: a path with characters other than these is quoted,
# and inside the quotes ", `, $ and \ take a backslash; % doubles. Then the
# string escapes apply to the whole value.
if(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(QFU_EXEC "${program}")
else()
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(QFU_EXEC "\"${quoted}\"")
endif()

# One work file per destination, so that installs into two prefixes at once
# do not write the same file.
string(MD5 key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(entry "${QFU_WORK_DIR}/${key}/${QFU_ENTRY_NAME}")
configure_file("${QFU_ENTRY_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QFU_DATADIR}/applications" TYPE FILE FILES "${entry}")
