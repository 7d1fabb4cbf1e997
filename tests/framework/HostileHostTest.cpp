// A hostile host: thousands of random but well-formed TARNEntryPoint calls (any command, capability id
// and data type; zeroed records with null pointers inside, or records with room; children opened,
// orphaned by closing their parents, and closed) on the module file with the simulated camera, from a
// fixed seed. Nothing may crash or hang, every answer and every completion must be one the module
// can give, no command completes twice, and every queued command completes by the time all is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "contracts/TarnConstants.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint32_t kSeed = 24;
constexpr int kCalls = 4000;
constexpr std::size_t kDataBytes = 8192;  // each call's own data block, kept to the end
constexpr std::uint16_t kAnnounceOnCard = 0xC101;

// The results the module answers: its own checks, the error-kind table and the vendor results.
bool Allowed(std::int32_t r) {
    static const std::set<std::int32_t> kAllowed = {
        0,   1,   -127, -126, -125, -124, -123, -122, -121, -119, -118, -117, -116, 128, 129, 130, 131,
        132, 133, 134,  135,  136,  137,  138,  139,  140,  142,  143,  144,  146,  147, 148, 151, 152,
        153, 159, 160,  161,  162,  164,  165,  166,  168,  169,  171,  173,  174,  175, 178};
    return kAllowed.count(r) != 0;
}

struct Node {
    TARNObjectRecord record{};
    std::uint32_t type = 0;  // 1 module ... 4 data object
    bool opened = false;     // a record whose Open failed holds nothing of the module's
    std::vector<std::uint32_t> capIds;
    std::vector<std::uint32_t> capTypes;
};

struct CallLog {
    std::int32_t returned = 0;
    std::uint32_t command = 0;
    int completions = 0;
};

std::vector<CallLog>* g_calls = nullptr;
std::vector<std::int32_t> g_badCompletions;
std::set<std::uint64_t> g_heardIds;  // ids the event procedures heard of (children added)

void Complete(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t hostRef,
              std::int32_t result) {
    if (!Allowed(result)) g_badCompletions.push_back(result);
    if (g_calls && hostRef < g_calls->size()) ++(*g_calls)[hostRef].completions;
}
std::int32_t HearEvent(std::uint64_t, std::uint32_t event, std::uint64_t data) {
    if (event == kOvTARNEvent_AddChild) g_heardIds.insert(data);
    return 0;
}
std::int32_t HearProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }
std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord*, void*) { return 0; }
std::uint32_t AnswerRequest(std::uint64_t, TARNUIRequestRecord* request) {
    return request ? request->defaultAnswer : kOvTARNUIRequestAnswer_None;
}

class HostileHostTest : public testsupport::CamletSimTest {
protected:
    std::uint32_t Pick(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }
    bool Chance(std::uint32_t percent) { return Pick(100) < percent; }

    // One call, logged under its own host reference.
    std::int32_t Call(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                      std::uint64_t data, bool withCompletion = true) {
        const std::uint64_t ref = calls_.size();
        calls_.push_back({0, command, 0});
        const std::int32_t r =
            entry_(object, command, param, dataType, data, withCompletion ? &Complete : nullptr, ref);
        calls_[ref].returned = r;
        EXPECT_TRUE(Allowed(r)) << "command " << command << " param " << param << " data type " << dataType
                                << " answered " << r;
        return r;
    }

    std::uint8_t* NewBlock() {
        blocks_.push_back(std::make_unique<std::uint8_t[]>(kDataBytes));
        std::memset(blocks_.back().get(), 0, kDataBytes);
        return blocks_.back().get();
    }

    // Learns the node's capabilities the way a host does.
    void Describe(Node& node) {
        std::uint32_t count = 0;
        if (Call(&node.record, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)) != 0) return;
        std::vector<TARNCapInfoRecord> infos(count);
        if (count == 0 ||
            Call(&node.record, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())) != 0)
            return;
        for (const auto& info : infos) {
            node.capIds.push_back(info.capId);
            node.capTypes.push_back(info.capType);
        }
    }

    Node& AddNode(std::uint32_t type) {
        nodes_.emplace_back();
        nodes_.back().type = type;
        nodes_.back().record = BlankRecord(0x4000 + nodes_.size());
        return nodes_.back();
    }

    // The data of one call for the data type: zeroed records, some with room behind their pointers.
    std::uint64_t DataFor(std::uint32_t dataType, std::uint32_t capability) {
        if (dataType == kOvTARNDataType_Null) return 0;
        if (dataType == kOvTARNDataType_Boolean || dataType == kOvTARNDataType_Integer ||
            dataType == kOvTARNDataType_Unsigned)
            return Pick(4) == 0 ? rng_() : Pick(8);
        std::uint8_t* block = NewBlock();
        std::uint8_t* room = block + kDataBytes / 2;
        const bool filled = Chance(50);
        switch (dataType) {
        case kOvTARNDataType_CallbackPtr: {
            auto* callback = reinterpret_cast<TARNCallbackRecord*>(block);
            callback->hostRef = 0x7000 + capability;
            if (Chance(15)) break;  // a null procedure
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
                std::memcpy(block, &e, sizeof e);
            }
            break;
        case kOvTARNDataType_ArrayPtr:
            if (filled) {
                auto* a = reinterpret_cast<TARNArrayRecord*>(block);
                a->elementCount = Pick(kDataBytes / 8);
                a->elementSize = 1;
                a->data = room;
            }
            break;
        case kOvTARNDataType_GenericPtr:
            if (filled) {
                auto* v = reinterpret_cast<TARNVideoDataRecord*>(block);
                v->length = Pick(kDataBytes / 2);
                v->buffer = room;
            }
            break;
        case kOvTARNDataType_StringPtr:
            if (filled) std::memcpy(block, "ABCD0001.JPG", 13);
            break;
        default:
            if (filled)
                for (std::size_t i = 0; i < 64; ++i) block[i] = static_cast<std::uint8_t>(rng_());
            break;
        }
        return Ptr(block);
    }

    // A child id for an Open under this node: mostly one the host was told of.
    std::uint32_t ChildId(const Node& parent) {
        switch (parent.type) {
        case kOvTARNObjectType_Module:
            return Chance(85) ? cameraId_ : Pick(4);
        case kOvTARNObjectType_Source:
            if (!g_heardIds.empty() && Chance(80)) {
                auto it = g_heardIds.begin();
                std::advance(it, Pick(static_cast<std::uint32_t>(g_heardIds.size())));
                return static_cast<std::uint32_t>(*it);
            }
            return Chance(50) ? 0x28000000u + Pick(16) : rng_();
        case kOvTARNObjectType_Item: {
            static constexpr std::uint32_t kKinds[] = {1, 8, 4, 2};
            return kKinds[Pick(4)];
        }
        default:
            return Pick(16);
        }
    }

    void OneCall() {
        // Mostly open objects; now and then a record the host already closed.
        std::vector<Node*> open, closed;
        for (Node& n : nodes_) {
            if (n.opened) (n.record.moduleRef != nullptr ? open : closed).push_back(&n);
        }
        const bool stale = open.empty() || (!closed.empty() && Chance(4));
        std::vector<Node*>& from = stale ? closed : open;
        if (from.empty()) return;
        Node& node = *from[Pick(static_cast<std::uint32_t>(from.size()))];
        const std::uint32_t roll = Pick(100);
        if (roll < 8) {
            Call(&node.record, kOvTARNCommand_Async, 0, 0, 0);
        } else if (roll < 16) {
            if (open.size() >= 48) return;
            Node& child = AddNode(node.type + 1);
            const std::uint32_t dataType = Chance(95) ? kOvTARNDataType_ObjectPtr : Pick(20);
            if (Call(&node.record, kOvTARNCommand_Open, ChildId(node), dataType, Ptr(&child.record)) == 0) {
                child.opened = true;
                Describe(child);
            }
        } else if (roll < 19) {
            // Parents go less often than children, so that the tree grows.
            if (Pick(4) < node.type) Call(&node.record, kOvTARNCommand_Close, 0, 0, 0);
        } else if (roll < 22) {
            std::uint32_t count = static_cast<std::uint32_t>(node.capIds.size()) + Pick(3) - 1;
            if (Chance(20)) count = Pick(8);
            Call(&node.record, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr,
                 Ptr(NewBlock()));  // the block has room for 30 records
        } else if (roll < 24) {
            Call(&node.record, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(NewBlock()));
        } else if (roll < 30) {
            const std::uint32_t command = kOvTARNCommand_Mark + Pick(3);
            Call(&node.record, command, 0, 0, 0);
        } else if (roll < 34) {
            Call(&node.record, kOvTARNCommand_EnumChildren, 0, 0, 0);
        } else if (roll < 37) {
            Call(&node.record, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(NewBlock()));
        } else if (roll < 38) {
            Call(&node.record, kOvTARNCommand_Last + 1 + Pick(4), 0, 0, 0);
        } else {
            // Capability commands: a capability of the object with its own data type, mostly.
            const std::uint32_t command = kOvTARNCommand_CapStart + Pick(5);
            std::uint32_t capability = Pick(0x8600);
            std::uint32_t dataType = Pick(20);
            if (!node.capIds.empty() && Chance(85)) {
                const std::uint32_t i = Pick(static_cast<std::uint32_t>(node.capIds.size()));
                capability = node.capIds[i];
                if (Chance(75)) dataType = DataTypeOfCapType(node.capTypes[i]);
            }
            Call(&node.record, command, capability, dataType, DataFor(dataType, capability), Chance(97));
        }
    }

    // The camera goes on: new pictures, and now and then a change of a setting.
    void CameraActivity() {
        OvSimObject picture{};
        picture.fileName = "ABCD0001.JPG";
        picture.captureDate = "20240305T102030";
        picture.size = 20000;
        sim_.OvSimAddObject(camera_, &picture, kAnnounceOnCard);
        sim_.OvSimSetProperty(camera_, 0x5004, Pick(3));
    }

    // Opens a child of the node as a host does; null when the Open failed.
    Node* OpenChild(Node& parent, std::uint32_t id) {
        Node& child = AddNode(parent.type + 1);
        if (Call(&parent.record, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&child.record)) != 0)
            return nullptr;
        child.opened = true;
        Describe(child);
        return &child;
    }
    void Listen(Node& node) {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&HearEvent), 0x3E};
        Call(&node.record, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback));
    }

    // What an ordinary host has open before the calls turn wild: the camera's source listening, an item
    // of a picture it announced, and the item's image and thumbnail.
    void OrdinaryTree(Node& module) {
        Node* source = OpenChild(module, cameraId_);
        ASSERT_NE(source, nullptr);
        Listen(*source);
        for (int i = 0; i < 3; ++i) CameraActivity();
        for (int step = 0; step < 20 && g_heardIds.size() < 3; ++step)
            Call(&source->record, kOvTARNCommand_Async, 0, 0, 0);
        ASSERT_FALSE(g_heardIds.empty()) << "the camera announced its pictures";
        Node* item = OpenChild(*source, static_cast<std::uint32_t>(*g_heardIds.begin()));
        ASSERT_NE(item, nullptr);
        Listen(*item);
        EXPECT_NE(OpenChild(*item, 1), nullptr);
        EXPECT_NE(OpenChild(*item, 8), nullptr);
    }

    // Closes every record still open, children before parents.
    void CloseEverything() {
        for (std::uint32_t type = kOvTARNObjectType_DataObject; type >= kOvTARNObjectType_Module; --type)
            for (Node& node : nodes_) {
                if (node.opened && node.type == type && node.record.moduleRef != nullptr) {
                    EXPECT_EQ(Call(&node.record, kOvTARNCommand_Close, 0, 0, 0), 0) << "type " << type;
                }
            }
    }

    std::uint32_t cameraId_ = 0;  // the camera as the module lists it
    // OV_HOSTILE_SEED explores other sequences by hand; the suite runs the fixed one.
    std::mt19937 rng_{
        std::getenv("OV_HOSTILE_SEED") ? static_cast<std::uint32_t>(std::atoi(std::getenv("OV_HOSTILE_SEED"))) : kSeed};
    std::deque<Node> nodes_;  // records stay where they are while open
    std::vector<CallLog> calls_;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
};

TEST_F(HostileHostTest, RandomWellFormedCallsAreAnsweredAsTheModuleMay) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    g_calls = &calls_;
    g_badCompletions.clear();
    g_heardIds.clear();
    calls_.reserve(kCalls * 2);

    Node& module = AddNode(kOvTARNObjectType_Module);
    ASSERT_EQ(Call(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module.record)), 0);
    module.opened = true;
    Describe(module);
    moduleRecord_ = module.record;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
    ASSERT_NO_FATAL_FAILURE(OrdinaryTree(module));
    std::size_t moduleNode = 0;
    for (int i = 0; i < kCalls; ++i) {
        if (i % 400 == 0) CameraActivity();
        if (nodes_[moduleNode].record.moduleRef == nullptr && Chance(20)) {
            // The host opens the module again after closing it.
            Node& again = AddNode(kOvTARNObjectType_Module);
            moduleNode = nodes_.size() - 1;
            if (Call(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&again.record)) == 0) {
                again.opened = true;
                Describe(again);
            }
        }
        OneCall();
        if (HasFatalFailure()) break;
    }
    CloseEverything();
    g_calls = nullptr;

    EXPECT_TRUE(g_badCompletions.empty())
        << g_badCompletions.size() << " completions with results not allowed, first " << g_badCompletions.front();
    int twice = 0, never = 0;
    for (const CallLog& call : calls_) {
        if (call.completions > 1) ++twice;
        const bool queued = call.returned == kOvTARNResult_Pending ||
                            (call.command == kOvTARNCommand_Mark && call.returned == kOvTARNResult_Success);
        if (queued && call.completions == 0) ++never;
    }
    EXPECT_EQ(twice, 0) << "commands completed more than once";
    EXPECT_EQ(never, 0) << "queued commands never completed";
    std::map<std::uint32_t, int> opened;
    for (const Node& node : nodes_) opened[node.type] += node.opened ? 1 : 0;
    for (std::uint32_t type = kOvTARNObjectType_Module; type <= kOvTARNObjectType_DataObject; ++type)
        EXPECT_GE(opened[type], 2) << "the calls reached objects of type " << type;
}

}  // namespace
}  // namespace ov::hosttest
