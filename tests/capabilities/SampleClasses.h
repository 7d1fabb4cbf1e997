// Property classes for the skeleton's tests, one or two per family, each modelled on a class of the
// module (ids, slots, siblings and rules as that class has them). Built from these descriptors by
// the generic bodies, under class ids of their own so that they do not depend on the module's table.
#pragma once

#include "PropertyFixture.h"
#include "capabilities/exposure/StopsRange.h"

namespace ov::proptest {

// Test class ids (created through LinkedClassRows).
constexpr u32 kSampleSaveMedia = 0x7300001;        // unsigned, recording rule, store-and-notify
constexpr u32 kSampleShootingSpeed = 0x7300002;    // packed string, fixed list, recording rule
constexpr u32 kSampleFocusMode = 0x7300003;        // enumeration from the camera, re-read, event 4
constexpr u32 kSampleExpBase = 0x7300004;          // range, recording rule, tune refresh
constexpr u32 kSampleEnableComment = 0x7300005;    // boolean, recording rule, boolean refresh
constexpr u32 kSampleResetCustom = 0x7300006;      // command, reset rule
constexpr u32 kSampleBracketingOrder = 0x7300007;  // packed string with mode watcher, recording-and-mode
constexpr u32 kSampleFlashSync = 0x7300008;        // packed string, accept-if-listed
constexpr u32 kSampleRemainCount = 0x7300009;      // unsigned, no Set, refusing write, re-read
constexpr u32 kSampleUserComment = 0x730000A;      // text
constexpr u32 kSampleTestFlash = 0x730000B;        // record class: generic data, observer, recording rule
constexpr u32 kSampleClampedStops = 0x730000C;     // stops range that clamps its reads (the program shift)
constexpr u32 kSampleStops = 0x730000D;            // stops range that takes its reads as they are

// Their capability ids and device positions.
constexpr u32 kCapSaveMedia = 0x8305;
constexpr u32 kCapShootingSpeed = 0x813D;
constexpr u32 kCapFocusMode = 0x8509;
constexpr u32 kCapExpBase = 0x81D4;
constexpr u32 kCapEnableComment = 0x8176;
constexpr u32 kCapResetCustom = 0x816A;
constexpr u32 kCapBracketingOrder = 0x8126;
constexpr u32 kCapFlashSync = 0x81A5;
constexpr u32 kCapRemainCount = 0x8295;
constexpr u32 kCapUserComment = 0x8175;
constexpr u32 kCapTestFlash = 0x84DA;
constexpr u32 kCapStops = 0x8114;

// The samples' facade positions, answered by the test's fake device control.
constexpr WrapperPosition Position(u16 position) { return static_cast<WrapperPosition>(position); }
constexpr u16 kGetSaveMedia = 222, kSetSaveMedia = 223;
constexpr u16 kGetShootingSpeed = 156, kSetShootingSpeed = 157;
constexpr u16 kGetFocusMode = 300, kSetFocusMode = 301;
constexpr u16 kGetExpBase = 170, kSetExpBase = 171;
constexpr u16 kGetEnableComment = 117, kSetEnableComment = 118;
constexpr u16 kGetBracketingOrder = 190, kSetBracketingOrder = 191;
constexpr u16 kGetFlashSync = 200, kSetFlashSync = 201;
constexpr u16 kGetRemainCount = 210;
constexpr u16 kGetUserComment = 140, kSetUserComment = 141;
constexpr u16 kGetStops = 176, kSetStops = 177;

// The exposure stops range of both modules, -5 to +5 stops in thirds; its steps per stop open to the tests.
template <bool kClampsReads>
class SampleStopsRange final : public COvCapStopsRange {
public:
    explicit SampleStopsRange(const PropertyClassDescriptor& descriptor) : COvCapStopsRange(descriptor, kClampsReads) {}
    using COvCapStopsRange::SetStepsPerStop;
};

extern const PropertyClassDescriptor kSaveMediaClass;
extern const PropertyClassDescriptor kFocusModeClass;

}  // namespace ov::proptest
