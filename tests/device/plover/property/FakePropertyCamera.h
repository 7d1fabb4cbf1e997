#pragma once
// A camera behind the property session seam. Either it answers every read with one scripted answer,
// or it keeps a value for every property of the table and describes each from its PTP type: ranges
// for the properties the module reads as ranges, enumerations (of the value list's codes, or of the
// current value alone) for the rest.
#include "device/plover/property/PropertySession.h"
#include "device/property/PtpDataType.h"
#include <map>
#include <optional>
#include <vector>

namespace ov::device::test {

class FakePropertyCamera : public PropertySession {
public:
    struct Transaction {
        std::uint16_t operation;
        std::uint32_t parameter;
        std::size_t bufferSize;
        std::vector<std::uint8_t> sent;
    };

    // Generic mode: every property of the table, at the first value of its list (or zero).
    void DescribeAllProperties();

    // Scripted mode: every read gets `answer` (cut to the caller's buffer).
    std::optional<std::vector<std::uint8_t>> script;
    // Answered instead of running a transaction, when not 0.
    DeviceControlResult failWith = 0;

    std::vector<Transaction> log;
    std::vector<std::uint16_t> cached;
    bool propertyFlag = false;
    bool saveMedia = false;
    std::int32_t modelFlags = 1;

    // The camera's bytes of a property's current value.
    std::vector<std::uint8_t>& Current(std::uint16_t code) { return props_[code].current; }

    DeviceControlResult Transact(std::uint16_t operation, std::uint32_t parameter, std::span<std::uint8_t> data,
                                 std::uint32_t& transferred) override;
    std::int32_t ModelFlags() const override { return modelFlags; }
    bool PropertyFlag() const override { return propertyFlag; }
    void SetPropertyFlag(bool on) override { propertyFlag = on; }
    void SetSaveMediaFlag(std::int32_t value) override { saveMedia = value == 2; }
    void CachePropertyDesc(const PropertyDescription& desc) override { cached.push_back(desc.index); }

    static constexpr DeviceControlResult kGeneralError = 0x02002002;  // a refusal as the camera words it

private:
    struct Prop {
        std::uint16_t index = 0;
        PtpType type = PtpType::kNone;
        std::vector<std::uint8_t> current;
    };
    std::vector<std::uint8_t> Describe(std::uint16_t code, const Prop& p) const;
    DeviceControlResult Answer(const std::vector<std::uint8_t>& bytes, std::span<std::uint8_t> data,
                               std::uint32_t& transferred) const;

    std::map<std::uint16_t, Prop> props_;
};

}  // namespace ov::device::test
