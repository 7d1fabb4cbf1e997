#pragma once
#include "camfeed/client/ModuleClient.h"
#include "camfeed/client/ObjectNode.h"
#include "contracts/TarnRecords.h"
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>

namespace ov::camfeed {

// One camera-control module file of the filter's folder, claimed for a filter instance (InstanceShare)
// and loaded, with its module object and first camera source opened through a module client of its own.
// A try makes one without the feed's lock and hands it to the feed once its camera is open; after a
// camera lost to its link the feed keeps it loaded, its objects closed, for the quick tries. Whoever holds
// it is the only one to use it, on one thread at a time.
class CameraModule {
public:
    // owner: the instance's token for its claims.
    explicit CameraModule(const void* owner);
    ~CameraModule();  // Unload
    CameraModule(const CameraModule&) = delete;
    CameraModule& operator=(const CameraModule&) = delete;

    // Claims the file and loads it. False, with nothing claimed or loaded, when another instance uses
    // the file or keeps it for a camera it lost, or when it cannot be loaded or has no entry point.
    bool Load(const std::wstring& folder, const std::wstring& name);
    // Opens the module object and its first camera source; when that fails, closes what it opened (the
    // module stays loaded).
    bool OpenCamera();
    // Closes the source and the module object; the module stays loaded and claimed.
    void CloseObjects();
    // Closes the objects, unloads the module and gives the claim up.
    void Unload();

    const std::wstring& Path() const { return path_; }
    ModuleClient& Client() { return client_; }
    const ModuleClient& Client() const { return client_; }
    ObjectNode* ModuleNode() const { return moduleNode_; }
    // The open source's node; null once the module closed it (the camera's removal).
    ObjectNode* SourceNode() const;
    std::uint32_t SourceId() const { return sourceId_; }

private:
    bool OpenModuleObject();
    bool OpenFirstSource();
    bool ReadSourceIds(TARNEnumRecord& ids);
    void CloseSource();

    const void* const owner_;
    ModuleClient client_;
    std::wstring path_;  // claimed while not empty
    HMODULE module_ = nullptr;
    ObjectNode* moduleNode_ = nullptr;
    std::uint32_t sourceId_ = 0;
};

// Looks for a camera among the modules of the folder: the kept one first (and no other when keptOnly),
// then every other ".tnx" file the owner may claim, in the folder's order. The module whose camera is
// open, or null; a kept module that opens none stays kept, its objects closed.
std::unique_ptr<CameraModule> FindCamera(const std::wstring& folder, const void* owner,
                                         std::unique_ptr<CameraModule>& kept, bool keptOnly);

}  // namespace ov::camfeed
