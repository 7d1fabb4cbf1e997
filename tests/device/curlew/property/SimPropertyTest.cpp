// Every row against the simulated second family: each body's answer for the row's property, as the
// property command would read it, decodes; a settable row's value goes back as the bytes the camera
// reads as the value it sent; and the bodies give each code the type the table gives it.
#include "device/curlew/property/PropertyAccessSteps.h"
#include "device/curlew/property/PropertyCodec.h"
#include "device/curlew/property/PropertyCodecTable.h"
#include "device/curlew/property/PropertyTable.h"
#include "sim/model/CameraModel.h"
#include "sim/model/Identity.h"
#include "sim/ptp/PtpDatasets.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

using namespace ov;
using namespace ov::curlew;

namespace {

std::vector<std::uint8_t> Answer(const sim::PropertySpec& spec, std::uint16_t index) {
    std::vector<std::uint8_t> bytes;
    if (ReadsDescriptor(index)) {
        sim::PropDescData d;
        d.code = spec.code;
        d.dataType = spec.dataType;
        d.getSet = spec.settable ? 1 : 0;
        d.factoryDefault = spec.factoryDefault;
        d.current = spec.initial;
        d.form = spec.form;
        d.minimum = spec.minimum, d.maximum = spec.maximum, d.step = spec.step;
        d.values = spec.values;
        bytes = sim::EncodePropDesc(d);
    } else {
        EXPECT_TRUE(sim::EncodePropValue(spec.dataType, spec.initial, bytes));
    }
    bytes.resize(std::min(bytes.size(), PlanPropertyRead(index).bufferSize));
    return bytes;
}

}  // namespace

TEST(CamletPropertySim, EveryRowReadsAndWritesWhatTheBodiesSend) {
    for (const sim::ModelIdentity& body : sim::kCurlewModels) {
        SCOPED_TRACE(body.key);
        const sim::CameraModel* model = sim::FindCameraModel(body.key);
        ASSERT_NE(model, nullptr);
        for (std::uint16_t index = 0; index < kPropertyCount; ++index) {
            if (index == prop::kRawJpegTransferStatus) continue;  // a session flag
            SCOPED_TRACE(index);
            const sim::PropertySpec* spec = model->FindProperty(kPropertyTable[index].code);
            ASSERT_NE(spec, nullptr);
            if (!(index == prop::kLensType && spec->dataType == ptp::type::kUInt64)) {
                EXPECT_EQ(spec->dataType, static_cast<std::uint16_t>(GetPropertyDataType(index)));
            }

            PropertyPart part;
            std::memset(&part, 0, sizeof part);
            part.index = index;
            FillFromTable(part);
            ASSERT_TRUE(ParsePropertyDesc(Answer(*spec, index), part, 1));
            if (!kPropertyTable[index].settable) continue;

            std::uint8_t out[1024];
            const std::size_t n = EncodePropertyValue(part, out, 1);
            ASSERT_GT(n, 0u);
            sim::PropValue written;
            ASSERT_TRUE(sim::DecodePropValue(spec->dataType, out, n, written));
            EXPECT_EQ(written, spec->initial);
        }
    }
}
