# Helpers shared by every folder.

# ov_link_static(target): static runtime for an executable or DLL, with our guard of function-local
# statics in place of the runtime's (os/StaticGuard.cpp says why).
function(ov_link_static target)
  target_link_options(${target} PRIVATE ${OV_STATIC_LINK})
  target_link_libraries(${target} PRIVATE ov_os_static_guard)
endfunction()

# ov_add_test(name SOURCES a.cpp ... [LIBS lib ...] [DEPENDS target ...] [CASES case ...])
# One GoogleTest executable = one ctest entry, run under Wine through the cross-compiling emulator; with
# CASES, one entry per case instead, name_case, running the parameter cases named */case (long tests that
# ctest may then run side by side); the returned names in ${name}_TESTS.
function(ov_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS;CASES" ${ARGN})
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:ov_test_crash_report>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  ov_link_static(${name})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(tests)
  if(T_CASES)
    foreach(case ${T_CASES})
      add_test(NAME ${name}_${case} COMMAND ${name} --gtest_filter=*/${case} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
      list(APPEND tests ${name}_${case})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES ENVIRONMENT "OV_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  set(${name}_TESTS ${tests} PARENT_SCOPE)
endfunction()
