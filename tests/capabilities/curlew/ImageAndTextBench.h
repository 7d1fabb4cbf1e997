// The bench of Camlet's image, camera, movie and text settings on the scripted device control: fakes
// for every sibling these classes bind (not for a class the test makes itself), and what the camera
// was sent.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "CamletPropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {

using Events = std::vector<std::pair<u32, u32>>;

class ImageAndTextBench : public CamletScriptedTest {
protected:
    // Camlet's classes of these ids with their siblings, which start with the values given.
    void Create(std::initializer_list<u32> capabilityIds, const std::map<u32, i32>& siblings = {}) {
        bench_.reset();
        g_siblingStartValues = siblings;
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        auto made = [&](u32 id) { return std::find(capabilityIds.begin(), capabilityIds.end(), id) != capabilityIds.end(); };
        for (u32 id : {kOvCapId_CompressionLevel, kOvCapId_ExposureMode, kOvCapId_EffectMode, kOvCapId_LiveViewStatus,
                       kOvCapId_MovRecInCardStatus, kOvCapId_CameraInclinationMode, kOvCapId_CurrentItemID}) {
            if (!made(id)) bench_->WithSiblings({id});
        }
        if (!made(kOvCapId_InfoDisplayErrStatus)) bench_->WithBooleanSibling(kOvCapId_InfoDisplayErrStatus);
        for (u32 id : capabilityIds) WithCamletClass(*bench_, id);
        ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    }

    void Sibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }
    // The records the camera was sent through that position.
    std::vector<ov::DeviceValueRecord> Written(u16 position) {
        std::vector<ov::DeviceValueRecord> written;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == position) written.push_back(call.record);
        }
        return written;
    }
};

}  // namespace ov::curlew::proptest
