// A hostile host on every property class of a module's factory, each made alone as a host makes it by
// class id, its siblings moved until it offers every operation of its catalogue row (asserted: a Set or
// Start it withheld would go unswept) and read once as a host reads it: then every command (start, set,
// get, get default, get array) with every data type, the pointer types given as a null pointer, a record
// of zeros, and a record that is too short for what it asks (counts and sizes of 1 with one-byte buffers,
// an enumeration's own count with elements of one byte, a text without its end) or full of ones; and
// the enumeration and array records a host builds from the class's own header (as a get answers it),
// with elements of 1, 2 and 4 bytes in a buffer of exactly count x size bytes, and with the header's
// own sizes and no buffer at all. Every record and buffer ends at an inaccessible page, so that a byte
// read or written past it ends the test. Nothing may crash, and every step is one a capability can
// answer. Once over a camera that answers everything, once over one that refuses everything.
#include "tests/framework/HostileProperties.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "contracts/TarnRecords.h"
#include "framework/capability/CapabilityCommands.h"
#include "framework/interfaces/IOvCapability.h"
#include "tests/capabilities/ClassAlone.h"

namespace ov::proptest {
namespace {

constexpr u32 kCommands[] = {kOvTARNCommand_CapStart, kOvTARNCommand_CapSet, kOvTARNCommand_CapGet,
                             kOvTARNCommand_CapGetDefault, kOvTARNCommand_CapGetArray};
constexpr TARNData kPlainValues[] = {0, 1, 0xFFFFFFFFu};
constexpr std::size_t kHostText = 256;     // a host's text buffer
constexpr std::size_t kGenericRecord = 32;  // beyond the longest record a record class trades
// Room for the largest block a class's own header asks for (the live-view picture's).
constexpr std::size_t kHostBlock = 64 * 1024;
// The element sizes a host may put in a record of the class's own count: a byte, a half word, a word.
constexpr u16 kElementSizes[] = {1, 2, 4};

// Memory (at least `bytes`, whole pages) whose last byte lies right before a page the process may not touch.
class GuardedBlock {
public:
    explicit GuardedBlock(std::size_t bytes = 1) {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        const std::size_t page = system.dwPageSize;
        page_ = (bytes + page - 1) / page * page;
        base_ = static_cast<u8*>(VirtualAlloc(nullptr, page_ + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (base_ != nullptr) VirtualProtect(base_ + page_, page, PAGE_NOACCESS, &old);
    }
    ~GuardedBlock() {
        if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedBlock(const GuardedBlock&) = delete;
    GuardedBlock& operator=(const GuardedBlock&) = delete;

    bool Ready() const { return base_ != nullptr; }
    std::size_t Size() const { return page_; }
    // `bytes` bytes of `fill` that end where the guard begins.
    u8* Tail(std::size_t bytes, u8 fill = 0) {
        u8* at = base_ + page_ - bytes;
        std::memset(at, fill, bytes);
        return at;
    }

private:
    std::size_t page_ = 0;
    u8* base_ = nullptr;
};

// The size of the record each pointer data type names; the others take a generic record.
struct RecordSize {
    u32 dataType;
    std::size_t bytes;
};
constexpr RecordSize kRecordSizes[] = {
    {kOvTARNDataType_BooleanPtr, 1},
    {kOvTARNDataType_IntegerPtr, 4},
    {kOvTARNDataType_UnsignedPtr, 4},
    {kOvTARNDataType_FloatPtr, sizeof(double)},
    {kOvTARNDataType_PointPtr, sizeof(TARNPointRecord)},
    {kOvTARNDataType_SizePtr, sizeof(TARNSizeRecord)},
    {kOvTARNDataType_StringPtr, kHostText},
    {kOvTARNDataType_DateTimePtr, sizeof(TARNDateTimeRecord)},
    {kOvTARNDataType_CallbackPtr, sizeof(TARNCallbackRecord)},
    {kOvTARNDataType_RangePtr, sizeof(TARNRangeRecord)},
    {kOvTARNDataType_ArrayPtr, sizeof(TARNArrayRecord)},
    {kOvTARNDataType_EnumPtr, sizeof(TARNEnumRecord)},
    {kOvTARNDataType_ObjectPtr, sizeof(TARNObjectRecord)},
    {kOvTARNDataType_CapInfoPtr, sizeof(TARNCapInfoRecord)},
};

std::size_t RecordBytes(u32 dataType) {
    for (const RecordSize& r : kRecordSizes) {
        if (r.dataType == dataType) return r.bytes;
    }
    return kGenericRecord;
}

enum class Shape : u8 { Null, Zeros, TooShort, Ones, ShortWithBufferAt8 };

template <class T>
void Put(u8* record, std::size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof value);
}

class HostilePropertyClasses : public ::testing::Test {
protected:
    // The data of one call on `cap`: a record against the guard, whose inner buffer is against the other
    // guard (one byte, or as many as an enumeration's own header counts).
    TARNData DataFor(IOvCapability* cap, u32 dataType, Shape shape) {
        if (shape == Shape::Null) return 0;
        const std::size_t bytes = RecordBytes(dataType);
        u8* record = records_.Tail(bytes, shape == Shape::Ones ? 0xFF : 0);
        u8* buffer = buffers_.Tail(1);
        const auto bufferAddress = static_cast<u64>(reinterpret_cast<std::uintptr_t>(buffer));
        if (shape == Shape::TooShort || shape == Shape::ShortWithBufferAt8) {
            switch (dataType) {
            case kOvTARNDataType_EnumPtr: {
                // The class's own count, with elements of one byte: room for packed labels, too
                // narrow for values.
                TARNEnumRecord e = OwnEnumHeader(cap);
                e.elementSize = 1;
                e.elements = buffers_.Tail(e.elementCount);
                std::memcpy(record, &e, sizeof e);
                break;
            }
            case kOvTARNDataType_ArrayPtr: {
                TARNArrayRecord a{};
                a.elementCount = 1;
                a.elementSize = 1;
                a.dimension1 = 1;
                a.data = buffer;
                std::memcpy(record, &a, sizeof a);
                break;
            }
            case kOvTARNDataType_StringPtr:
                std::memset(record, 'A', bytes);  // no end
                break;
            case kOvTARNDataType_GenericPtr:
                // Counts and sizes of 1; the host address after them (at 16, or at 8 in the shorter
                // records), and again further on.
                for (std::size_t at = 0; at < (shape == Shape::TooShort ? 16u : 8u); at += 4) Put<u32>(record, at, 1);
                for (std::size_t at = shape == Shape::TooShort ? 16 : 8; at + 8 <= bytes; at += 8) {
                    Put<u64>(record, at, bufferAddress);
                }
                break;
            default:
                std::memset(record, 0xFF, bytes);
                break;
            }
        }
        if (shape == Shape::Ones) {
            // No host has a block of the sizes a record of ones gives: its pointer to one is null (a class
            // that takes a block larger than its own, as the live-view picture does, would write to a
            // pointer of ones).
            if (dataType == kOvTARNDataType_EnumPtr) Put<u64>(record, offsetof(TARNEnumRecord, elements), 0);
            if (dataType == kOvTARNDataType_ArrayPtr) Put<u64>(record, offsetof(TARNArrayRecord, data), 0);
        }
        return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(record));
    }

    // The header of the class's enumeration as a get answers it (a count of 1 when the get fails or the
    // class is no enumeration), its count no larger than the host's block holds.
    TARNEnumRecord OwnEnumHeader(IOvCapability* cap) {
        TARNEnumRecord header{};
        OvTask task = 0;
        if (cap->Operation(kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr,
                           static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(&header)), &task) != kOvStep_Done)
            header.elementCount = 1;
        EXPECT_LE(header.elementCount, buffers_.Size());
        header.elementCount = std::min<u32>(header.elementCount, static_cast<u32>(buffers_.Size()));
        return header;
    }

    // The header of the class's array as a get answers it; none when the get fails or the class is no
    // array.
    std::optional<TARNArrayRecord> OwnArrayHeader(IOvCapability* cap) {
        TARNArrayRecord header{};
        OvTask task = 0;
        if (cap->Operation(kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr,
                           static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(&header)), &task) != kOvStep_Done)
            return std::nullopt;
        return header;
    }

    // Each command with the records a host builds from the class's own header: the enumeration's count
    // with elements of each size, the array's byte size cut into elements of each size that divides it,
    // each in a buffer of exactly that many bytes; and both headers as they came with no buffer.
    void SweepOwnHeaders(IOvCapability* cap) {
        for (u32 command : kCommands) {
            for (u16 size : kElementSizes) {
                TARNEnumRecord e = OwnEnumHeader(cap);
                e.elementSize = size;
                e.elements = HostBlock(static_cast<u64>(e.elementCount) * size);
                CallWith(cap, command, kOvTARNDataType_EnumPtr, e);
            }
            TARNEnumRecord bare = OwnEnumHeader(cap);
            bare.elements = nullptr;
            CallWith(cap, command, kOvTARNDataType_EnumPtr, bare);

            const std::optional<TARNArrayRecord> header = OwnArrayHeader(cap);
            if (!header) continue;
            const u64 bytes = static_cast<u64>(header->elementSize) * header->elementCount;
            TARNArrayRecord own = *header;
            own.data = HostBlock(bytes);
            CallWith(cap, command, kOvTARNDataType_ArrayPtr, own);
            for (u16 size : kElementSizes) {
                if (bytes % size != 0) continue;
                TARNArrayRecord cut = *header;
                cut.elementSize = size;
                cut.elementCount = static_cast<u32>(bytes / size);
                cut.data = HostBlock(bytes);
                CallWith(cap, command, kOvTARNDataType_ArrayPtr, cut);
            }
            own.data = nullptr;
            CallWith(cap, command, kOvTARNDataType_ArrayPtr, own);
        }
    }

    // A host's buffer of exactly `bytes` bytes against the guard (the test fails when the guarded block
    // cannot hold it).
    void* HostBlock(u64 bytes) {
        EXPECT_LE(bytes, buffers_.Size()) << "a header asks for more than the host's block holds";
        return buffers_.Tail(static_cast<std::size_t>(std::min<u64>(bytes, buffers_.Size())));
    }

    // The record against the guard, then the call.
    template <class Record>
    void CallWith(IOvCapability* cap, u32 command, u32 dataType, const Record& record) {
        u8* at = records_.Tail(sizeof record);
        std::memcpy(at, &record, sizeof record);
        Call(cap, command, dataType, static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(at)));
    }

    // Every command with every data type and shape on the one capability.
    void Sweep(IOvUnknown* capability) {
        auto* cap = static_cast<IOvCapability*>(capability);
        for (u32 command : kCommands) {
            for (u32 dataType = kOvTARNDataType_Null; dataType <= kOvTARNDataType_GenericPtr; ++dataType) {
                if (IsPointerDataType(dataType)) {
                    for (Shape shape : {Shape::Null, Shape::Zeros, Shape::TooShort, Shape::ShortWithBufferAt8,
                                        Shape::Ones}) {
                        Call(cap, command, dataType, DataFor(cap, dataType, shape));
                    }
                } else {
                    for (TARNData value : kPlainValues) Call(cap, command, dataType, value);
                }
            }
        }
        SweepOwnHeaders(cap);
    }

    void Call(IOvCapability* cap, u32 command, u32 dataType, TARNData data) {
        OvTask task = 0;
        const u32 step = cap->Operation(command, dataType, data, &task);
        EXPECT_LE(step, kOvStep_Failed) << "command " << command << " data type " << dataType;
        if (step == kOvStep_Pending) cap->AbortTask(task);
        ++calls_;
    }

    // Each class of the factory alone over the control, swept; answers how many were made.
    int SweepEveryClass(testsupport::FakeDeviceControl* control, bool mustBeMade) {
        const SweptFactory factory = TheSweptFactory();
        int made = 0;
        for (const CatalogueRow& row : factory.rows) {
            SCOPED_TRACE(row.name);
            std::unique_ptr<PropertyBench> bench =
                AloneBench(control, row.classId, row.capabilityId, factory.descriptorOf(row.classId));
            if (!bench->Create()) {
                EXPECT_FALSE(mustBeMade) << std::hex << bench->Object().error.GetCode();
                continue;
            }
            ++made;
            MoveSiblings(*bench, factory.offering, row.capabilityId);
            HostValue read;
            ReadAsHost(bench->Find(row.capabilityId), row.type, read);
            if (mustBeMade) ExpectOffersItsRow(bench->Find(row.capabilityId), row);
            Sweep(bench->Find(row.capabilityId));
        }
        return made;
    }

    GuardedBlock records_;
    GuardedBlock buffers_{kHostBlock};
    int calls_ = 0;
};

TEST_F(HostilePropertyClasses, NoClassCrashesOnAnyCommandDataTypeOrRecord) {
    ASSERT_TRUE(records_.Ready() && buffers_.Ready());
    const int live = g_live;
    {
        auto* answering = NewScriptedDeviceControl();
        AnswerEveryCall(*answering);
        EXPECT_EQ(static_cast<int>(TheSweptFactory().rows.size()), SweepEveryClass(answering, true));
        answering->Release();
    }
    {
        auto* refusing = NewScriptedDeviceControl();
        RefuseEveryCall(*refusing, 81);
        EXPECT_GT(SweepEveryClass(refusing, false), 0) << "classes that need no camera to be made";
        refusing->Release();
    }
    EXPECT_EQ(live, g_live) << "nothing of the sweep is left";
    EXPECT_GT(calls_, 0);
}

}  // namespace
}  // namespace ov::proptest
