#pragma once
// The simulator library with every control, shared with the other tests that drive the simulated camera.
#include "tests/support/SimLibrary.h"

using ov::testsupport::SimLibrary;
