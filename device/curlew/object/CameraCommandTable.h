// clang-format off
// (data tables: one row per line)
#pragma once
// The device object's camera commands in interface order: X(name, sub-code, p1, p2), each parameter
// taken from the caller's record (P1, P2, Handle: its object handle) or fixed (Zero, One).
#define OV_CAMLET_CAMERA_COMMANDS(X) \
    X(Capture, 0, P1, P2) \
    X(AFCapture, 1, P1, P2) \
    X(TerminateCapture, 12, P1, P2) \
    X(PreCapture, 2, Zero, Zero) \
    X(ContrastAF, 3, P1, P2) \
    X(LockCamera, 5, One, Zero) \
    X(UnlockCamera, 5, Zero, Zero) \
    X(CaptureDustImage, 6, P1, P2) \
    X(DeleteDramImage, 7, Handle, P2) \
    X(StartLiveView, 8, Zero, Zero) \
    X(EndLiveView, 8, One, Zero) \
    X(MFDrive, 4, P1, P2) \
    X(ChangeContrastAFArea, 9, P1, P2) \
    X(DeleteCustomImagetone, 10, P1, Zero) \
    X(StartMovieRecInCard, 11, Zero, Zero) \
    X(EndMovieRecInCard, 11, One, Zero)
