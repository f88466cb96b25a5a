# Holds docs/glossary.md to the tree: every class a header under src/ defines
# has a row, and the rows are sorted.
#
#   cmake -DGLOSSARY=<repo>/docs/glossary.md -DSRC=<repo>/src -P CheckGlossary.cmake
#
# A class is a "class Name" at the start of a header line that is not a
# forward declaration (nested classes are indented and belong to their outer
# class's row). A row names it as `Name` or, inside a namespace, `ns::Name`;
# a row's first cell may name a few classes that belong together.
# Rows sort by the name without its namespace and leading underscores, case
# ignored, so `_AUDIO_SOURCE` sits among the A's and `audio::PcmOutput` among
# the P's. Exits with an error listing the missing classes and the rows out of
# order.

cmake_minimum_required(VERSION 3.25)

if(NOT GLOSSARY OR NOT SRC)
  message(FATAL_ERROR "usage: cmake -DGLOSSARY=<glossary.md> -DSRC=<src folder> -P CheckGlossary.cmake")
endif()

# The glossary's rows: "| `Name` | role | `folder` |".
file(STRINGS ${GLOSSARY} rows REGEX "^\\| `")
set(named)
set(previous_key "")
set(previous_name "")
set(unsorted)
foreach(row ${rows})
  # The first cell may name a few classes that go together; the first sorts.
  string(REGEX REPLACE "^\\| ([^|]+) \\|.*" "\\1" cell "${row}")
  string(REGEX MATCHALL "`[^`]+`" names "${cell}")
  foreach(n ${names})
    string(REGEX REPLACE "^`(.*::)?([^`]+)`$" "\\2" bare "${n}")
    list(APPEND named ${bare})
  endforeach()
  list(GET names 0 name)
  string(REPLACE "`" "" name "${name}")
  string(REGEX REPLACE "^.*::" "" bare "${name}")
  string(REGEX REPLACE "^_+" "" key "${bare}")
  string(TOLOWER "${key}" key)
  if(NOT previous_key STREQUAL "" AND key STRLESS previous_key)
    list(APPEND unsorted "`${name}` after `${previous_name}`")
  endif()
  set(previous_key "${key}")
  set(previous_name "${name}")
endforeach()

file(GLOB_RECURSE headers RELATIVE ${SRC} ${SRC}/*.h)
list(SORT headers)
set(missing)
foreach(header ${headers})
  file(STRINGS ${SRC}/${header} lines REGEX "^class [A-Za-z_][A-Za-z0-9_]*")
  foreach(line ${lines})
    if(line MATCHES "^class [A-Za-z_][A-Za-z0-9_]*[ ]*;")
      continue() # a forward declaration
    endif()
    string(REGEX REPLACE "^class ([A-Za-z_][A-Za-z0-9_]*).*" "\\1" cls "${line}")
    if(NOT cls IN_LIST named)
      list(APPEND missing "${cls} (${header})")
    endif()
  endforeach()
endforeach()

set(report "")
foreach(m ${missing})
  string(APPEND report "\n  no row for class ${m}")
endforeach()
foreach(u ${unsorted})
  string(APPEND report "\n  out of order: ${u}")
endforeach()
if(report)
  message(FATAL_ERROR "docs/glossary.md does not match the tree:${report}")
endif()
list(LENGTH rows count)
message(STATUS "docs/glossary.md: ${count} rows, every class listed, sorted")
