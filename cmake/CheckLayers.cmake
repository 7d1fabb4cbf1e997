# The layers form a line: a folder includes only itself and the folders its row names (README.md:
# Layers). Run as a test: cmake -DSOURCE_DIR=<repo> -P CheckLayers.cmake; fails naming each offending line.
#
# Module stack, lowest first: base, os, contracts, device, framework, devicecontrol, capabilities,
# then the modules' own folders. device and framework stand side by side: the framework reaches the
# camera only through the device-control interface it defines (0x1700). The host and test equipment
# (camfeed, sim, tools) stand beside the modules and see only the bottom. tests/ may include anything.
#
# A path is read as layer/[module/]sub-layer/...: a layer holds the core both modules share and one
# folder per module for what is that module's own (plover: CamletB, curlew: Camlet). A file may include
# the core and its own module's folders, never the other module's; a core file includes no module folder.
# Inside a layer with sub-layer rows, core and module folders follow the same rows ("." = the files of the
# layer or module folder itself), and a sub-folder without a row fails. The assembly folders (camletb,
# camlet) belong to their module and hold no sub-folders.
cmake_minimum_required(VERSION 3.20)

set(OV_LAYER_base "")
set(OV_LAYER_os "base")
set(OV_LAYER_contracts "base")
set(OV_LAYER_device "base;os;contracts")
set(OV_LAYER_framework "base;os;contracts")
set(OV_LAYER_devicecontrol "base;os;contracts;device;framework")
set(OV_LAYER_capabilities "base;os;contracts;framework")
set(OV_LAYER_camletb "base;os;contracts;device;framework;devicecontrol;capabilities")
set(OV_LAYER_camlet "base;os;contracts;device;framework;devicecontrol;capabilities")
set(OV_LAYER_camfeed "base;os;contracts")
set(OV_LAYER_sim "base;os;contracts")
set(OV_LAYER_tools "base;os;contracts;camfeed;sim")
set(OV_LAYERS base os contracts device framework devicecontrol capabilities camletb camlet camfeed sim tools)
set(OV_NOT_LAYERS tests fuzz cmake scripts)

set(OV_MODULES plover curlew)
set(OV_MODULE_OF_camletb plover)
set(OV_MODULE_OF_camlet curlew)
set(OV_ASSEMBLY camletb camlet)

# Sub-layers of device, lowest first: records < . < jpeg, property < session < transfer < commands,
# vendor, handlers < entry; object stands beside them and reaches the layer only through OvDevCtrlEntry.
set(OV_SUBLAYERED device)
set(OV_SUB_device_records "")
set(OV_SUB_device_. "records")
set(OV_SUB_device_jpeg "")
set(OV_SUB_device_property "records;.")
set(OV_SUB_device_session "records;.;property")
set(OV_SUB_device_transfer "records;.;property;session;jpeg")
set(OV_SUB_device_commands "records;.;property;session;transfer")
set(OV_SUB_device_vendor "records;.;property;session")
set(OV_SUB_device_handlers "records;.;property;session;transfer")
set(OV_SUB_device_entry "records;.;property;session;transfer;commands;vendor;handlers")
set(OV_SUB_device_object "records;.;property")

# Sub-layers of devicecontrol, lowest first: convert < wrappers < . (the facade) < events.
list(APPEND OV_SUBLAYERED devicecontrol)
set(OV_SUB_devicecontrol_convert "")
set(OV_SUB_devicecontrol_wrappers "convert")
set(OV_SUB_devicecontrol_. "convert;wrappers")
set(OV_SUB_devicecontrol_events "convert;wrappers;.")

# Sub-layers of framework, lowest first: interfaces < core < object < manager, text, registry <
# capability (value families) < syscaps (module and callback capabilities) < source, item (objects) <
# objectcaps (the capabilities of source, item, live view and acquire) < command < module < factory (the
# class rows of every class the framework holds).
list(APPEND OV_SUBLAYERED framework)
set(OV_SUB_framework_interfaces "")
set(OV_SUB_framework_core "interfaces")
set(OV_SUB_framework_object "interfaces;core")
set(OV_SUB_framework_manager "interfaces;core;object")
set(OV_SUB_framework_text "interfaces;core;object")
set(OV_SUB_framework_registry "interfaces;core;object")
set(OV_SUB_framework_capability "interfaces;core;object")
set(OV_SUB_framework_syscaps "interfaces;core;object;capability")
set(OV_SUB_framework_source "interfaces;core;object;manager")
set(OV_SUB_framework_item "interfaces;core;object;manager")
set(OV_SUB_framework_objectcaps "interfaces;core;object;manager;text;capability;syscaps;source;item")
set(OV_SUB_framework_command "interfaces;core;object;capability;objectcaps")
set(OV_SUB_framework_module "interfaces;core;object;manager;registry;text;capability;syscaps;source;item;objectcaps;command")
set(OV_SUB_framework_factory "interfaces;core;object;manager;registry;text;capability;syscaps;source;item;objectcaps;command;module")

# Sub-layers of capabilities, lowest first: descriptor < skeleton < . (the class tables); a family folder
# (exposure/, focus/, ...) has the default row and may use another family.
list(APPEND OV_SUBLAYERED capabilities)
set(OV_SUB_capabilities_descriptor "")
set(OV_SUB_capabilities_skeleton "descriptor")
set(OV_SUB_capabilities_. "descriptor;skeleton")
set(OV_SUB_DEFAULT_capabilities "descriptor;skeleton;.;*")

# Includes allowed for now ("file|included path"), each to go when its code is split into core and
# module parts. A pair that no longer occurs fails, so the list only shrinks. The check's own test hands
# in lists of its own.
if(NOT DEFINED LAYER_PENDING)
  set(LAYER_PENDING "")
endif()
# Sub-folders of an assembly folder allowed for now, until their code has moved to its layers.
if(NOT DEFINED ASSEMBLY_PENDING)
  set(ASSEMBLY_PENDING "")
endif()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: pass -DSOURCE_DIR=<repository>")
endif()

set(problems "")
set(pending_seen "")

# Splits a repository path into its layer, module ("" for the core) and sub-layer ("." for the files
# of the layer or module folder itself).
function(ov_split_path path out_layer out_module out_sub)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 layer)
  list(REMOVE_AT parts 0)
  set(module "")
  if(DEFINED OV_MODULE_OF_${layer})
    set(module ${OV_MODULE_OF_${layer}})
  else()
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 0 first)
      if(first IN_LIST OV_MODULES)
        set(module ${first})
        list(REMOVE_AT parts 0)
      endif()
    endif()
  endif()
  list(LENGTH parts count)
  set(sub ".")
  if(count GREATER 1)
    list(GET parts 0 sub)
  endif()
  set(${out_layer} ${layer} PARENT_SCOPE)
  set(${out_module} "${module}" PARENT_SCOPE)
  set(${out_sub} ${sub} PARENT_SCOPE)
endfunction()

function(ov_module_text module out)
  if(module STREQUAL "")
    set(${out} "the core" PARENT_SCOPE)
  else()
    set(${out} "${module}" PARENT_SCOPE)
  endif()
endfunction()

# Every source folder has its row, so that a new folder cannot slip past the check.
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry IN LISTS top_entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND EXISTS ${SOURCE_DIR}/${entry}/CMakeLists.txt)
    if(NOT entry IN_LIST OV_LAYERS AND NOT entry IN_LIST OV_NOT_LAYERS)
      string(APPEND problems "  ${entry}/: a source folder without a row in cmake/CheckLayers.cmake\n")
    endif()
  endif()
endforeach()

# An assembly folder holds what assembles its module, no sub-folders.
set(assembly_seen "")
foreach(assembly IN LISTS OV_ASSEMBLY)
  file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${assembly}/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
      if(entry IN_LIST ASSEMBLY_PENDING)
        list(APPEND assembly_seen ${entry})
      else()
        string(APPEND problems "  ${entry}/: an assembly folder holds no sub-folders (its code belongs in its layers)\n")
      endif()
    endif()
  endforeach()
endforeach()
foreach(entry IN LISTS ASSEMBLY_PENDING)
  if(NOT entry IN_LIST assembly_seen)
    string(APPEND problems "  ${entry}/: gone; delete it from ASSEMBLY_PENDING in cmake/CheckLayers.cmake\n")
  endif()
endforeach()

foreach(layer IN LISTS OV_LAYERS)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${layer})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.hpp ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.rc)
  foreach(file IN LISTS files)
    ov_split_path(${file} file_layer file_module file_sub)
    set(sublayered FALSE)
    if(layer IN_LIST OV_SUBLAYERED)
      set(sublayered TRUE)
      if(DEFINED OV_SUB_${layer}_${file_sub})
        set(sub_row "${OV_SUB_${layer}_${file_sub}}")
      elseif(DEFINED OV_SUB_DEFAULT_${layer})
        set(sub_row "${OV_SUB_DEFAULT_${layer}}")
      else()
        string(APPEND problems "  ${file}: sub-folder ${file_sub}/ of ${layer}/ has no row in cmake/CheckLayers.cmake\n")
        continue()
      endif()
    endif()
    # A path that climbs out of the file's folder hides the folder it reaches from the rows below: every
    # include names its file from the repository's root.
    file(STRINGS ${SOURCE_DIR}/${file} relative_includes
      REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\.?/|[^\">]*/\\.\\.?/)")
    foreach(line IN LISTS relative_includes)
      string(STRIP "${line}" line)
      string(APPEND problems "  ${file}: ${line}  (a relative path; name the file from the repository's root)\n")
    endforeach()
    # So does a quoted path the compiler finds in the including file's own folder before the root: in
    # capabilities/, "curlew/Rows.h" is capabilities/curlew/Rows.h, read by the rows below as a folder curlew/.
    get_filename_component(file_dir ${file} DIRECTORY)
    set(beside_includes "")
    file(STRINGS ${SOURCE_DIR}/${file} quoted_includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"./][^\"]*\"")
    foreach(line IN LISTS quoted_includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      if(NOT included MATCHES "/\\.\\.?/" AND EXISTS ${SOURCE_DIR}/${file_dir}/${included})
        list(APPEND beside_includes "${included}")
        string(STRIP "${line}" line)
        string(APPEND problems
          "  ${file}: ${line}  (a path from the file's own folder, ${file_dir}/${included}; name the file from the repository's root)\n")
      endif()
    endforeach()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" target "${included}")
      if(NOT target IN_LIST OV_LAYERS OR included IN_LIST beside_includes)
        continue()
      endif()
      string(STRIP "${line}" line)
      if("${file}|${included}" IN_LIST LAYER_PENDING)
        list(APPEND pending_seen "${file}|${included}")
        continue()
      endif()
      if(NOT target STREQUAL layer AND NOT target IN_LIST OV_LAYER_${layer})
        string(APPEND problems "  ${file}: ${line}  (${layer}/ may include: ${OV_LAYER_${layer}})\n")
        continue()
      endif()
      ov_split_path(${included} target_layer target_module target_sub)
      if(NOT target_module STREQUAL "" AND NOT target_module STREQUAL file_module)
        ov_module_text("${file_module}" from)
        string(APPEND problems "  ${file}: ${line}  (${from} includes no folder of ${target_module})\n")
        continue()
      endif()
      if(sublayered AND target STREQUAL layer AND NOT target_sub STREQUAL file_sub
         AND NOT target_sub IN_LIST sub_row AND NOT "*" IN_LIST sub_row)
        string(APPEND problems
          "  ${file}: ${line}  (${layer}/ sub-layer ${file_sub} may include: ${sub_row})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(pair IN LISTS LAYER_PENDING)
  if(NOT pair IN_LIST pending_seen)
    string(APPEND problems "  ${pair}: no longer included; delete it from LAYER_PENDING in cmake/CheckLayers.cmake\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Layer check failed: a folder includes one above it or beside it\n${problems}")
endif()
message(STATUS "Layer check: every include stays within its layer's, module's and sub-layer's row")
