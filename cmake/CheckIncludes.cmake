# Holds every source under src/ to the module graph.
#
#   cmake -DGRAPH=<build>/module-graph.txt -DSRC=<repo>/src
#         [-DWIDGETS_DIR=<Qt Widgets include folder>] -P CheckIncludes.cmake
#
# GRAPH has one line per module, "target|folders|deps|flags", written by
# qfu_write_module_graph (folders relative to src/, comma separated; a folder
# may also name a single file; flags: windowless, widgets). A source file belongs to the module whose
# folder is the longest prefix of its path. An include "x/y.h" that names a
# file under src/ must belong to the same module or to one the including
# module depends on, directly or through other modules. Includes found next to
# the including file are checked where they land. Outside the platform layers
# (PLATFORM_FOLDERS below), no source may include the headers of the operating
# system or of the outside libraries the platform layers wrap (POSIX, libav*,
# libburn, libcdio, QProcess): only the platform layers talk to them. The
# top-level folders are layers (FOLDER_LAYERS below): no include reaches a
# folder above the including one.
# A windowless module has no module that links Qt Widgets in its closure, and
# none of its sources includes a Qt Widgets header (<QtWidgets/...>, or a
# header found in WIDGETS_DIR, the folder of Qt Widgets' headers).
# Exits with an error listing every include and dependency that runs against
# the graph or the layers.

cmake_minimum_required(VERSION 3.25)

if(NOT GRAPH OR NOT SRC)
  message(FATAL_ERROR "usage: cmake -DGRAPH=<file> -DSRC=<src folder> -P CheckIncludes.cmake")
endif()

# The platform layers: src/platform holds those below the data model;
# src/mediaplatform those above it that still talk to the system (the render
# platform calls libav* and libcdio, the encoding layer runs the tools).
set(PLATFORM_FOLDERS platform mediaplatform)
# The top-level folders of src/, bottom up: each is one layer, and a source
# includes only from its own folder's layer and those below. Folders that
# share a layer are written together ("controls,uiframework"). A folder that
# is not listed here fails the check until it is given its place.
set(FOLDER_LAYERS platform datamodel mediaplatform render controls,uiframework app album
    authoring burning shell)

file(STRINGS ${GRAPH} lines)
set(modules)
foreach(line ${lines})
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 name)
  list(LENGTH parts n)
  set(dirs "")
  set(deps "")
  set(flags "")
  if(n GREATER 1)
    list(GET parts 1 dirs)
  endif()
  if(n GREATER 2)
    list(GET parts 2 deps)
  endif()
  if(n GREATER 3)
    list(GET parts 3 flags)
  endif()
  string(REPLACE "," ";" dirs "${dirs}")
  string(REPLACE "," ";" deps "${deps}")
  string(REPLACE "," ";" flags "${flags}")
  list(APPEND modules ${name})
  set(DIRS_${name} ${dirs})
  set(DEPS_${name} ${deps})
  set(FLAGS_${name} ${flags})
endforeach()

# Transitive closure of each module's dependencies.
foreach(m ${modules})
  set(reach ${DEPS_${m}})
  set(queue ${DEPS_${m}})
  while(queue)
    list(POP_FRONT queue d)
    foreach(dd ${DEPS_${d}})
      if(NOT dd IN_LIST reach)
        list(APPEND reach ${dd})
        list(APPEND queue ${dd})
      endif()
    endforeach()
  endwhile()
  set(REACH_${m} ${m} ${reach})
endforeach()

# Folder (or file) prefixes, longest first, each with its module.
set(prefixes)
foreach(m ${modules})
  foreach(d ${DIRS_${m}})
    string(LENGTH "${d}" len)
    math(EXPR key "10000 - ${len}")
    string(LENGTH "${key}" klen)
    if(klen LESS 5)
      set(key "0${key}")
    endif()
    list(APPEND prefixes "${key}|${d}|${m}")
  endforeach()
endforeach()
list(SORT prefixes)

# The layer of a path under src/ (its position in FOLDER_LAYERS), or -1.
function(layer_of rel out)
  string(REGEX REPLACE "/.*$" "" top "${rel}")
  set(rank 0)
  set(found -1)
  foreach(layer ${FOLDER_LAYERS})
    string(REPLACE "," ";" members "${layer}")
    if(top IN_LIST members)
      set(found ${rank})
      break()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(module_of rel out)
  set(found "")
  foreach(p ${prefixes})
    string(REPLACE "|" ";" pp "${p}")
    list(GET pp 1 d)
    list(GET pp 2 m)
    if(rel STREQUAL d OR rel MATCHES "^${d}/")
      set(found ${m})
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(errors)
set(climbs)
set(orphans)

# A windowless module reaches no module that links Qt Widgets.
foreach(m ${modules})
  if(NOT "windowless" IN_LIST FLAGS_${m})
    continue()
  endif()
  foreach(d ${REACH_${m}})
    if("widgets" IN_LIST FLAGS_${d})
      list(APPEND errors "${m} is windowless but ${d}, which links Qt Widgets, is in its closure")
    endif()
  endforeach()
endforeach()

# Whether <name> is a Qt Widgets header.
function(is_widgets_header name out)
  set(hit FALSE)
  if(name MATCHES "^QtWidgets/" OR name STREQUAL "QtWidgets")
    set(hit TRUE)
  elseif(WIDGETS_DIR AND name MATCHES "^Q[A-Za-z0-9_]+$" AND EXISTS "${WIDGETS_DIR}/${name}")
    set(hit TRUE)
  endif()
  set(${out} ${hit} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h ${SRC}/*.c)
foreach(rel ${sources})
  module_of(${rel} own)
  if(NOT own)
    list(APPEND orphans ${rel})
    continue()
  endif()
  get_filename_component(here ${rel} DIRECTORY)
  layer_of(${rel} own_layer)
  if(own_layer LESS 0)
    list(APPEND climbs "${rel} lies in a folder that FOLDER_LAYERS does not place")
  endif()
  if("windowless" IN_LIST FLAGS_${own})
    file(STRINGS ${SRC}/${rel} qtincs REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    foreach(inc ${qtincs})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${inc}")
      is_widgets_header("${header}" widgets)
      if(widgets)
        list(APPEND errors "${rel} (${own}) is windowless but includes a Qt Widgets header: <${header}>")
      endif()
    endforeach()
  endif()
  string(REGEX REPLACE "/.*$" "" top "${rel}")
  if(NOT top IN_LIST PLATFORM_FOLDERS)
    file(STRINGS ${SRC}/${rel} sysincs REGEX "^[ \t]*#[ \t]*include[ \t]*<(unistd\\.h|fcntl\\.h|signal\\.h|spawn\\.h|poll\\.h|dlfcn\\.h|sys/|libav|libsw|libburn|cdio/|QProcess)")
    foreach(inc ${sysincs})
      list(APPEND errors "${rel} (${own}) includes a platform header: ${inc}")
    endforeach()
  endif()
  file(STRINGS ${SRC}/${rel} incs REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(inc ${incs})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" target "${inc}")
    if(EXISTS ${SRC}/${here}/${target})
      # Next to the including file: resolve it and check where it lands.
      get_filename_component(abs ${SRC}/${here}/${target} ABSOLUTE)
      file(RELATIVE_PATH target_rel ${SRC} ${abs})
    elseif(EXISTS ${SRC}/${target})
      set(target_rel ${target})
    else()
      continue()
    endif()
    module_of(${target_rel} theirs)
    if(NOT theirs)
      continue()
    endif()
    if(NOT theirs IN_LIST REACH_${own})
      list(APPEND errors "${rel} (${own}) includes ${target} (${theirs})")
    endif()
    layer_of(${target_rel} their_layer)
    if(own_layer GREATER_EQUAL 0 AND their_layer GREATER own_layer)
      list(APPEND climbs "${rel} includes ${target}, which lies in a higher layer")
    endif()
  endforeach()
endforeach()

foreach(o ${orphans})
  message("not in any module: ${o}")
endforeach()
foreach(e ${errors})
  message("against the module graph: ${e}")
endforeach()
foreach(c ${climbs})
  message("against the layers: ${c}")
endforeach()
list(LENGTH errors nerr)
list(LENGTH climbs nclimb)
list(LENGTH orphans norph)
list(LENGTH sources nsrc)
if(nerr GREATER 0 OR nclimb GREATER 0 OR norph GREATER 0)
  message(FATAL_ERROR "${nerr} includes or dependencies run against the module graph; ${nclimb} against "
                      "the layers; ${norph} files belong to no module")
endif()
message("include check: ${nsrc} files hold to the module graph")
