#pragma once
#include "contracts/TarnRecords.h"
#include <cstdint>
#include <vector>

namespace ov::camfeed {

class ModuleClient;

// The client's mirror of one opened module object: module, source, item or data object.
struct ObjectNode {
    TARNObjectRecord* record = nullptr;  // its host reference is this node
    std::int32_t objectId = 0;           // 0x8000 for the module node
    ObjectNode* parent = nullptr;
    ModuleClient* client = nullptr;               // whose module opened it; the tree's own
    std::vector<ObjectNode*> children;            // owned
    std::vector<TARNCapInfoRecord> capabilities;  // as GetCapInfo listed them
};

inline constexpr std::int32_t kModuleNodeId = 0x8000;

// A node without children or capabilities, with a record whose host reference is the node; it belongs to
// its parent's client.
ObjectNode* NewObjectNode(std::int32_t id, ObjectNode* parent);
// The module object's node, the root of the client's tree.
ObjectNode* NewModuleNode(ModuleClient& client);
// Frees the node, its record and its whole subtree (no module call).
void DeleteObjectNode(ObjectNode* node);

ObjectNode* FindChildNode(const ObjectNode* node, std::int32_t id);
const TARNCapInfoRecord* FindCapInfo(const ObjectNode* node, std::uint32_t capId);
// The node lists the capability and one of the operations in the mask.
bool HasCapabilityOperation(const ObjectNode* node, std::uint32_t capId, std::uint32_t operations);
// The node lists the capability with this capability type and the operation.
bool IsListedAs(const ObjectNode* node, std::uint32_t capId, std::uint32_t capType, std::uint32_t operation);

}  // namespace ov::camfeed
