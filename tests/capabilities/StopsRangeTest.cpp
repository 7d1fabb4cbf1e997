// The exposure stops range that both modules build their program shift and compensations on, on sample
// classes of -5 to +5 stops: its steps reach both limits at either interval and no further, and a read
// beyond either limit becomes that limit (with the limit's sixths) in a class that clamps its reads,
// while one that does not takes the camera's sixths as they are.
#include <gtest/gtest.h>

#include <vector>

#include "SampleClasses.h"
#include "ScriptedCamera.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

class StopsRangeTest : public ScriptedBenchTest {
protected:
    template <bool kClampsReads>
    SampleStopsRange<kClampsReads>* Made(u32 classId) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().With(classId, kCapStops);
        EXPECT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
        return bench_->As<SampleStopsRange<kClampsReads>>(kCapStops);
    }
};

TEST_F(StopsRangeTest, TheStepsReachBothLimitsAtEitherIntervalAndNoFurther) {
    std::vector<i32> written;
    control_->On(kSetStops, [&written](testsupport::DeviceCall& call) {
        written.push_back(call.liveRecord->value.current);
        return true;
    });
    SampleStopsRange<true>* stops = Made<true>(kSampleClampedStops);
    ASSERT_NE(nullptr, stops);
    for (u32 perStop : {3u, 2u}) {
        SCOPED_TRACE(perStop);
        stops->SetStepsPerStop(perStop);
        const u32 last = 10 * perStop;
        EXPECT_EQ(last + 1, stops->StepCount());
        written.clear();
        EXPECT_EQ(kOvStep_Done, Operate(Cap(kCapStops), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, last));
        EXPECT_DOUBLE_EQ(5.0, stops->Current());
        EXPECT_EQ(kOvStep_Done, Operate(Cap(kCapStops), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
        EXPECT_DOUBLE_EQ(-5.0, stops->Current());
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(kCapStops), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, last + 1));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kCapStops)));
        EXPECT_EQ((std::vector<i32>{30, -30}), written);
    }
}

TEST_F(StopsRangeTest, AReadBeyondEitherLimitBecomesThatLimitWhereTheClassClamps) {
    i32 camera = 0;
    control_->Answer(kGetStops, [&camera](DeviceValueRecord& r) { r.value.current = camera; });
    struct Case {
        i32 camera;
        double stops;  // as a clamping class reads it
        i32 sixths;
        u32 stepIndex;
    };
    const Case cases[] = {
        {-600, -5.0, -30, 0}, {-31, -5.0, -30, 0}, {-30, -5.0, -30, 0}, {-28, -28 / 6.0, -28, 1},
        {28, 28 / 6.0, 28, 29}, {30, 5.0, 30, 30},  {31, 5.0, 30, 30},   {600, 5.0, 30, 30},
    };
    SampleStopsRange<true>* clamping = Made<true>(kSampleClampedStops);
    ASSERT_NE(nullptr, clamping);
    for (const Case& c : cases) {
        camera = c.camera;
        TARNRangeRecord record{};
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kCapStops), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)));
        EXPECT_NEAR(c.stops, clamping->Current(), 1e-12) << c.camera;
        EXPECT_EQ(c.sixths, clamping->DeviceSixths()) << c.camera;
        EXPECT_EQ(c.stepIndex, record.stepIndex) << c.camera;
    }
    SampleStopsRange<false>* taking = Made<false>(kSampleStops);
    ASSERT_NE(nullptr, taking);
    for (const Case& c : cases) {
        camera = c.camera;
        TARNRangeRecord record{};
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kCapStops), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)));
        EXPECT_NEAR(SixthsToStops(c.camera), taking->Current(), 1e-12) << c.camera;
        EXPECT_EQ(c.camera, taking->DeviceSixths()) << c.camera;
    }
}

}  // namespace
}  // namespace ov::proptest
