# Helpers shared by every folder.

# ov_link_static(target): static runtime for an executable or DLL, with our guard of function-local
# statics in place of the runtime's (os/StaticGuard.cpp says why).
function(ov_link_static target)
  target_link_options(${target} PRIVATE ${OV_STATIC_LINK})
  target_link_libraries(${target} PRIVATE ov_os_static_guard)
endfunction()

# ov_add_test(name SOURCES a.cpp ... [LIBS lib ...] [DEPENDS target ...])
# One GoogleTest executable = one ctest entry, run under Wine through the cross-compiling emulator.
function(ov_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:ov_test_crash_report>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  ov_link_static(${name})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "OV_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
