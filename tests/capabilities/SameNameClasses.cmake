# Capability classes that both modules define under one name. Camlet's variants carry the catalogue's
# names of CamletB's classes (each in its module's namespace); where the two do the same with other data
# they are one class. A Camlet class (a header under a `curlew/` folder of capabilities/ or framework/)
# may carry the name of a class of CamletB's only while the pair is in the table below, with the reason
# the two stay two. A new pair fails, and so does a row whose pair is gone (delete the row). Run as a test:
# cmake -DSOURCE_DIR=<tree> -P SameNameClasses.cmake
# With -DWORK_DIR=<scratch folder> it also checks itself on a small tree that holds an unlisted pair.
cmake_minimum_required(VERSION 3.20)

# name | how they differ (the reason the pair is kept)
set(kept_pairs
  "COvCapAEBracketingStep|Camlet: a fixed list by exposure-step interval, an unlisted camera value ignored / CamletB: the camera's list with a fallback and a blockers table"
  "COvCapAFCapture|Camlet's watched siblings and reasons (shooting mode 4, live view, shutter Time, lens warning) on CamletB's command"
  "COvCapAperture|different bases: Camlet's list labelled from the text table with mode, lens and status availability / CamletB's shares the labelled exposure-value list with the movie twin"
  "COvCapBracketingCount|Camlet counts only AE and KLX bracketing (the variations it gives CamletB's body)"
  "COvCapBracketingType|Camlet: a fixed list, unlisted camera value ignored / CamletB: the camera's list body"
  "COvCapCompressionLevel|Camlet: a JPEG-only list of its own and sibling conditions / CamletB: the camera's list"
  "COvCapContinuousShootingNum|Camlet's subclass hands CamletB's body its shot limit, the remaining shots"
  "COvCapContrastAF|Camlet's live-focus rule (live view at status 1) and first parameter 1 given to CamletB's class"
  "COvCapContrastAFArea|Camlet's area rule (live view at status 1, no spot WB) given to CamletB's class"
  "COvCapDeleteDramImage|Camlet also puts the handle where its device control reads it"
  "COvCapEnableBracketing|different bases: Camlet a plain boolean read from the camera, CamletB a boolean with the camera's flag beside it"
  "COvCapExposureComp|Camlet's compensation is stepless on the stops range, CamletB's ranged"
  "COvCapExposureMode|on the shared mode-list base: Camlet's list is the descriptor's, shortened in live view / CamletB's is shortened by spot WB, with a set through manual and events of its own"
  "COvCapExposureStatus|Camlet's subclass shows 0 outside exposure modes 0 to 3, on CamletB's body"
  "COvCapExternalNewTypeFlashMode|Camlet: a plain camera enumeration / CamletB: a list refreshed by a sibling"
  "COvCapFlexibleProgram|Camlet's is stepless and carries the status-check marker, and the re-read after a notice is the shared body"
  "COvCapFocalLength|Camlet reads the focal length as the lens reports it, in hundredths, without a lens check"
  "COvCapFocusAreaMode|Camlet: the list by the AF mode, the default by a table of scene and effect modes"
  "COvCapImageSize|Camlet: three sizes, nothing read at RAW, Set by its row of sibling conditions / CamletB: the labelled size list"
  "COvCapImagetoneData|Camlet: the 610-byte block in two forms / CamletB: the still and movie blocks"
  "COvCapInternalFlashComp|Camlet: -3 to +1 in thirds, Set by a row of conditions, on CamletB's base"
  "COvCapKLXBracketingType|Camlet: a fixed list / CamletB: the camera's list body"
  "COvCapLensType|Camlet reads the lens status first and its cameras have no flag 0x200, on CamletB's class and map"
  "COvCapLockCamera|Camlet's Set follows its row of sibling conditions (live view off), on CamletB's class"
  "COvCapMFDrive|Camlet's live-focus rule (live view at status 1) given to CamletB's class"
  "COvCapMFDriveStep|Camlet's live-focus rule (live view at status 1, focus mode 4 refused) given to CamletB's class"
  "COvCapMeteringMode|Camlet grants Set by lens, exposure mode, lock, recording and zoom / CamletB refuses it by spot WB, card recording, lock and read-only mode"
  "COvCapMovRecInCardProhibit|Camlet takes only live-view status 1 for running live view, on CamletB's class"
  "COvCapMovRecInCardStatus|Camlet's is derived from live view and the prohibition word, not asked"
  "COvCapMovieScreenSize|Camlet's camera takes no write"
  "COvCapMovieWindNoiseReduction|Camlet: a reported value / CamletB: a gated movie setting"
  "COvCapPreCapture|Camlet's reasons to withdraw the start, and no WB preset sent with it, on CamletB's command"
  "COvCapResetMenuBank|Camlet writes 1 to the menu-bank property / CamletB sends a command"
  "COvCapSensitivity|Camlet: Auto from mode 4 on, the camera's automatic flag, read-only modes, on the shared base of the list with Auto in front and the write"
  "COvCapShootingMode|Camlet: the fixed list {0, 1, 2, 3, 8} / CamletB: the camera's list"
  "COvCapShutterSpeed|different bases: Camlet's list labelled from the text table with Bulb and Time / CamletB's on the labelled exposure-value list"
  "COvCapTerminateCapture|Camlet's is startable only at the long exposure in manual mode, on CamletB's class"
  "COvCapWBBracketingStep|Camlet: a fixed list / CamletB: the camera's list body"
  "COvCapWBMode|Camlet: the fixed list with Measure and Use Photo kept as preset mode 7, HDR drops Measure (the preset-mode read and write are one shared body)"
  "COvCapWBPresetNumber|Camlet: numbers 0 and 1, a write without a current entry refused with kind 3, no rule / CamletB: an unlisted number falls back to 1, the spot WB or a shared rule"
  "COvCapGetLiveViewImage|Camlet's camera sends a block of a fixed 50,304 bytes read straight into the capability and read whole, while 0x823E alone permits it, where CamletB's asks the camera for the block size and also waits for 0x8517"
  "COvCapLiveViewStatus|Camlet's reads the camera's status as it stands (one read, a pushed value taken as it comes, 3 taken as 1, nothing set at Initialize), where CamletB's sets the picture mode at Initialize, reads two properties, reports 4 for on in another state and checks the camera's refusal before a start"
)

# The COvCap classes declared (not only named) in the headers under <root>, split by module: Camlet's
# are those under a curlew/ folder. Sets <prefix>_curlew and <prefix>_plover, each "name=path;...".
function(ov_declared_classes root prefix)
  set(curlew "")
  set(plover "")
  foreach(layer capabilities framework)
    file(GLOB_RECURSE headers RELATIVE ${root} ${root}/${layer}/*.h)
    foreach(header IN LISTS headers)
      file(STRINGS ${root}/${header} lines REGEX "^[ \t]*(class|struct)[ \t]+COvCap[A-Za-z0-9_]+[ \t]*(final)?[ \t]*[:{]")
      foreach(line IN LISTS lines)
        string(REGEX MATCH "COvCap[A-Za-z0-9_]+" name "${line}")
        if(header MATCHES "(^|/)curlew/")
          list(APPEND curlew "${name}=${header}")
        else()
          list(APPEND plover "${name}=${header}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${prefix}_curlew "${curlew}" PARENT_SCOPE)
  set(${prefix}_plover "${plover}" PARENT_SCOPE)
endfunction()

# Answers in <out> the failures of the tree at <root> against the rows <rows> (name|reason ...).
function(ov_check_same_names root rows out)
  ov_declared_classes(${root} found)
  set(listed "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "\\|.*" "" name "${row}")
    list(APPEND listed ${name})
  endforeach()
  set(pairs "")
  set(failures "")
  foreach(entry IN LISTS found_curlew)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" camlet_header "${entry}")
    foreach(other IN LISTS found_plover)
      if(other MATCHES "^${name}=(.*)$")
        list(APPEND pairs ${name})
        if(NOT name IN_LIST listed)
          string(APPEND failures "new same-name pair ${name}: ${camlet_header} and ${CMAKE_MATCH_1}; "
                                 "merge it into one class, or give Camlet's the name of what differs\n")
        endif()
      endif()
    endforeach()
  endforeach()
  foreach(name IN LISTS listed)
    if(NOT name IN_LIST pairs)
      string(APPEND failures "the pair ${name} is gone: delete its row\n")
    endif()
  endforeach()
  set(${out} "${failures}" PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SameNameClasses.cmake: pass -DSOURCE_DIR=<tree>")
endif()

set(all_failures "")

# The check itself, on a small tree: one listed pair, one unlisted, a forward declaration that
# declares nothing.
if(WORK_DIR)
  set(tree ${WORK_DIR}/same_names)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/capabilities/a/A.h "class COvCapKept : public Base {};\nclass COvCapNew final : public Base {\n};\n")
  file(WRITE ${tree}/capabilities/curlew/a/A.h "class COvCapKept final : public ov::COvCapKept {};\nclass COvCapNew final : Base {};\nclass COvCapAlone;\n")
  file(WRITE ${tree}/framework/b/B.h "class COvCapAlone {};\n")
  ov_check_same_names(${tree} "COvCapKept|a reason;COvCapGone|a reason" failures)
  foreach(expected "new same-name pair COvCapNew" "the pair COvCapGone is gone")
    string(FIND "${failures}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND all_failures "self check: expected \"${expected}\", got:\n${failures}\n")
    endif()
  endforeach()
  foreach(unexpected "COvCapKept" "COvCapAlone")
    string(FIND "${failures}" "pair ${unexpected}" at)
    if(NOT at EQUAL -1)
      string(APPEND all_failures "self check: ${unexpected} reported:\n${failures}\n")
    endif()
  endforeach()
endif()

ov_check_same_names(${SOURCE_DIR} "${kept_pairs}" failures)
string(APPEND all_failures "${failures}")

if(all_failures)
  message(FATAL_ERROR "Same-name capability classes:\n${all_failures}")
endif()
list(LENGTH kept_pairs kept)
message(STATUS "same-name capability classes: ${kept} pairs, each with its reason")
