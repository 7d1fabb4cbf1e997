/*
 * Owns the life of the host's connection to a module: loading it, opening the module and camera
 * objects, receiving their events and closing it all again. OpenModule must come first, since it
 * sets the entry point and the parent node that OpenSource needs. The module's events arrive in
 * OnModuleEvent and OnSourceEvent, which update the session through g_session. Removed objects are
 * only queued there; CloseRemovedObjects closes them later, outside the callback. CloseAll ends
 * the session, and ResultText words result codes for all the steps.
 */
#include "camfeed/client/ClientCallbacks.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "tools/samplehost/HostSession.h"
#include "tools/samplehost/ModuleFile.h"
#include <algorithm>
#include <cstdio>

namespace ov::samplehost {

namespace {

using camfeed::ObjectNode;

constexpr std::uint32_t kCapProgressProc = 0x0002;
constexpr std::uint32_t kCapEventProc = 0x0003;
constexpr std::uint32_t kCapUIRequestProc = 0x0005;

// The procedures reach the session through this pointer; one session per process.
HostSession* g_session = nullptr;

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Reverses the Ptr(node) that SetProc hands over with each procedure. The node must therefore stay
// alive for as long as the module can still call with it.
ObjectNode* NodeOf(std::uint64_t hostRef) {
    return reinterpret_cast<ObjectNode*>(static_cast<std::uintptr_t>(hostRef));
}

std::int32_t OnModuleEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data) {
    const auto id = static_cast<std::uint32_t>(data);
    ObjectNode* node = NodeOf(hostRef);
    switch (event) {
    case kOvTARNEvent_AddChild:
        std::printf("  [module] camera 0x%X announced\n", id);
        // A camera can be known already from ListCameras, so its id is added only when it is not
        // in the list yet.
        if (g_session &&
            std::find(g_session->cameras.begin(), g_session->cameras.end(), id) == g_session->cameras.end())
            g_session->cameras.push_back(id);
        break;
    case kOvTARNEvent_RemoveChild:
        std::printf("  [module] camera 0x%X removed\n", id);
        if (g_session) {
            g_session->cameras.erase(std::remove(g_session->cameras.begin(), g_session->cameras.end(), id),
                                     g_session->cameras.end());
            // Removing the open camera clears `source` at once, so later steps find no camera. The
            // node itself stays among its parent's children until the queued removal is carried
            // out.
            if (g_session->source && g_session->source->objectId == static_cast<std::int32_t>(id)) {
                g_session->source = nullptr;
                g_session->cameraRemoved = true;
            }
            // Queues the parent and the id, not the child node, which may be gone by the time the
            // queue is worked off.
            g_session->removed.emplace_back(node, static_cast<std::int32_t>(id));
        }
        break;
    case 4:
    case 267:
        // Replaces the node's capability list while a command may be running, which is why
        // PrintCapabilities iterates over a copy.
        camfeed::ListCapabilities(node);
        break;
    default:
        if (g_session && g_session->options.verbose)
            std::printf("  [module] event %u (0x%llX)\n", event, static_cast<unsigned long long>(data));
        break;
    }
    return 0;
}

std::int32_t OnSourceEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data) {
    const auto value = static_cast<std::uint32_t>(data);
    ObjectNode* node = NodeOf(hostRef);
    const bool verbose = g_session && g_session->options.verbose;
    switch (event) {
    case kOvTARNEvent_AddChild:
        // Appended without a duplicate check; on removal every entry with the id is erased, so
        // repeated announcements disappear together.
        if (g_session) g_session->objects.push_back(value);
        if (verbose) std::printf("  [camera] object 0x%X announced\n", value);
        break;
    case kOvTARNEvent_RemoveChild:
        if (g_session)
            g_session->objects.erase(std::remove(g_session->objects.begin(), g_session->objects.end(), value),
                                     g_session->objects.end());
        std::printf("  [camera] object 0x%X removed\n", value);
        if (g_session) g_session->removed.emplace_back(node, static_cast<std::int32_t>(value));
        break;
    case 4:
    case 267:
        // A capability's list or operations changed: the host's copy is read again.
        camfeed::ListCapabilities(node);
        if (verbose) std::printf("  [camera] capability 0x%X changed\n", value);
        break;
    case 6:
        if (g_session) ++g_session->valueChanges;
        if (verbose) std::printf("  [camera] value of 0x%X changed\n", value);
        break;
    default:
        if (verbose) std::printf("  [camera] event %u (0x%llX)\n", event, static_cast<unsigned long long>(data));
        break;
    }
    return 0;
}

// True also when the node does not offer Set for this capability, since there is nothing to
// install then; false means the module refused the procedure. The node's address travels along as
// the reference that NodeOf turns back.
bool SetProc(ObjectNode* node, std::uint32_t capId, void* proc) {
    if (!camfeed::HasCapabilityOperation(node, capId, kOvTARNCapOperation_Set)) return true;
    TARNCallbackRecord callback{proc, Ptr(node)};
    const std::int32_t r =
        camfeed::IssueCommand(node, kOvTARNCommand_CapSet, capId, kOvTARNDataType_CallbackPtr, Ptr(&callback));
    if (r != 0) std::printf("  installing the procedure of capability %u failed: %s\n", capId, ResultText(r).c_str());
    return r == 0;
}

// Opens a freshly made node through the entry point; prints and frees it on failure.
bool OpenNode(ObjectNode* parent, ObjectNode* node, const char* what) {
    // The module object has no parent, so it is opened with a null parent record and id 0. A
    // camera is opened with its parent's record and its own id.
    const std::int32_t r = node->client->EntryPoint()(parent ? parent->record : nullptr, kOvTARNCommand_Open,
                                                 parent ? static_cast<std::uint32_t>(node->objectId) : 0,
                                                 kOvTARNDataType_ObjectPtr, Ptr(node->record), nullptr, 0);
    if (r == 0) return true;
    std::printf("  opening the %s failed: %s\n", what, ResultText(r).c_str());
    // The node is gone after a failure, so callers must drop their pointer. They link a node into
    // the session or the tree only after this function returned true.
    camfeed::DeleteObjectNode(node);
    return false;
}

}  // namespace

// Adds a separator only when the folder lacks one: "out" and "a.jpg" give "out\a.jpg", and "out/"
// gives "out/a.jpg". Without a folder the bare name is relative to the current folder.
std::wstring HostSession::OutPath(const std::wstring& name) const {
    if (options.outFolder.empty()) return name;
    const wchar_t last = options.outFolder.back();
    return options.outFolder + (last == L'\\' || last == L'/' ? L"" : L"\\") + name;
}

bool OpenModule(HostSession& session) {
    // Set before anything is loaded, so the event procedures already find the session when the
    // module first calls them.
    g_session = &session;
    const std::wstring path = ModuleFilePath(session.options);
    std::printf("module file: %ls\n", path.c_str());
    std::string why;
    const TARNEntryPointProc entry = LoadModuleFile(session.module, path, why);
    if (!entry) {
        std::printf("  the module cannot be used: %s\n", why.c_str());
        return false;
    }
    // Has to precede OpenNode, which calls the module through the client's entry point.
    session.client.SetEntryPoint(entry);
    ObjectNode* node = camfeed::NewModuleNode(session.client);
    if (!node || !OpenNode(nullptr, node, "module object")) {
        // Undoes the steps above in reverse: the entry point is cleared before the code it points
        // into is unloaded.
        session.client.SetEntryPoint(nullptr);
        session.module.Unload();
        return false;
    }
    session.moduleNode = node;
    // Comes before SetProc, which asks the node whether each procedure can be set. A failure here
    // is printed but does not fail the opening.
    if (!camfeed::ListCapabilities(node)) std::printf("  reading the module's capability list failed\n");
    SetProc(node, kCapEventProc, reinterpret_cast<void*>(&OnModuleEvent));
    SetProc(node, kCapUIRequestProc, reinterpret_cast<void*>(&camfeed::OnUIRequest));
    return true;
}

bool OpenSource(HostSession& session, std::uint32_t id) {
    ObjectNode* parent = session.moduleNode;
    if (!parent) return false;
    // The module may have opened nothing yet, but an earlier announcement must not open it twice.
    if (ObjectNode* open = camfeed::FindChildNode(parent, static_cast<std::int32_t>(id))) {
        session.source = open;
        return true;
    }
    ObjectNode* node = camfeed::NewObjectNode(static_cast<std::int32_t>(id), parent);
    if (!node) {
        std::printf("  out of memory\n");
        return false;
    }
    if (!OpenNode(parent, node, "camera")) return false;
    // Linked only once open, so that FindChildNode finds it on a second call and CloseAll reaches
    // it through the tree.
    parent->children.push_back(node);
    session.source = node;
    session.cameraRemoved = false;
    if (!camfeed::ListCapabilities(node)) std::printf("  reading the camera's capability list failed\n");
    SetProc(node, kCapEventProc, reinterpret_cast<void*>(&OnSourceEvent));
    SetProc(node, kCapProgressProc, reinterpret_cast<void*>(&camfeed::OnProgress));
    return true;
}

namespace {

// Searches depth first and only compares `node`, never reads through it, so a pointer to a node
// that has since been deleted can be passed.
bool InTree(const ObjectNode* root, const ObjectNode* node) {
    if (!root) return false;
    if (root == node) return true;
    for (const ObjectNode* child : root->children)
        if (InTree(child, node)) return true;
    return false;
}

}  // namespace

void CloseRemovedObjects(HostSession& session) {
    while (!session.removed.empty()) {
        // Copied and taken off the queue before closing, because closing may bring further removal
        // events that append to the same vector. The loop then picks those up as well.
        const auto [parent, id] = session.removed.front();
        session.removed.erase(session.removed.begin());
        // A parent closed meanwhile took the child with it.
        if (InTree(session.moduleNode, parent) && camfeed::FindChildNode(parent, id))
            camfeed::CloseChildObject(parent, id);
    }
}

void CloseAll(HostSession& session) {
    // Pending removals need no separate handling, as the whole tree is closed below.
    session.removed.clear();
    if (session.moduleNode) {
        // A failed close is only reported; the nodes are freed and the module unloaded regardless.
        if (!camfeed::CloseObjectTree(session.moduleNode)) std::printf("closing the module's objects failed\n");
        camfeed::DeleteObjectNode(session.moduleNode);
        session.moduleNode = nullptr;
        session.source = nullptr;
    }
    session.client.SetEntryPoint(nullptr);
    session.module.Unload();
    // Cleared last, so events sent while the objects close still reach the session. The procedures
    // test for null afterwards.
    g_session = nullptr;
}

std::string ResultText(std::int32_t result) {
    struct Name {
        std::int32_t result;
        const char* text;
    };
    static constexpr Name kNames[] = {
        {kOvTARNResult_Success, "success"},
        {kOvTARNResult_Pending, "pending"},
        {kOvTARNResult_NotSupported, "not supported now"},
        {kOvTARNResult_WrongDataType, "wrong data type"},
        {kOvTARNResult_BadValue, "bad value"},
        {kOvTARNResult_SizeMismatch, "size mismatch"},
        {kOvTARNResult_Aborted, "aborted"},
        {kOvTARNResult_NoEventProc, "no event procedure"},
        {kOvTARNResult_ObjectClosed, "object closed"},
        {kOvTARNResult_OutOfMemory, "out of memory"},
        {kOvTARNResult_Unexpected, "unexpected: an object lacks what the command needs"},
        {kOvTARNResult_DeviceRemoved, "the camera was removed"},
        {kOvTARNResult_DeferredFailure, "deferred failure"},
        {camfeed::kNoTicket, "no module loaded"},
        {kHostRefused, "refused by the host"},
    };
    // Fits the longest entry: 50 characters of text, up to 11 for the number and 3 for the space
    // and parentheses.
    char text[96];
    // Stays in place when no row matches, so an unlisted code still prints its number with this
    // wording.
    const char* name = "module's own failure";
    for (const Name& n : kNames)
        if (n.result == result) name = n.text;
    std::snprintf(text, sizeof text, "%d (%s)", static_cast<int>(result), name);
    return text;
}

}  // namespace ov::samplehost
