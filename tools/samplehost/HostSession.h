#pragma once
// What one run of the sample host holds: the loaded module, the object tree of opened objects and
// the options. The steps (HostSteps.h) work on it in order.
#include "camfeed/client/ModuleClient.h"
#include "camfeed/client/ObjectNode.h"
#include "os/Library.h"
#include "tools/samplehost/HostOptions.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ov::samplehost {

struct HostSession {
    HostOptions options;
    os::Library module;
    camfeed::ModuleClient client;               // the host's link to the module's entry point
    camfeed::ObjectNode* moduleNode = nullptr;  // the open module object
    camfeed::ObjectNode* source = nullptr;      // the open camera, a child of moduleNode
    std::vector<std::uint32_t> cameras;         // ids the module's Children listed
    std::vector<std::uint32_t> objects;         // camera objects the source announced (AddChild)
    std::uint32_t valueChanges = 0;             // event 6 on the source
    bool cameraRemoved = false;
    // Objects the module announced as removed: closed by CloseRemovedObjects, not inside the event,
    // so that no node goes away under a step that is still using it.
    std::vector<std::pair<camfeed::ObjectNode*, std::int32_t>> removed;  // parent, child id

    // The path of a file in the output folder.
    std::wstring OutPath(const std::wstring& name) const;
};

// Loads the module the options name, resolves TARNEntryPoint for the client layer and opens the
// module object with the host's procedures installed. Prints the module file and what failed.
bool OpenModule(HostSession& session);
// Opens one camera as the session's source, with the host's procedures installed.
bool OpenSource(HostSession& session, std::uint32_t id);
// Closes the objects announced as removed (the steps call it between commands).
void CloseRemovedObjects(HostSession& session);
// Closes every open object and unloads the module.
void CloseAll(HostSession& session);

// A result of the host's own: it refused to go on (e.g. a camera's size beyond reason).
inline constexpr std::int32_t kHostRefused = -1001;

// The text of a TARNEntryPoint result, e.g. "-127 (not supported)".
std::string ResultText(std::int32_t result);

}  // namespace ov::samplehost
