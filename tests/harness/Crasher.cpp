// Writes through a null pointer in a thread of its own, as a faulty module would.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

DWORD WINAPI WriteThroughNull(void*) {
    *static_cast<volatile int*>(nullptr) = 1;
    return 0;
}

TEST(Crasher, FaultsInAThread) {
    HANDLE thread = CreateThread(nullptr, 0, &WriteThroughNull, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

}  // namespace
