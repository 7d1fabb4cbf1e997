/*
 * Hands each command of the transport's entry point to the one live instance, which answers from
 * fields a test fills beforehand and records what it was asked. A transaction is logged first,
 * then offered to a test's callback, then answered from the queue of its operation code. State
 * lives in the instance, so it has to exist before the code under test makes its first call and
 * outlive the last. A separate builder makes the bytes of a DeviceInfo answer, which a test can
 * put in an answer's data.
 */
#pragma once
// An in-process stand-in for the transport's entry point, scripted per test: devices with their
// identity texts, per-operation answers, and a log of every transaction.
#include "contracts/DriverRecords.h"
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ov::device::test {

struct LoggedTransaction {
    std::uint16_t code;
    std::vector<std::uint32_t> params;
    std::uint32_t dataPhase;
    std::vector<std::uint8_t> sent;  // data to the camera
};

// A default answer is a plain success: zero status words, response 0x2001, no parameters and no
// data. A test sets just the fields it wants to differ.
struct FakeAnswer {
    std::uint32_t status = 0;               // the transport's status word
    std::uint32_t blockStatus[2] = {0, 0};  // the call block's status words
    std::uint16_t response = 0x2001;
    std::vector<std::uint32_t> responseParams;
    std::vector<std::uint8_t> data;             // data from the camera
    std::uint32_t reportedLength = 0xFFFFFFFF;  // length written back; default: data size
};

class FakeTransport {
public:
    struct Device {
        std::uint32_t id;
        std::string identity;                // the first identity text (bytes 64..79)
        std::uint32_t secondInfoStatus = 0;  // status of the second device-information call
        std::uint32_t firstInfoStatus = 0;   // status of the first one (no buffer)
    };

    // The entry point is a static function without an object, so it finds the instance here. The
    // constructor sets the pointer and the destructor clears it, so keep one instance alive at a
    // time.
    static FakeTransport*& Current() {
        static FakeTransport* current = nullptr;
        return current;
    }
    FakeTransport() { Current() = this; }
    ~FakeTransport() { Current() = nullptr; }

    static std::uint32_t Entry(std::uint32_t command, void* record, std::uint64_t context) {
        return Current() ? Current()->Handle(command, record, context) : 0x00011005;
    }

    std::uint32_t openStatus = 0;
    std::uint32_t listStatus = 0;
    std::uint32_t openDeviceStatus = 0;
    std::uint32_t sessionHandle = 77;
    std::uint32_t maxTransfer = 0x100000;
    std::vector<Device> devices;
    // Answers by operation code; a code without one answers OK with no data. A queue of answers is used
    // front first, the last one staying.
    std::map<std::uint16_t, std::vector<FakeAnswer>> answers;
    std::function<void(std::uint16_t code)> onTransaction;
    // Runs once the transport has its answer to a device list, before the module reads it.
    std::function<void()> onDeviceList;

    std::vector<LoggedTransaction> log;
    std::vector<std::uint32_t> commands;
    OvDriverNotificationProc notify = nullptr;
    std::uint64_t contextSeen = 0;
    std::uint32_t closedSession = 0;

    std::vector<std::uint16_t> Codes() const {
        std::vector<std::uint16_t> out;
        for (const auto& t : log) out.push_back(t.code);
        return out;
    }

private:
    std::uint32_t Handle(std::uint32_t command, void* record, std::uint64_t context) {
        commands.push_back(command);
        // Open hands out the driver context itself, so the context is recorded from the later
        // commands, where a test can compare it with 0xC0FFEE.
        if (command != kOvDriverCommand_Open) contextSeen = context;
        switch (command) {
        case kOvDriverCommand_Open: {
            auto* r = static_cast<DriverOpenRecord*>(record);
            if (std::memcmp(r->version, "1200", 4) != 0) return 0x00011001;
            r->maxTransferSize = maxTransfer;
            r->driverContext = 0xC0FFEE;
            return openStatus;
        }
        case kOvDriverCommand_DeviceList: {
            auto* r = static_cast<DriverDeviceListRecord*>(record);
            if (listStatus) return listStatus;
            if (r->ids) {
                // The incoming count is the room in ids, the outgoing one the number of devices.
                // With three devices and room for two, two ids are written and count comes back as
                // 3.
                for (std::uint32_t i = 0; i < r->count && i < devices.size(); ++i) r->ids[i] = devices[i].id;
            }
            r->count = static_cast<std::uint32_t>(devices.size());
            if (onDeviceList) onDeviceList();
            return 0;
        }
        case kOvDriverCommand_DeviceInfo: {
            auto* r = static_cast<DriverDeviceInfoRecord*>(record);
            const Device* d = Find(r->deviceId);
            if (!d) return 0x00011003;
            // A call without a buffer gets its own status, so a test can fail either of the two
            // information calls alone.
            if (!r->buffer) return d->firstInfoStatus;
            auto* b = static_cast<std::uint8_t*>(r->buffer);
            std::memset(b, 0, r->bufferSize);
            // The identity is cut to 16 bytes, and one of full length has no terminator before the
            // second text at 80. The buffer must hold at least 87 bytes.
            std::memcpy(b + 64, d->identity.data(), std::min<std::size_t>(d->identity.size(), 16));
            std::memcpy(b + 80, "ident-2", 7);
            return d->secondInfoStatus;
        }
        case kOvDriverCommand_OpenDevice: {
            auto* r = static_cast<DriverOpenDeviceRecord*>(record);
            // The callback, device id and session handle are stored even when openDeviceStatus is
            // a failure.
            notify = r->notify;
            openedDevice = r->deviceId;
            r->sessionHandle = sessionHandle;
            return openDeviceStatus;
        }
        case kOvDriverCommand_Transaction:
            return Transact(*static_cast<DriverCallBlock*>(record));
        case kOvDriverCommand_CloseDevice:
            closedSession = static_cast<DriverOpenDeviceRecord*>(record)->sessionHandle;
            return 0;
        case kOvDriverCommand_Close:
            return 0;
        }
        return 0x00011001;
    }

    const Device* Find(std::uint32_t id) const {
        for (const auto& d : devices)
            if (d.id == id) return &d;
        return nullptr;
    }

    std::uint32_t Transact(DriverCallBlock& block) {
        LoggedTransaction t;
        t.code = block.request->code;
        t.params.assign(block.request->params, block.request->params + block.request->paramCount);
        t.dataPhase = block.dataPhase;
        if (block.dataPhase == kOvDataPhase_ToCamera && block.data)
            t.sent.assign(static_cast<std::uint8_t*>(block.data),
                          static_cast<std::uint8_t*>(block.data) + block.dataLength);
        log.push_back(t);
        // Runs before the answer is looked up, so the callback can still change the answer to this
        // very transaction.
        if (onTransaction) onTransaction(t.code);

        FakeAnswer a;
        auto it = answers.find(t.code);
        if (it != answers.end() && !it->second.empty()) {
            a = it->second.front();
            // Two queued answers serve the first call and then all later ones: the last is never
            // erased.
            if (it->second.size() > 1) it->second.erase(it->second.begin());
        }
        block.status[0] = a.blockStatus[0];
        block.status[1] = a.blockStatus[1];
        block.response->code = a.response;
        block.response->paramCount = static_cast<std::uint32_t>(a.responseParams.size());
        for (std::size_t i = 0; i < a.responseParams.size() && i < 5; ++i)
            block.response->params[i] = a.responseParams[i];
        if (block.dataPhase == kOvDataPhase_FromCamera && block.data) {
            // Copies no more than the caller's buffer holds: 10 scripted bytes into room for 4
            // give 4 bytes and a length of 4.
            std::size_t n = std::min<std::size_t>(a.data.size(), block.dataLength);
            std::memcpy(block.data, a.data.data(), n);
            block.dataLength = static_cast<std::uint32_t>(n);
        }
        // Applied after the copy, so a test can report a length that differs from the bytes
        // delivered.
        if (a.reportedLength != 0xFFFFFFFF) block.dataLength = a.reportedLength;
        // The block is filled in before this, so a failing status still comes with its response
        // and data.
        return a.status;
    }

public:
    std::uint32_t openedDevice = 0;
};

// A DeviceInfo dataset as a camera sends it.
inline std::vector<std::uint8_t> DeviceInfoDataset(const std::vector<std::uint16_t>& operations,
                                                   const std::string& model, std::size_t truncateTo = SIZE_MAX) {
    std::vector<std::uint8_t> b;
    // Numbers go low byte first: 100 becomes 64 00.
    auto u16 = [&](std::uint16_t v) {
        b.push_back(v & 0xFF);
        b.push_back(v >> 8);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto str = [&](const std::string& s) {
        if (s.empty()) {
            b.push_back(0);
            return;
        }
        // The length byte counts the terminator, and each character takes two bytes: "1.00" is a 5
        // and then ten bytes. An empty text is a single zero byte.
        b.push_back(static_cast<std::uint8_t>(s.size() + 1));
        for (char c : s) u16(static_cast<unsigned char>(c));
        u16(0);
    };
    auto arr = [&](const std::vector<std::uint16_t>& a) {
        u32(static_cast<std::uint32_t>(a.size()));
        for (auto v : a) u16(v);
    };
    u16(100);
    u32(0x0000000A);
    u16(100);
    str("vendor ext");
    u16(0);
    // A parser finds these arrays by position: operations, events, device properties, capture
    // formats, image formats. An empty one still writes its 32-bit zero count.
    arr(operations);
    arr({0x4002, 0xC101});
    arr({0x5001, 0xD10B});
    arr({});
    arr({0x3801});
    str("Orvel");
    str(model);
    str("1.00");
    str("0001");
    // Cuts the finished dataset short to imitate an incomplete answer; the default leaves it
    // whole.
    if (truncateTo < b.size()) b.resize(truncateTo);
    return b;
}

}  // namespace ov::device::test
