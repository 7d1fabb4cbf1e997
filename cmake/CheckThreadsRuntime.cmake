# The DLLs we ship keep nothing per thread in the threads runtime linked into them: it records every
# thread that meets one of its waits, once flags or thread-local variables and frees the record only
# when the thread ends, so a DLL unloaded while the host's thread lives leaves a thread handle, an event
# and a TLS slot behind on every load. Their code uses the Win32 wrappers of os/ instead. Run as a test:
# cmake -DNM=<nm> -DFILES=<dll,...> -P CheckThreadsRuntime.cmake; fails naming each DLL and what it holds.
# (The exception runtime's own thread-local record stays: it is made only when an exception is thrown.)
cmake_minimum_required(VERSION 3.20)

# Symbol patterns of what pulls the records in, with what puts them there.
set(OV_FORBIDDEN
  "get_static_mutex|the C++ runtime's guard of function-local statics (os/StaticGuard.cpp must be linked)"
  " nanosleep$|std::this_thread::sleep_for (os::Pause)"
  "_ZNSt6thread|std::thread (os::Thread)"
  "__once_proxy|std::call_once (a function-local static)"
  "condition_variable|std::condition_variable (os/ events)")
# The one thread-local variable allowed: the exception runtime's.
set(OV_ALLOWED_THREAD_LOCAL "__emutls_v._ZZN12_GLOBAL__N_110get_globalEvE6global")

if(NOT NM OR NOT FILES)
  message(FATAL_ERROR "CheckThreadsRuntime.cmake: pass -DNM=<nm> -DFILES=<dll,...>")
endif()
string(REPLACE "," ";" FILES "${FILES}")

set(problems "")
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${NM} ${file} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND problems "  ${file}: ${NM} failed\n")
    continue()
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(rule IN LISTS OV_FORBIDDEN)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 pattern)
    list(GET parts 1 what)
    foreach(line IN LISTS lines)
      if(line MATCHES "${pattern}")
        string(APPEND problems "  ${file}: ${what}\n")
        break()
      endif()
    endforeach()
  endforeach()
  foreach(line IN LISTS lines)
    if(line MATCHES "__emutls_v\\.([^ ]+)$" AND NOT line MATCHES "${OV_ALLOWED_THREAD_LOCAL}$")
      string(APPEND problems "  ${file}: a thread_local variable (${CMAKE_MATCH_1})\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "CheckThreadsRuntime.cmake: what keeps a record per thread in the threads runtime:\n${problems}")
endif()
