// The C++ runtime's reserve for exceptions thrown while memory runs out (about 73 KiB, taken from the
// heap as the runtime starts in each binary that holds it) given back as the binary ends. The runtime
// never frees it itself, so a DLL loaded and unloaded again and again kept one more reserve each time.
// Linked as an object into every binary (ov_link_static), beside the guard of function-local statics.
namespace __gnu_cxx {
// The runtime's own release of what it keeps for good (made for leak checkers); declared by no header.
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

struct RuntimeReserve {
    // Nothing may throw after this: an exception the heap has no memory for is placed in the reserve,
    // freed here. A static destroyed after this one (made before it) must not throw.
    ~RuntimeReserve() { __gnu_cxx::__freeres(); }
} g_runtimeReserve;

}  // namespace
