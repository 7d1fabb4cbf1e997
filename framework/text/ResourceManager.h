#pragma once
// COvResourceManager (class 0x8003): the IOvResourceManager over the module's text table. Made per
// description query and released right after, so it holds nothing but its count and error carrier.

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvResourceManager.h"
#include "framework/text/TextTable.h"

namespace ov {

class COvResourceManager final : public IOvResourceManager {
public:
    static constexpr u32 kClassId = 0x8003;

    // Count 0 after construction: whoever creates it takes the first reference by QueryInterface.
    explicit COvResourceManager(text::TextTable& table = text::ModuleTextTable()) : table_(&table) {}
    COvResourceManager(const COvResourceManager&) = delete;
    COvResourceManager& operator=(const COvResourceManager&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool GetString(u32 textId, char* buffer, u32 size) override;
    u32 Build(void* moduleInstance) override;

private:
    ~COvResourceManager() override = default;

    i32 refs_ = 0;
    COvError error_{this};
    text::TextTable* table_;
};

}  // namespace ov
