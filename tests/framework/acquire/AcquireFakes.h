// A small tree for the acquire tests: a source (transfer flag, capability manager, optionally the
// disk-acquisition capability 57), an item, and an image or thumbnail object with a real command
// queue, a progress and a data procedure that log, and the scripted device control. Every call that
// the camera side or the host sees lands in one log, in order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvDataProc.h"
#include "framework/interfaces/IOvProgressProc.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::acqtest {

inline constexpr u32 kBlock = 8388608;
inline constexpr u32 kThumbnailBytes = 57600;

// The byte at `offset` of every scripted object.
inline u8 PatternByte(u32 handle, u32 offset) { return static_cast<u8>((offset * 7u + handle) & 0xFF); }

// Counting without deleting: the fixture owns these objects and checks their counts at the end.
#define ACQ_COUNTED                           \
    i32 AddRef() override { return ++refs; }  \
    i32 Release() override { return --refs; } \
    i32 refs = 0;

struct CameraObject {
    u32 fileDataType = 1;
    u32 size = 0;
    u32 thumbnailSize = kThumbnailBytes;
    std::string name = "ABCD0001.JPG";
};

// The camera behind the scripted device control: its objects by handle and a chunk read that fails.
class AcquireCamera {
public:
    explicit AcquireCamera(std::vector<std::string>* log);

    testsupport::FakeDeviceControl control{0, false};  // the test's own; its count ends at 0
    std::map<u32, CameraObject> objects;
    int failReadAt = 0;  // 1-based chunk read that fails with kind 3 (0: none)
    int shortReadAt = 0;  // 1-based chunk read that gets only shortReadBytes and answers kind 117 (0: none)
    u32 shortReadBytes = 0;
    int reads = 0;

private:
    bool Refuse(const char* what);
    std::vector<std::string>* log_;
};

class ProgressCap final : public IOvProgressProc {
public:
    explicit ProgressCap(std::vector<std::string>* log) : log_(log) {}
    i32 QueryInterface(u32 iid, void** out) override;
    ACQ_COUNTED
    bool IsInstalled() override { return true; }
    void Report(u32 command, u32 param, u32 done, u32 total) override;

private:
    std::vector<std::string>* log_;
};

// Keeps what it is handed; answers[i] is the answer to the (i+1)-th delivery (0 beyond the list).
class DataCap final : public IOvDataProc {
public:
    explicit DataCap(std::vector<std::string>* log) : log_(log) {}
    i32 QueryInterface(u32 iid, void** out) override;
    ACQ_COUNTED
    bool IsInstalled() override { return true; }
    i32 Deliver(TARNDataInfoRecord* info, void* data) override;

    std::vector<i32> answers;
    std::vector<TARNDataInfoRecord> infos;
    std::vector<std::vector<u8>> blocks;  // block data (file deliveries keep the name's bytes)
    std::vector<std::string> fileNames;
    std::function<void()> during;  // runs inside each delivery

private:
    std::vector<std::string>* log_;
};

class DiskCap final : public IOvTransGeneric {
public:
    i32 QueryInterface(u32 iid, void** out) override;
    ACQ_COUNTED
    bool SetData(const void* data) override;
    bool GetData(void* buffer, u32* length) override;
    std::string folder;
    COvError error{this};
};

class FakeSource final : public IOvTransBoolean, public IOvCapabilityManager {
public:
    i32 QueryInterface(u32 iid, void** out) override;
    ACQ_COUNTED
    bool GetValue() override { return transfer; }
    bool SetValue(bool value) override;
    IOvIDIterator* NewIterator() override { return nullptr; }
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return 0; }
    void SetMask(u32) override {}
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    bool transfer = false;
    std::vector<bool> transferWrites;
    DiskCap* disk = nullptr;  // capability 57 when set
};

class FakeItem final : public IOvUnknown {
public:
    i32 QueryInterface(u32 iid, void** out) override;
    ACQ_COUNTED
    COvParent parent{this};
};

// An image (kind 3) or thumbnail (kind 4) object.
class FakeDataObject final : public IOvCapabilityManager {
public:
    FakeDataObject(u32 kind, AcquireCamera* device);
    i32 QueryInterface(u32 iid, void** out) override;
    ACQ_COUNTED
    IOvIDIterator* NewIterator() override { return nullptr; }
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return 0; }
    void SetMask(u32) override {}
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    std::map<u32, IOvUnknown*> caps;
    AcquireCamera* device;
    COvError error{this};
    COvIDControl ids{this, &error};
    COvParent parent{this};
    COvCommandControl queue{this, &error};
};

std::string Join(const std::vector<std::string>& lines);

}  // namespace ov::acqtest
