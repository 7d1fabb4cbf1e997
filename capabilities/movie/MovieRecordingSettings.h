#pragma once
// The movie recording settings with behaviour of their own (destination and release button are
// generic rows):
// - COvCapMovieImageQuality (0x8331) and COvCapMovieWindNoiseReduction (0x8420): a get reads the
//   camera and takes its set permission with the value; the image quality is also refused during
//   card recording, spot white balance and at the screen sizes its model cannot record in quality.
// - COvCapMovieRecFrameCount (0x8350): read only; 50 or 40 before the first read, by the model.
// - COvCapMovieRecMicrophoneValue (0x8332): the microphone level 1 to 20, settable only while the
//   microphone setting is 5 (manual).
// - COvCapMovieRecordingZone (0x8450).
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// A value whose Set follows the camera's permission of each read; a get and a camera report re-read
// it and report what changed.
class COvCapGatedMovieSetting : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

protected:
    // What a class reports: its event for an operations change found by a get, and whether a
    // report of the camera tells the observers of a new value.
    struct Reports {
        u32 getOperationsEvent;
        bool pushNotifies;
    };
    COvCapGatedMovieSetting(const PropertyClassDescriptor& descriptor, Reports reports)
        : COvPropertyCap(descriptor), reports_(reports) {}

    // Whether Set is permitted now (the camera's permission included).
    virtual bool Settable() = 0;
    // Grants Set by Settable; answers whether the operations changed.
    bool Regate();
    bool TakePushed(i32 value) override;

private:
    Reports reports_;
};

class COvCapMovieImageQuality final : public COvCapGatedMovieSetting {
public:
    explicit COvCapMovieImageQuality(const PropertyClassDescriptor& descriptor);
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    bool Settable() override;
};

class COvCapMovieWindNoiseReduction final : public COvCapGatedMovieSetting {
public:
    explicit COvCapMovieWindNoiseReduction(const PropertyClassDescriptor& descriptor);

protected:
    bool FirstEvaluation() override;
    bool Settable() override { return SettableFlag() == 1; }
};

class COvCapMovieRecFrameCount final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMovieRecFrameCount(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

protected:
    bool FirstEvaluation() override;
};

class COvCapMovieRecMicrophoneValue final : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapMovieRecMicrophoneValue(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapMovieRecordingZone final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMovieRecordingZone(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov
