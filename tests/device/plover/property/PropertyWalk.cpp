/*
 * Walks the live property table and, for each entry, reads the property, writes a suitable value
 * and reads it back, gathering every mismatch as text instead of stopping at the first. The access
 * function is passed in, so the same walk can run over different routes to a camera; the short
 * overload uses the direct one. A transaction counter, compared before and after a write, shows
 * whether a read-only property reached the camera. A problem that makes the later steps pointless
 * ends the work on that property only.
 */
#include "PropertyWalk.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyTable.h"
#include <cstring>
#include <sstream>

namespace ov::device::test {

namespace {

// Forwards to the camera and counts the transactions.
class CountingSession : public PropertySession {
public:
    explicit CountingSession(PropertySession& inner) : inner_(inner) {}
    DeviceControlResult Transact(std::uint16_t op, std::uint32_t param, std::span<std::uint8_t> data,
                                 std::uint32_t& transferred) override {
        // Counted before forwarding, so a transaction that fails is included too.
        ++count;
        return inner_.Transact(op, param, data, transferred);
    }
    std::int32_t ModelFlags() const override { return inner_.ModelFlags(); }
    bool PropertyFlag() const override { return inner_.PropertyFlag(); }
    void SetPropertyFlag(bool on) override { inner_.SetPropertyFlag(on); }
    void SetSaveMediaFlag(std::int32_t v) override { inner_.SetSaveMediaFlag(v); }
    void CachePropertyDesc(const PropertyDescription& d) override { inner_.CachePropertyDesc(d); }
    int count = 0;

private:
    // Borrowed, not owned: the wrapped session has to outlive this object.
    PropertySession& inner_;
};

PropertyRequestRecord Request(std::uint16_t index, std::int32_t mode) {
    PropertyRequestRecord r;
    // Zeroing gives each request a clean record, so a value seen after a read was not left over
    // from an earlier request.
    std::memset(&r, 0, sizeof r);
    r.session = kOvDevCtrlSessionHandle;
    r.mode = mode;
    r.property.index = index;
    return r;
}

// A module value the property accepts: the last list entry within its limits, else its maximum
// (1 where the table gives none).
std::int32_t ValueToWrite(const PropertyEntry& e) {
    // Exposure compensation is given in sixths of a stop and not each number is valid. 8 is a
    // whole number of thirds and encodes as 1333.
    if (e.index == prop::kExposureBiasCompensation || e.index == prop::kMovieExposureComp) return 8;
    if (const ValueListRecord* list = AllowedValues().Find(e.index)) {
        // Searches from the end, and applies the limits only to properties of the plain value
        // form. Index 40 shows why they matter: its built-in maximum is 12, although its list also
        // has a number 13.
        for (auto it = list->entries.rbegin(); it != list->entries.rend(); ++it)
            if (e.form != kFormValue || (it->moduleValue >= e.minimum && it->moduleValue <= e.maximum))
                return it->moduleValue;
    }
    return e.maximum != 0 ? e.maximum : 1;
}

}  // namespace

std::vector<std::string> WalkAllProperties(PropertySession& camera) {
    CountingSession session(camera);
    // The counter is handed over as a function, because the walk needs its current state at
    // several moments.
    return WalkAllProperties([&](PropertyRequestRecord& r) { return AccessDeviceProperty(r, &session); },
                             [&] { return static_cast<std::size_t>(session.count); });
}

std::vector<std::string> WalkAllProperties(const PropertyAccessFn& access,
                                           const std::function<std::size_t()>& transactions,
                                           const WalkChoices& choices) {
    std::vector<std::string> problems;
    // The result word is added in hexadecimal only when it is not 0, so plain mismatches carry no
    // number.
    auto report = [&](std::uint16_t index, const std::string& what, std::uint32_t word = 0) {
        std::ostringstream s;
        s << "index " << index << ": " << what;
        if (word) s << " (0x" << std::hex << word << ")";
        problems.push_back(s.str());
    };

    for (const PropertyEntry& e : PropertyTable()) {
        PropertyRequestRecord get = Request(e.index, kOvDevCtrlMode_Get);
        // Without a working read there is nothing to compare a write with, so the property is
        // skipped.
        if (DeviceControlResult r = access(get)) {
            report(e.index, "read failed", r);
            continue;
        }
        if (get.property.form != e.form) report(e.index, "form not reported");

        PropertyRequestRecord set = Request(e.index, kOvDevCtrlMode_Set);
        const PtpType type = GetPtpDataType(e.code);
        if (type == PtpType::kAUInt8) {
            set.property.arrays.currentCount = 3;
            // Taking the element from the index makes the data differ between neighbouring
            // properties, so an array returned for the wrong one is noticed. 0xFF checks that the
            // top element value comes back without a sign.
            set.property.arrays.current[0] = e.index & 0xFF;
            set.property.arrays.current[1] = 2;
            set.property.arrays.current[2] = 0xFF;
        } else if (type == PtpType::kString && e.form == kFormString) {
            std::snprintf(set.property.list.text, sizeof set.property.list.text, "Walk %u", e.index);
            set.property.list.textLength = static_cast<std::uint8_t>(std::strlen(set.property.list.text));
        } else {
            // A caller's choice goes first; an empty optional falls back to the value derived from
            // the table.
            std::optional<std::int32_t> chosen;
            if (choices.valueToWrite) chosen = choices.valueToWrite(e);
            set.property.value = chosen ? *chosen : ValueToWrite(e);
        }

        const std::size_t before = transactions();
        const DeviceControlResult written = access(set);
        if (!e.settable) {
            // Needs this exact result word, as another error would mean that the request failed
            // for a different reason than being read-only.
            if (written != 0x02F4031Au) report(e.index, "set of a read-only property not refused", written);
            if (transactions() != before) report(e.index, "read-only property sent to the camera");
            continue;
        }
        // The table allows the write but the caller says that this camera does not. Any error is
        // accepted then; only a reported success is a problem.
        if (choices.cameraReadOnly && choices.cameraReadOnly(e)) {
            if (written == 0) report(e.index, "write the camera refuses reported as success");
            continue;
        }
        if (written) {
            report(e.index, "write failed", written);
            continue;
        }
        // A fresh record is used, so the comparison sees what the read delivered and not the value
        // just written.
        PropertyRequestRecord back = Request(e.index, kOvDevCtrlMode_Get);
        if (DeviceControlResult r = access(back)) {
            report(e.index, "read back failed", r);
            continue;
        }
        if (type == PtpType::kAUInt8) {
            const auto& a = back.property.arrays;
            if (a.currentCount != 3 || a.current[0] != (e.index & 0xFF) || a.current[1] != 2 || a.current[2] != 0xFF)
                report(e.index, "array not read back");
        } else if (type == PtpType::kString && e.form == kFormString) {
            if (back.property.list.textLength != set.property.list.textLength ||
                std::strcmp(back.property.list.text, set.property.list.text) != 0)
                report(e.index, std::string("text read back as '") + back.property.list.text + "'");
        } else if (back.property.value != set.property.value) {
            report(e.index, "wrote " + std::to_string(set.property.value) + ", read back " +
                                std::to_string(back.property.value));
        }
    }
    return problems;
}

}  // namespace ov::device::test
