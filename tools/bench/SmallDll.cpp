// bench_small.dll: a DLL with nothing but its loader entry, built as the modules are, so memory_bench
// can show what the platform's loader itself keeps of a load and unload.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
