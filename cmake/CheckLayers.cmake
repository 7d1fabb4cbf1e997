# The layers form a line: a folder includes only itself and the folders its row names (README.md:
# Layers). Run as a test: cmake -DSOURCE_DIR=<repo> -P CheckLayers.cmake; fails on the first folder
# that includes a folder above it, naming each offending line.
#
# Module stack, lowest first: base, os, contracts, device, framework, devicecontrol, capabilities,
# then the modules' own folders. device and framework stand side by side: the framework reaches the
# camera only through the device-control interface it defines (0x1700). The host and test equipment
# (camfeed, sim, tools) stand beside the modules and see only the bottom. tests/ may include anything.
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

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: pass -DSOURCE_DIR=<repository>")
endif()

set(problems "")

# Every source folder has its row, so that a new folder cannot slip past the check.
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry IN LISTS top_entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND EXISTS ${SOURCE_DIR}/${entry}/CMakeLists.txt)
    if(NOT entry IN_LIST OV_LAYERS AND NOT entry IN_LIST OV_NOT_LAYERS)
      string(APPEND problems "  ${entry}/: a source folder without a row in cmake/CheckLayers.cmake\n")
    endif()
  endif()
endforeach()

foreach(layer IN LISTS OV_LAYERS)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${layer})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.hpp ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.rc)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z]+)/.*" "\\1" target "${line}")
      if(target STREQUAL layer OR NOT target IN_LIST OV_LAYERS)
        continue()
      endif()
      if(NOT target IN_LIST OV_LAYER_${layer})
        string(STRIP "${line}" line)
        string(APPEND problems "  ${file}: ${line}  (${layer}/ may include: ${OV_LAYER_${layer}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Layer check failed: a folder includes one above it or beside it\n${problems}")
endif()
message(STATUS "Layer check: every include stays within its layer's row")
