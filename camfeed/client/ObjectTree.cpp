// Opening and closing module objects, mirrored in the node tree, and the procedures installed on them.
#include "camfeed/client/ClientCallbacks.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/CapabilityIds.h"
#include <algorithm>
#include <new>

namespace ov::camfeed {

namespace {

constexpr std::uint32_t kCapProgressProc = 0x0002;
constexpr std::uint32_t kCapEventProc = 0x0003;
constexpr std::uint32_t kCapUIRequestProc = 0x0005;

// Widens a pointer to the 64-bit form that the data parameter and the records use, by way of
// uintptr_t, so the same code holds for 32-bit and 64-bit builds.
std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// An object that does not offer Set on the capability counts as done, so a missing procedure does
// not stop the others from being installed. The node's own address travels in the record next to
// the procedure, which ties the callback to this node and is why it has to be cleared before the
// node is freed.
bool SetCallback(ObjectNode* node, std::uint32_t capId, void* proc) {
    if (!HasCapabilityOperation(node, capId, kOvTARNCapOperation_Set)) return true;
    TARNCallbackRecord callback{proc, Ptr(node)};
    return IssueCapSet(node, capId, kOvTARNDataType_CallbackPtr, Ptr(&callback));
}

// Clearing is a Set with the Null data type and no record; the test for Set mirrors SetCallback,
// so whatever was skipped there is skipped here too.
bool ClearCallback(ObjectNode* node, std::uint32_t capId) {
    if (!HasCapabilityOperation(node, capId, kOvTARNCapOperation_Set)) return true;
    return IssueCapSet(node, capId, kOvTARNDataType_Null, 0);
}

void* EventProcFor(std::uint32_t objectType) {
    switch (objectType) {
    case kOvTARNObjectType_Module:
        return reinterpret_cast<void*>(&OnModuleEvent);
    case kOvTARNObjectType_Source:
        return reinterpret_cast<void*>(&OnSourceEvent);
    case kOvTARNObjectType_Item:
        return reinterpret_cast<void*>(&OnItemEvent);
    case kOvTARNObjectType_DataObject:
        return reinterpret_cast<void*>(&OnDataEvent);
    default:
        return nullptr;
    }
}

// Callbacks off, then Close; the node itself is left to the caller.
bool CloseOne(ObjectNode* node) {
    // The callbacks must go before the Close: their records hold the node's address, and the
    // callers free or strip the node soon after. If removing them fails, no Close is sent.
    if (!RemoveCallbacks(node)) return false;
    return IssueCommand(node, kOvTARNCommand_Close, 0, kOvTARNDataType_Null, 0) == 0;
}

// Closes the node's descendants, deepest first, freeing each closed one.
bool CloseDescendants(ObjectNode* node) {
    // Takes the front child afresh each round, because the erase shifts the list. On a failure the
    // children already closed are gone, while the failing one and those behind it stay listed, so
    // a later call starts again at that child.
    while (!node->children.empty()) {
        ObjectNode* child = node->children.front();
        if (!CloseDescendants(child) || !CloseOne(child)) return false;
        node->children.erase(node->children.begin());
        DeleteObjectNode(child);
    }
    return true;
}

// A host that takes no pictures listens to a source only for a live view that needs the camera's events.
bool ListensTo(const ObjectNode* node, std::uint32_t type) {
    if (type != kOvTARNObjectType_Source || !node->client || node->client->TakesPictures()) return true;
    return IsListedAs(node, kOvCapId_LiveViewImageStatus, kOvTARNCapType_Enum, kOvTARNCapOperation_Get);
}

}  // namespace

// Returns true once the module has accepted the Open and the node stands in the parent's list;
// every earlier exit leaves the list's contents as they were.
bool OpenChildObject(ObjectNode* parent, std::int32_t id) {
    if (!parent || !parent->record) return false;
    ObjectNode* node = nullptr;
    try {
        // The room is made before the Open so that the push_back further down cannot throw.
        // Otherwise a lack of memory there would leave an object open in the module with no node
        // to close it by.
        parent->children.reserve(parent->children.size() + 1);
        node = NewObjectNode(id, parent);
    } catch (const std::bad_alloc&) {
    }
    if (!node) {
        ConsoleWrite("There is not enough memory\n");
        return false;
    }
    const TARNEntryPointProc entry = parent->client ? parent->client->EntryPoint() : nullptr;
    // The command goes to the parent's record, with the child's id as the parameter and the new
    // node's record as the data. Without a client or an entry point, kNoTicket stands in for the
    // result.
    std::int32_t r = entry ? entry(parent->record, kOvTARNCommand_Open, static_cast<std::uint32_t>(id),
                                   kOvTARNDataType_ObjectPtr, Ptr(node->record), nullptr, 0)
                           : kNoTicket;
    if (r != 0) {
        ConsoleWrite("Failed in Opening an object.\n");
        // The node is not in the parent's list yet, so no list entry has to be taken back here.
        DeleteObjectNode(node);
        return false;
    }
    parent->children.push_back(node);  // room reserved above
    // The capabilities have to be listed first, since SetCallback passes over a capability the
    // node does not show with a Set operation.
    ListCapabilities(node);
    InstallCallbacks(node);
    return true;
}

bool CloseChildObject(ObjectNode* parent, std::int32_t id) {
    ObjectNode* child = FindChildNode(parent, id);
    if (!child) return false;
    if (!CloseDescendants(child)) return false;
    if (!CloseOne(child)) return false;
    auto& siblings = parent->children;
    // There is no test for end(): the erase relies on FindChildNode having returned a member of
    // this same list.
    siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    DeleteObjectNode(child);
    return true;
}

bool CloseObjectTree(ObjectNode* moduleNode) {
    if (!moduleNode || !moduleNode->record) return true;
    if (!CloseDescendants(moduleNode)) return false;
    if (!CloseOne(moduleNode)) return false;
    delete moduleNode->record;
    // The module's node outlives its record. The null pointer marks it as closed: a second
    // CloseObjectTree then returns true at once, and OpenChildObject refuses it as a parent.
    moduleNode->record = nullptr;
    moduleNode->capabilities.clear();
    return true;
}

// Stops at the first refusal and leaves the procedures installed so far in place.
bool InstallCallbacks(ObjectNode* node) {
    if (!node || !node->record) return false;
    if (!SetCallback(node, kCapProgressProc, reinterpret_cast<void*>(&OnProgress))) return false;
    const std::uint32_t type = node->record->objectType;
    if (void* proc = EventProcFor(type); proc && ListensTo(node, type) && !SetCallback(node, kCapEventProc, proc))
        return false;
    if (type == kOvTARNObjectType_Module &&
        !SetCallback(node, kCapUIRequestProc, reinterpret_cast<void*>(&OnUIRequest)))
        return false;
    return true;
}

bool RemoveCallbacks(ObjectNode* node) {
    if (!node || !node->record) return false;
    if (!ClearCallback(node, kCapProgressProc) || !ClearCallback(node, kCapEventProc)) return false;
    if (node->record->objectType == kOvTARNObjectType_Module && !ClearCallback(node, kCapUIRequestProc)) return false;
    return true;
}

}  // namespace ov::camfeed
