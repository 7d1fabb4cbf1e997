/*
 * Builds, searches and frees the tree of nodes that mirrors the module's opened objects. A node's
 * record refers back to it by address, which is how the event procedures find it, so a node must
 * stay in place while its object can still raise events. The searches take a null node and find
 * nothing.
 */
#include "camfeed/client/ObjectNode.h"
#include <new>

namespace ov::camfeed {

ObjectNode* NewObjectNode(std::int32_t id, ObjectNode* parent) {
    auto* node = new (std::nothrow) ObjectNode;
    if (!node) return nullptr;
    node->record = new (std::nothrow) TARNObjectRecord{};
    // A node is handed out only together with its record.
    if (!node->record) {
        delete node;
        return nullptr;
    }
    node->record->hostRef = reinterpret_cast<std::uintptr_t>(node);
    node->objectId = id;
    node->parent = parent;
    if (parent) node->client = parent->client;
    return node;
}

// There is no parent to take the client from, so it is set here and passed on to the nodes created
// below.
ObjectNode* NewModuleNode(ModuleClient& client) {
    ObjectNode* node = NewObjectNode(kModuleNodeId, nullptr);
    if (node) node->client = &client;
    return node;
}

// Children go first. The node is not taken out of its parent's list; the caller must do that if
// the parent lives on.
void DeleteObjectNode(ObjectNode* node) {
    if (!node) return;
    for (ObjectNode* child : node->children) DeleteObjectNode(child);
    delete node->record;
    delete node;
}

ObjectNode* FindChildNode(const ObjectNode* node, std::int32_t id) {
    if (!node) return nullptr;
    for (ObjectNode* child : node->children)
        if (child && child->objectId == id) return child;
    return nullptr;
}

// The result points into the node's list and is valid only until that list is cleared or replaced.
const TARNCapInfoRecord* FindCapInfo(const ObjectNode* node, std::uint32_t capId) {
    if (!node) return nullptr;
    for (const TARNCapInfoRecord& info : node->capabilities)
        if (info.capId == capId) return &info;
    return nullptr;
}

bool HasCapabilityOperation(const ObjectNode* node, std::uint32_t capId, std::uint32_t operations) {
    const TARNCapInfoRecord* info = FindCapInfo(node, capId);
    // One shared bit is enough: operations 5 and mask 6 share 4, so the answer is true.
    return info && (info->operations & operations) != 0;
}

bool IsListedAs(const ObjectNode* node, std::uint32_t capId, std::uint32_t capType, std::uint32_t operation) {
    const TARNCapInfoRecord* info = FindCapInfo(node, capId);
    return info && info->capType == capType && (info->operations & operation) != 0;
}

}  // namespace ov::camfeed
