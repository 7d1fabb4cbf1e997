# The layer check's own rules: each case writes a small tree and runs cmake/CheckLayers.cmake on it, which
# must pass, or fail naming the offending file and the rule. Run as a test:
# cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P LayerRulesTest.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT CHECK OR NOT WORK_DIR)
  message(FATAL_ERROR "LayerRulesTest.cmake: pass -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<folder>")
endif()

set(failures "")

# ov_case(<name> EXPECT PASS | <text the failure shows> [PENDING pair...] [ASSEMBLY_PENDING folder...]
#         FILES "<path>[=<included path>,...]" ...)
function(ov_case name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPECT" "PENDING;ASSEMBLY_PENDING;FILES")
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  foreach(spec IN LISTS arg_FILES)
    string(REGEX REPLACE "=.*" "" path "${spec}")
    set(text "#pragma once\n")
    if(spec MATCHES "=(.+)$")
      string(REPLACE "," ";" included "${CMAKE_MATCH_1}")
      foreach(header IN LISTS included)
        string(APPEND text "#include \"${header}\"\n")
      endforeach()
    endif()
    file(WRITE ${tree}/${path} "${text}")
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} "-DLAYER_PENDING=${arg_PENDING}"
      "-DASSEMBLY_PENDING=${arg_ASSEMBLY_PENDING}" -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(arg_EXPECT STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      string(APPEND failures "${name}: expected to pass, failed:\n${out}\n")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND failures "${name}: expected to fail with \"${arg_EXPECT}\", passed\n")
  else()
    string(FIND "${out}" "${arg_EXPECT}" at)
    if(at EQUAL -1)
      string(APPEND failures "${name}: expected \"${arg_EXPECT}\", got:\n${out}\n")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A tree that keeps every rule: core and module folders on the same sub-layer rows, each module on the
# core, the assembly folder on its module's parts and every layer below.
ov_case(clean EXPECT PASS FILES
  "device/ResultWords.h=contracts/Codes.h"
  "device/property/PtpString.h=device/ResultWords.h"
  "device/transfer/Core.h=device/property/PtpString.h,device/jpeg/Decoder.h"
  "device/jpeg/Decoder.h"
  "device/plover/records/Records.h=contracts/Codes.h"
  "device/plover/session/Session.h=device/plover/records/Records.h,device/property/PtpString.h"
  "device/plover/transfer/Reads.h=device/plover/session/Session.h,device/transfer/Core.h"
  "device/plover/entry/Entry.cpp=device/plover/session/Session.h,device/ResultWords.h"
  "device/curlew/session/Session.h=device/ResultWords.h,os/Lock.h"
  "device/curlew/object/Device.h=device/curlew/records/Records.h"
  "device/curlew/records/Records.h"
  "camlet/Entry.cpp=device/curlew/session/Session.h,devicecontrol/Control.h"
  "camletb/Entry.cpp=device/plover/entry/Entry.cpp"
  "devicecontrol/Control.h=device/ResultWords.h,framework/object/Object.h"
  "contracts/Codes.h" "os/Lock.h" "framework/object/Object.h")

ov_case(layer_includes_higher_layer EXPECT "device/Words.h: #include \"devicecontrol/Control.h\"" FILES
  "device/Words.h=devicecontrol/Control.h" "devicecontrol/Control.h")
ov_case(core_includes_module EXPECT "(the core includes no folder of plover)" FILES
  "device/transfer/Core.h=device/plover/transfer/Policy.h" "device/plover/transfer/Policy.h")
ov_case(other_layer_core_includes_module EXPECT "(the core includes no folder of curlew)" FILES
  "devicecontrol/Control.h=device/curlew/object/Device.h" "device/curlew/object/Device.h")
ov_case(curlew_includes_plover EXPECT "(curlew includes no folder of plover)" FILES
  "device/curlew/session/Session.h=device/plover/records/Records.h" "device/plover/records/Records.h")
ov_case(plover_includes_curlew EXPECT "(plover includes no folder of curlew)" FILES
  "device/plover/property/Codec.h=device/curlew/property/Codec.h" "device/curlew/property/Codec.h")
ov_case(assembly_includes_other_module EXPECT "(curlew includes no folder of plover)" FILES
  "camlet/Entry.cpp=device/plover/entry/Entry.h" "device/plover/entry/Entry.h")
ov_case(module_sub_layer_climbs EXPECT "(device/ sub-layer property may include: records;.)" FILES
  "device/plover/property/Codec.h=device/plover/session/Session.h" "device/plover/session/Session.h")
ov_case(core_sub_layer_climbs EXPECT "(device/ sub-layer property may include: records;.)" FILES
  "device/property/PtpString.h=device/transfer/Core.h" "device/transfer/Core.h")
ov_case(module_climbs_into_core_sub_layer EXPECT "(device/ sub-layer object may include: records;.;property)" FILES
  "device/curlew/object/Device.h=device/session/Slot.h" "device/session/Slot.h")
# A relative path escapes the rows whatever it reaches: the core climbing into a module's folder, and a
# module's file reaching its own records, are both refused as relative paths.
ov_case(relative_include_into_module EXPECT "device/transfer/Core.h: #include \"../plover/transfer/Policy.h\"  (a relative path"
  FILES "device/transfer/Core.h=../plover/transfer/Policy.h" "device/plover/transfer/Policy.h")
ov_case(relative_include_within_module EXPECT "device/plover/session/Session.h: #include \"./../records/Records.h\"  (a relative path"
  FILES "device/plover/session/Session.h=./../records/Records.h" "device/plover/records/Records.h")
# A quoted path is found in the including file's own folder before the root, as the compiler looks: a
# module folder named from the layer's top folder, and a file beside its includer, are relative paths too.
ov_case(bare_path_into_module_folder
  EXPECT "capabilities/Families.h: #include \"curlew/Descriptors.h\"  (a path from the file's own folder"
  FILES "capabilities/Families.h=curlew/Descriptors.h" "capabilities/curlew/Descriptors.h")
ov_case(bare_path_beside_the_file
  EXPECT "device/plover/session/Session.h: #include \"Slot.h\"  (a path from the file's own folder"
  FILES "device/plover/session/Session.h=Slot.h" "device/plover/session/Slot.h")
ov_case(sub_folder_without_row EXPECT "sub-folder gadgets/ of device/ has no row" FILES
  "device/plover/gadgets/Gadget.h")
ov_case(devicecontrol_module_climbs EXPECT "(devicecontrol/ sub-layer convert may include: )" FILES
  "devicecontrol/curlew/convert/Fields.h=devicecontrol/curlew/wrappers/Rows.h" "devicecontrol/curlew/wrappers/Rows.h")
# The property classes: a family folder (of the core or a module) may use the skeleton, the layer's own
# files and any family; the skeleton and the class tables see no family.
ov_case(capabilities_families EXPECT PASS FILES
  "capabilities/descriptor/Descriptor.h=framework/capability/Value.h"
  "capabilities/skeleton/Cap.h=capabilities/descriptor/Descriptor.h"
  "capabilities/Families.h=capabilities/skeleton/Cap.h"
  "capabilities/exposure/Mode.h=capabilities/Families.h,capabilities/focus/Area.h"
  "capabilities/focus/Area.h=capabilities/skeleton/Cap.h"
  "capabilities/curlew/exposure/Mode.h=capabilities/exposure/Mode.h,capabilities/curlew/Rows.h"
  "capabilities/curlew/Rows.h=capabilities/descriptor/Descriptor.h"
  "framework/capability/Value.h")
ov_case(capabilities_skeleton_climbs EXPECT "(capabilities/ sub-layer skeleton may include: descriptor)" FILES
  "capabilities/skeleton/Cap.h=capabilities/exposure/Mode.h" "capabilities/exposure/Mode.h")
# The framework's value families sit below the object capabilities that use them.
ov_case(framework_value_family_climbs
  EXPECT "(framework/ sub-layer capability may include: interfaces;core;object)" FILES
  "framework/capability/Value.h=framework/objectcaps/source/Type.h" "framework/objectcaps/source/Type.h")
ov_case(framework_module_objectcaps EXPECT PASS FILES
  "framework/curlew/objectcaps/Type.h=framework/objectcaps/source/Type.h,framework/syscaps/Children.h"
  "framework/objectcaps/source/Type.h=framework/capability/Value.h,framework/syscaps/Children.h"
  "framework/syscaps/Children.h=framework/capability/Value.h" "framework/capability/Value.h")
ov_case(assembly_sub_folder EXPECT "camletb/parts/: an assembly folder holds no sub-folders" FILES
  "camletb/parts/Part.cpp")

# The list of includes allowed for now lets its pairs through and fails once one of them is gone.
ov_case(pending_pair EXPECT PASS PENDING "devicecontrol/Control.h|device/plover/object/Device.h" FILES
  "devicecontrol/Control.h=device/plover/object/Device.h" "device/plover/object/Device.h")
ov_case(pending_pair_gone EXPECT "devicecontrol/Control.h|device/plover/object/Device.h: no longer included"
  PENDING "devicecontrol/Control.h|device/plover/object/Device.h" FILES
  "devicecontrol/Control.h" "device/plover/object/Device.h")
ov_case(pending_assembly_folder EXPECT PASS ASSEMBLY_PENDING camlet/parts FILES "camlet/parts/Part.cpp")
ov_case(pending_assembly_folder_gone EXPECT "camlet/parts/: gone" ASSEMBLY_PENDING camlet/parts FILES
  "camlet/Entry.cpp")

if(failures)
  message(FATAL_ERROR "Layer check rules:\n${failures}")
endif()
message(STATUS "Layer check rules: every case as expected")
