// An object with fake capabilities made through the fake class table, for the queue tests.
#pragma once

#include <gtest/gtest.h>

#include "FakeObjects.h"

namespace ov::fake {

// Gives each queue test one object with a counted reference and capabilities whose makers MakeCaps
// puts into the fake class table. CreateAll then runs those makers, which leave borrowed pointers
// in caps and eventCap for the tests to steer; Execute and Mark feed the object's queue, and
// Completed reads back what the recorder saw.
constexpr u32 kFakeCapClassBase = 0x9000;
constexpr u32 kEventCapClass = 0x9003;

class QueueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        object = new FakeObject();
        object->AddRef();
    }
    void TearDown() override {
        if (object != nullptr) {
            object->Terminate();
            object->Release();
        }
        g_completions.clear();
    }

    // Capabilities `ids` (FakeCap) and, when asked, capability 3 (FakeEventCap), created and
    // initialised through the object's capability manager.
    void MakeCaps(std::vector<u32> capIds, bool withEventProc = false) {
        // The key is the base plus the id, so id 40 is class 0x9028, and the manager's list pairs
        // that class with the id. The maker captures this, so it must not run after the fixture is
        // gone.
        for (u32 id : capIds) {
            g_classes[kFakeCapClassBase + id] = [this, id]() -> IOvUnknown* {
                auto* cap = new FakeCap(id);
                caps[id] = cap;
                return static_cast<IOvCapability*>(cap);
            };
            object->caps.list.push_back({kFakeCapClassBase + id, id});
        }
        if (withEventProc) {
            g_classes[kEventCapClass] = [this]() -> IOvUnknown* {
                eventCap = new FakeEventCap();
                return static_cast<IOvCapability*>(eventCap);
            };
            object->caps.list.push_back({kEventCapClass, 3});
        }
        ASSERT_TRUE(object->caps.CreateAll());
    }

    // Without a completion the queue gets a null procedure and the call waits for the task to end.
    bool Execute(u32 capId, u64 hostRef, bool* done, bool withCompletion = true, u32 command = 7) {
        return object->queue.Execute(nullptr, command, capId, 6, 0x1234, withCompletion ? RecordCompletion : nullptr,
                                     hostRef, done);
    }
    bool Mark(u64 hostRef) { return object->queue.Mark(nullptr, 10, 0, 0, 0, RecordCompletion, hostRef); }

    std::vector<std::pair<u64, i32>> Completed() const {
        std::vector<std::pair<u64, i32>> out;
        for (const Completion& c : g_completions) out.emplace_back(c.hostReference, c.result);
        return out;
    }

    Scope scope;
    FakeObject* object = nullptr;
    std::map<u32, FakeCap*> caps;
    FakeEventCap* eventCap = nullptr;
};

}  // namespace ov::fake
