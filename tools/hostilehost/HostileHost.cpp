/*
 * Drives a TARN module through its one entry point with calls drawn from a seeded generator,
 * weighted towards live objects and known capabilities. Step reopens a closed module now and then,
 * and OneCall picks an object and a command. Every command goes through Call, which numbers it,
 * lends it a data block where one is needed and reports the answer to Answered. Queued commands
 * end later in Complete, which finds the host through the static current_ and frees the block.
 */
#include "tools/hostilehost/HostileHost.h"

#include <cstring>

#include "contracts/TarnConstants.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"

namespace ov::hostilehost {
namespace {

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// A completion's host reference: the call's serial number above, its data block (+1, 0: none) below.
constexpr unsigned kBlockBits = 16;
// Call stores block + 1, so the largest value is kBlocks itself; a wider one would spill into the
// serial number.
static_assert(HostileHost::kBlocks < (1u << kBlockBits));

std::int32_t HearProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }
std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord*, void*) { return 0; }
std::uint32_t AnswerRequest(std::uint64_t, TARNUIRequestRecord* request) {
    return request ? request->defaultAnswer : kOvTARNUIRequestAnswer_None;
}

// A record as a host leaves it before Open: every byte set, so untouched fields stand out.
TARNObjectRecord BlankRecord(std::uint64_t hostRef) {
    TARNObjectRecord record;
    // The fill also leaves moduleRef non-null, so until the Open succeeds only the opened flag
    // keeps the slot from passing for an open object.
    std::memset(&record, 0xAB, sizeof record);
    record.hostRef = hostRef;
    return record;
}

}  // namespace

HostileHost* HostileHost::current_ = nullptr;

HostileHost::HostileHost(TARNEntryPointProc entry, std::uint32_t seed)
    : entry_(entry),
      rng_(seed),
      slots_(new Object[kSlots]),
      blocks_(new unsigned char[kBlocks * kBlockBytes]()),  // zeroed: every page in use from the start
      blockCall_(new std::uint64_t[kBlocks]()),
      capInfo_(new TARNCapInfoRecord[kMaxCaps]()) {
    current_ = this;
}

// Leaves current_ alone when a later host has taken it over. No object is closed here;
// CloseEverything does that.
HostileHost::~HostileHost() {
    if (current_ == this) current_ = nullptr;
}

void HostileHost::Complete(TARNObjectRecord*, std::uint32_t command, std::uint32_t, std::uint32_t, std::uint64_t,
                           std::uint64_t hostRef, std::int32_t result) {
    HostileHost* host = current_;
    if (host == nullptr) return;
    const std::uint64_t call = hostRef >> kBlockBits;
    const std::uint64_t block = hostRef & ((1u << kBlockBits) - 1);
    // The serial has to match too, so that a late or repeated completion can't free a block
    // another call holds by now. For call 5 with block 2, hostRef is 5 * 65536 + 3 and
    // blockCall_[2] has to be 6.
    if (block != 0 && block <= kBlocks && host->blockCall_[block - 1] == call + 1) host->blockCall_[block - 1] = 0;
    host->Completed(call, command, result);
}

std::int32_t HostileHost::HearEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data) {
    auto* host = reinterpret_cast<HostileHost*>(static_cast<std::uintptr_t>(hostRef));
    // The reference is compared with current_ before it is dereferenced. heardCount_ keeps growing
    // and its remainder picks the entry, so announcement 65 overwrites the first.
    if (event == kOvTARNEvent_AddChild && host == current_ && host != nullptr)
        host->heard_[host->heardCount_++ % kHeard] = static_cast<std::uint32_t>(data);
    return 0;
}

std::int32_t HostileHost::Call(Object* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                               std::uint64_t data, int block, bool withCompletion) {
    const std::uint64_t call = calls_++;
    // Marked before the entry point runs, because a completion inside the call clears the mark
    // itself. The + 1 keeps serial 0 apart from a free block.
    if (block >= 0) blockCall_[block] = call + 1;
    const std::int32_t result =
        entry_(object ? &object->record : nullptr, command, param, dataType, data, withCompletion ? &Complete : nullptr,
               (call << kBlockBits) | static_cast<std::uint64_t>(block + 1));
    // A queued command keeps its block until its completion.
    if (block >= 0 && result != kOvTARNResult_Pending && blockCall_[block] == call + 1) blockCall_[block] = 0;
    // A command that completes inside the entry point has already reached Completed, so a subclass
    // can hear a completion before the answer of the same serial.
    Answered(call, command, param, dataType, result);
    return result;
}

// A free data block, zeroed; -1 when every block is still a queued command's.
int HostileHost::TakeBlock() {
    // The search goes on where the last one stopped, so a freed block rests before it is used
    // again. Blocks of queued commands are passed over, since zeroing one could wipe data still in
    // use.
    for (std::size_t tried = 0; tried < kBlocks; ++tried) {
        const std::size_t block = nextBlock_++ % kBlocks;
        if (blockCall_[block] != 0) continue;
        std::memset(BlockBytes(static_cast<int>(block)), 0, kBlockBytes);
        return static_cast<int>(block);
    }
    return -1;
}

unsigned char* HostileHost::BlockBytes(int block) { return blocks_.get() + static_cast<std::size_t>(block) * kBlockBytes; }

// A slot whose record the module holds no more; never the newest module's, nor `spare` (a closed parent
// named in the Open that will use the slot).
HostileHost::Object* HostileHost::FreeSlot(const Object* spare) {
    // A closed module_ keeps its slot because Step asks that slot whether the module is open;
    // another object there would be taken for the module.
    for (std::size_t i = 0; i < kSlots; ++i)
        if (!slots_[i].Open() && &slots_[i] != module_ && &slots_[i] != spare) return &slots_[i];
    return nullptr;
}

std::size_t HostileHost::OpenCount(std::uint32_t type) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < kSlots; ++i) count += slots_[i].Open() && slots_[i].type == type ? 1 : 0;
    return count;
}

// Learns the object's capabilities the way a host does.
void HostileHost::Describe(Object& object) {
    // Stays 0 on every early return, so OneCall can't draw from a half-read list. Counts above
    // kMaxCaps are given up because capInfo_ has no room for them.
    object.capCount = 0;
    std::uint32_t count = 0;
    if (Call(&object, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)) != 0 || count == 0 ||
        count > kMaxCaps)
        return;
    if (Call(&object, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(capInfo_.get())) != 0) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        object.capIds[i] = capInfo_[i].capId;
        object.capTypes[i] = capInfo_[i].capType;
    }
    object.capCount = count;
}

HostileHost::Object* HostileHost::OpenModule() {
    Object* module = FreeSlot();
    if (module == nullptr) return nullptr;
    module->record = BlankRecord(0x4000 + static_cast<std::uint64_t>(module - slots_.get()));
    module->type = kOvTARNObjectType_Module;
    module->opened = false;
    module->capCount = 0;
    if (Call(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module->record)) != 0) return nullptr;
    module->opened = true;
    ++opened_[kOvTARNObjectType_Module];
    module_ = module;
    Describe(*module);
    return module;
}

HostileHost::Object* HostileHost::OpenChild(Object& parent, std::uint32_t id, std::uint32_t dataType) {
    // The parent may be a closed record that OneCall picked on purpose. Its slot would count as
    // free, and BlankRecord would overwrite it before the Open could name it.
    Object* child = FreeSlot(&parent);
    if (child == nullptr) return nullptr;
    child->record = BlankRecord(0x4000 + static_cast<std::uint64_t>(child - slots_.get()));
    // Relies on the object types being numbered by depth in the tree, each level one above its
    // parent's.
    child->type = parent.type + 1;
    child->opened = false;
    child->capCount = 0;
    if (Call(&parent, kOvTARNCommand_Open, id, dataType, Ptr(&child->record)) != 0) return nullptr;
    child->opened = true;
    ++opened_[child->type];
    Describe(*child);
    return child;
}

void HostileHost::Listen(Object& object) {
    TARNCallbackRecord callback{reinterpret_cast<void*>(&HearEvent), Ptr(this)};
    Call(&object, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback));
}

std::int32_t HostileHost::Async(Object& object) { return Call(&object, kOvTARNCommand_Async, 0, 0, 0); }

int HostileHost::CloseEverything() {
    int failed = 0;
    // Counting the types down puts children first. Each slot is asked again right before its
    // Close, so a record that an earlier Close cleared is skipped.
    for (std::uint32_t type = kOvTARNObjectType_DataObject; type >= kOvTARNObjectType_Module; --type)
        for (std::size_t i = 0; i < kSlots; ++i)
            if (slots_[i].Open() && slots_[i].type == type && Call(&slots_[i], kOvTARNCommand_Close, 0, 0, 0) != 0)
                ++failed;
    return failed;
}

// The draws all come from rng_ in order, so adding, removing or moving one changes what follows
// for the same seed.
void HostileHost::Step() {
    if ((module_ == nullptr || !module_->Open()) && Chance(20)) OpenModule();
    OneCall();
}

// Whether the data of a call of that data type points to a record (else it is a value, or nothing).
bool HostileHost::TakesBlock(std::uint32_t dataType) {
    // Numbers that name no known data type count as pointers too, so a random type still comes
    // with a real block instead of a made-up address.
    return dataType != kOvTARNDataType_Null && dataType != kOvTARNDataType_Boolean &&
           dataType != kOvTARNDataType_Integer && dataType != kOvTARNDataType_Unsigned;
}

// The data of one call for the data type: zeroed records, some with room behind their pointers.
std::uint64_t HostileHost::DataFor(std::uint32_t dataType, std::uint32_t capability, int block) {
    if (dataType == kOvTARNDataType_Null) return 0;
    if (!TakesBlock(dataType)) return Pick(4) == 0 ? rng_() : Pick(8);
    unsigned char* bytes = BlockBytes(block);
    // The record lies in the first 4096 bytes and its elements in the second. The counts below
    // stay within that: at most 63 * 4 = 252 bytes for an enum, 1023 for an array and 4095 for
    // video data.
    unsigned char* room = bytes + kBlockBytes / 2;
    const bool filled = Chance(50);
    switch (dataType) {
    case kOvTARNDataType_CallbackPtr: {
        auto* callback = reinterpret_cast<TARNCallbackRecord*>(bytes);
        callback->hostRef = Ptr(this);
        if (Chance(15)) break;  // a null procedure
        // The record carries an untyped pointer, so the procedure's signature has to be the one
        // that belongs to the capability.
        switch (capability) {
        case 2:
            callback->proc = reinterpret_cast<void*>(&HearProgress);
            break;
        case 4:
            callback->proc = reinterpret_cast<void*>(&TakeData);
            break;
        case 5:
            callback->proc = reinterpret_cast<void*>(&AnswerRequest);
            break;
        default:
            callback->proc = reinterpret_cast<void*>(&HearEvent);
            break;
        }
        break;
    }
    case kOvTARNDataType_EnumPtr:
        if (filled) {
            TARNEnumRecord e{};
            e.elementCount = Pick(64);
            e.elementSize = 4;
            e.elements = room;
            std::memcpy(bytes, &e, sizeof e);
        }
        break;
    case kOvTARNDataType_ArrayPtr:
        if (filled) {
            auto* a = reinterpret_cast<TARNArrayRecord*>(bytes);
            a->elementCount = Pick(kBlockBytes / 8);
            a->elementSize = 1;
            a->data = room;
        }
        break;
    case kOvTARNDataType_GenericPtr:
        if (filled) {
            auto* v = reinterpret_cast<TARNVideoDataRecord*>(bytes);
            v->length = Pick(kBlockBytes / 2);
            v->buffer = room;
        }
        break;
    case kOvTARNDataType_StringPtr:
        if (filled) std::memcpy(bytes, "ABCD0001.JPG", 13);
        break;
    default:
        if (filled)
            for (std::size_t i = 0; i < 64; ++i) bytes[i] = static_cast<unsigned char>(rng_());
        break;
    }
    return Ptr(bytes);
}

// A child id for an Open under this object: mostly one the host was told of.
std::uint32_t HostileHost::ChildId(const Object& parent) {
    switch (parent.type) {
    case kOvTARNObjectType_Module:
        return Chance(85) ? cameraId_ : Pick(4);
    case kOvTARNObjectType_Source:
        // Draws only from entries already written: with 3 announcements the first 3, from 64 on
        // the whole ring.
        if (heardCount_ != 0 && Chance(80))
            return heard_[Pick(static_cast<std::uint32_t>(heardCount_ < kHeard ? heardCount_ : kHeard))];
        return Chance(50) ? 0x28000000u + Pick(16) : static_cast<std::uint32_t>(rng_());
    case kOvTARNObjectType_Item: {
        static constexpr std::uint32_t kKinds[] = {1, 8, 4, 2};
        return kKinds[Pick(4)];
    }
    default:
        return Pick(16);
    }
}

void HostileHost::OneCall() {
    // Mostly open objects; now and then a record the host already closed.
    Object* open[kSlots];
    Object* closed[kSlots];
    std::uint32_t openCount = 0, closedCount = 0;
    for (std::size_t i = 0; i < kSlots; ++i) {
        Object& object = slots_[i];
        // opened stays true after a Close, so a null moduleRef marks a record that was open once.
        // Slots whose Open failed land in neither list.
        if (object.opened) (object.record.moduleRef != nullptr ? open[openCount++] : closed[closedCount++]) = &object;
    }
    const bool stale = openCount == 0 || (closedCount != 0 && Chance(4));
    Object** from = stale ? closed : open;
    const std::uint32_t fromCount = stale ? closedCount : openCount;
    if (fromCount == 0) return;
    Object& object = *from[Pick(fromCount)];
    // One roll picks the command by bands: below 8 Async, 8 to 15 an Open, 16 to 18 a possible
    // Close, and so on. The last band, 38 to 99, gives capability commands 62 calls in 100.
    const std::uint32_t roll = Pick(100);
    if (roll < 8) {
        Call(&object, kOvTARNCommand_Async, 0, 0, 0);
    } else if (roll < 16) {
        // At most 47 open slots leave 17 others, so FreeSlot finds one even with the newest module
        // and the parent set aside.
        if (openCount >= kMaxOpen) return;
        const std::uint32_t dataType = Chance(95) ? kOvTARNDataType_ObjectPtr : Pick(20);
        OpenChild(object, ChildId(object), dataType);
    } else if (roll < 19) {
        // Parents go less often than children, so that the tree grows.
        if (Pick(4) < object.type) Call(&object, kOvTARNCommand_Close, 0, 0, 0);
    } else if (roll < 22) {
        // A described count of 10 gives 9, 10 or 11. From 0 the subtraction can wrap to
        // 4294967295, which is passed on unless the next line replaces it.
        std::uint32_t count = object.capCount + Pick(3) - 1;
        if (Chance(20)) count = Pick(8);
        // Room for every record of an object the host described; a count that differs writes none.
        Call(&object, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(capInfo_.get()));
    } else if (roll < 24) {
        const int block = TakeBlock();
        if (block < 0) return;
        Call(&object, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(BlockBytes(block)), block);
    } else if (roll < 30) {
        Call(&object, kOvTARNCommand_Mark + Pick(3), 0, 0, 0);
    } else if (roll < 34) {
        Call(&object, kOvTARNCommand_EnumChildren, 0, 0, 0);
    } else if (roll < 37) {
        const int block = TakeBlock();
        if (block < 0) return;
        Call(&object, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(BlockBytes(block)), block);
    } else if (roll < 38) {
        Call(&object, kOvTARNCommand_Last + 1 + Pick(4), 0, 0, 0);
    } else {
        // Capability commands: a capability of the object with its own data type, mostly.
        const std::uint32_t command = kOvTARNCommand_CapStart + Pick(5);
        // These random values stand for objects without a list. With one, about 64 calls in 100
        // (0.85 * 0.75) deliberately pair a listed capability with its own data type.
        std::uint32_t capability = Pick(0x8600);
        std::uint32_t dataType = Pick(20);
        if (object.capCount != 0 && Chance(85)) {
            const std::uint32_t i = Pick(object.capCount);
            capability = object.capIds[i];
            if (Chance(75)) dataType = DataTypeOfCapType(object.capTypes[i]);
        }
        const int block = TakesBlock(dataType) ? TakeBlock() : -1;
        if (TakesBlock(dataType) && block < 0) {
            Call(&object, kOvTARNCommand_Async, 0, 0, 0);  // every block still a queued command's: let them run
            return;
        }
        // Worked out before the Call because C++ leaves the order of argument evaluation open:
        // DataFor and Chance both draw from rng_, and one seed could otherwise run differently
        // between compilers.
        const std::uint64_t data = DataFor(dataType, capability, block);
        Call(&object, command, capability, dataType, data, block, Chance(97));
    }
}

}  // namespace ov::hostilehost
