// The wrapper body both modules share, on steps that write down what it asked for and when.
#include <gtest/gtest.h>

#include <string>

#include "devicecontrol/wrappers/WrapperBody.h"

namespace ov::test {
namespace {

// Stands in for the steps that RunWrapperSteps calls. Each flag scripts one step's answer, and
// each step adds a word to the log, so a single string shows which steps ran, in which order, and
// whether the lock was held.
struct RecordingSteps {
    bool checks = true, converts = true, calls = true, setBack = true, reads = true;
    std::string log;
    bool locked = false;

    // Scope guard for the lock flag. It cannot be copied, since a second copy would clear the flag
    // while the first still holds it.
    struct Held {
        explicit Held(RecordingSteps& s) : steps(s) { steps.locked = true; }
        ~Held() { steps.locked = false; }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        RecordingSteps& steps;
    };

    // The comma operator writes the log entry first and then returns the scripted answer.
    bool Check() { return log += "check ", checks; }
    bool ToDevice() { return log += "to-device ", converts; }
    // Works without a copy or move constructor because the returned temporary is built directly in
    // the caller's object.
    Held Hold() { return Held(*this); }
    bool Call(std::int32_t mode) {
        log += locked ? "call" + std::to_string(mode) + "-locked " : "call" + std::to_string(mode) + " ";
        return calls;
    }
    void FetchDeviceError() { log += locked ? "fetch-locked " : "fetch "; }
    // A failed call stays failed here, whatever the conversion back answers.
    bool AfterSet(bool ok) { return log += ok ? "back-ok " : "back-failed ", setBack && ok; }
    bool AfterGet() { return log += "read ", reads; }
    bool Fail(int) { return log += "kind3 ", false; }
};

TEST(WrapperBody, RunsTheStepsInOrderWithTheLockAroundTheCallAndItsError) {
    struct Case {
        const char* what;
        WrapperDirection direction;
        bool checks, converts, calls, reads;
        bool answer;
        const char* log;
    };
    // With no device the log ends at the check, without kind3, so the check itself has to report
    // its error. After a failed set call the error is fetched under the lock, and the conversion
    // back still runs.
    const Case cases[] = {
        {"get", WrapperDirection::Get, true, true, true, true, true, "check call0-locked read "},
        {"get, device fails", WrapperDirection::Get, true, true, false, true, false, "check call0-locked fetch-locked "},
        {"get, read fields fail", WrapperDirection::Get, true, true, true, false, false, "check call0-locked read kind3 "},
        {"no device", WrapperDirection::Get, false, true, true, true, false, "check "},
        {"set", WrapperDirection::Set, true, true, true, true, true, "check to-device call1-locked back-ok "},
        {"set, device fails", WrapperDirection::Set, true, true, false, true, false,
         "check to-device call1-locked fetch-locked back-failed "},
        {"set, no camera value", WrapperDirection::Set, true, false, true, true, false, "check to-device kind3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSteps steps;
        steps.checks = c.checks;
        steps.converts = c.converts;
        steps.calls = c.calls;
        steps.reads = c.reads;
        EXPECT_EQ(RunWrapperSteps(steps, c.direction), c.answer);
        EXPECT_EQ(steps.log, c.log);
        // The guard must be gone on every path, including those that return early.
        EXPECT_FALSE(steps.locked);
    }
}

}  // namespace
}  // namespace ov::test
