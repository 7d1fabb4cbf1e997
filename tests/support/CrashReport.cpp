// Linked into every test program: an exception nobody handles (in any thread) is reported on stderr
// with its code, the faulting module and offset, the running test and a short stack, and the program
// ends at once with the exception code. Without it a crash under Wine ends with no line at all, or
// waits for the system's crash debugger.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

void Write(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n <= 0) return;
    DWORD written = 0;
    // Straight to the handle: the C runtime's own locks may be held by the thread that crashed.
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line,
              static_cast<DWORD>(n < static_cast<int>(sizeof line) ? n : sizeof line - 1), &written, nullptr);
}

// "name.dll+0x1234" for an address inside a loaded module, the bare address otherwise.
void WriteWhere(const char* prefix, DWORD64 address) {
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(address), &module) &&
        GetModuleFileNameA(module, path, MAX_PATH)) {
        const char* name = path;
        for (const char* p = path; *p; ++p)
            if (*p == '\\' || *p == '/') name = p + 1;
        Write("%s%s+0x%llx\n", prefix, name,
              static_cast<unsigned long long>(address - reinterpret_cast<DWORD64>(module)));
    } else {
        Write("%s0x%llx\n", prefix, static_cast<unsigned long long>(address));
    }
}

// The eight bytes at the address can be read (committed, readable memory).
bool Readable(DWORD64 address) {
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) || region.State != MEM_COMMIT)
        return false;
    if (region.Protect & (PAGE_NOACCESS | PAGE_GUARD)) return false;
    return address + 8 <= reinterpret_cast<DWORD64>(region.BaseAddress) + region.RegionSize;
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    Write("\n*** crash: exception 0x%08lx in thread %lu", static_cast<unsigned long>(record->ExceptionCode),
          GetCurrentThreadId());
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
        Write(" (%s 0x%llx)", record->ExceptionInformation[0] == 1 ? "write to" : "read of",
              static_cast<unsigned long long>(record->ExceptionInformation[1]));
    Write("\n");
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
        Write("*** during %s.%s\n", test->test_suite_name(), test->name());
    WriteWhere("*** at ", reinterpret_cast<DWORD64>(record->ExceptionAddress));

    // The crashed thread's stack, from its own context.
    CONTEXT context = *info->ContextRecord;
    for (int frame = 0; frame < 24 && context.Rip; ++frame) {
        if (!Readable(context.Rsp)) break;  // a broken stack: no guessing
        DWORD64 base = 0;
        RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(context.Rip, &base, nullptr);
        if (!function) {
            // A leaf function: its return address is on top of the stack.
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
        } else {
            void* handlerData = nullptr;
            DWORD64 establisher = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &establisher,
                             nullptr);
        }
        if (context.Rip) WriteWhere("***   from ", context.Rip);
    }
    // Ends here, with the exception code as the exit code, instead of starting the crash debugger.
    TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

const bool kInstalled = [] {
    SetUnhandledExceptionFilter(&ReportCrash);
    // Never a dialog box that nobody can answer.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    return true;
}();

}  // namespace
