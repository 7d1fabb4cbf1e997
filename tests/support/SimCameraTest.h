#pragma once
// Device-level tests on the simulated camera: plugged in for the system for the whole suite; for each test
// the transport loaded (kept loaded, so the layer's own load and unload leave the cameras in place), reset
// and one camera added.
#include <gtest/gtest.h>

#include "tests/support/PluggedCamera.h"
#include "tests/support/SimLibrary.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::testsupport {

class SimCameraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Plugged().PlugIn()); }
    static void TearDownTestSuite() { Plugged().Pull(); }

    void SetUp() override {
        ASSERT_TRUE(sim.Load());
        ASSERT_TRUE(sim.OvSimReset());
        camera = sim.OvSimAddCamera(nullptr);
        ASSERT_NE(camera, 0u);
    }

    // The operation codes of the host's transactions from the given one on.
    std::vector<std::uint16_t> CodesFrom(std::size_t from) {
        std::vector<std::uint16_t> out;
        const auto log = sim.Transactions();
        for (std::size_t i = from; i < log.size(); ++i) out.push_back(log[i].operation);
        return out;
    }

    SimLibrary sim;
    std::uint32_t camera = 0;

private:
    static PluggedCamera& Plugged() {
        static PluggedCamera plugged;
        return plugged;
    }
};

}  // namespace ov::testsupport
