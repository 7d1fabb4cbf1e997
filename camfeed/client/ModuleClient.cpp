/*
 * Sends commands to the loaded module and waits for those it answers as pending. The helpers go
 * through IssueCommand to the node's client, whose Issue hands the module a ticket and keeps
 * calling it until the completion callback has marked that ticket. ListCapabilities combines two
 * such commands, the count and then the read.
 */
#include "camfeed/client/ModuleClient.h"
#include "camfeed/client/CompletionTicket.h"
#include <windows.h>
#include <new>

namespace ov::camfeed {

namespace {

constexpr std::int32_t kPending = 1;
constexpr std::int32_t kSizeMismatch = -124;
// A module whose list keeps changing between the count and the read is given up on at last.
constexpr int kListAttempts = 16;
constexpr DWORD kAsyncPauseMs = 10;

// The host reference is the ticket's address as Issue passed it. Completing drops the module's
// reference, so the ticket may be gone afterwards.
void OnCommandComplete(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t,
                       std::uint64_t hostRef, std::int32_t result) {
    auto* ticket = reinterpret_cast<CompletionTicket*>(static_cast<std::uintptr_t>(hostRef));
    if (ticket) ticket->Complete(result);
}

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

std::int32_t ModuleClient::Issue(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param,
                                 std::uint32_t dataType, std::uint64_t data) {
    // Set first, so that a return without a call does not leave an older command's result behind.
    lastResult_ = kNoTicket;
    TARNEntryPointProc entry = entry_;
    if (!entry) return kNoTicket;
    CompletionTicket* ticket = CompletionTicket::Create();
    if (!ticket) return kNoTicket;
    std::int32_t result = entry(object, command, param, dataType, data, &OnCommandComplete, Ptr(ticket));
    // Only a pending command completes later; one that ended inside the call has completed already
    // (or never will, when the module skipped its completion).
    if (result == kPending) {
        while (!ticket->Completed()) {
            // Lets the module go on with its work. It carries no ticket and no callback, so it
            // cannot complete the one waited for; an answer other than 0 or 1 gives up the wait.
            std::int32_t step = entry(object, kOvTARNCommand_Async, 0, kOvTARNDataType_Null, 0, nullptr, 0);
            if (step != 0 && step != kPending) break;
            // Looked at again so that a completion made inside this call does not cost another
            // pause.
            if (ticket->Completed()) break;
            Sleep(kAsyncPauseMs);
        }
    }
    ticket->Release();
    // Still 1 for a command that was waited for: the result in the ticket is not used.
    lastResult_ = result;
    return result;
}

std::int32_t IssueCommand(const ObjectNode* node, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                          std::uint64_t data) {
    if (!node || !node->client) return kNoTicket;
    return node->client->Issue(node->record, command, param, dataType, data);
}

bool IssueCapSet(const ObjectNode* node, std::uint32_t capId, std::uint32_t dataType, std::uint64_t data) {
    return IssueCommand(node, kOvTARNCommand_CapSet, capId, dataType, data) == 0;
}

bool IssueCapGet(const ObjectNode* node, std::uint32_t capId, std::uint32_t dataType, std::uint64_t data) {
    return IssueCommand(node, kOvTARNCommand_CapGet, capId, dataType, data) == 0;
}

bool IssueCapGetArray(const ObjectNode* node, std::uint32_t capId, std::uint32_t dataType, std::uint64_t data) {
    return IssueCommand(node, kOvTARNCommand_CapGetArray, capId, dataType, data) == 0;
}

bool IssueChildEnumeration(const ObjectNode* node) {
    return IssueCommand(node, kOvTARNCommand_EnumChildren, 0, kOvTARNDataType_Null, 0) == 0;
}

bool ListCapabilities(ObjectNode* node) {
    if (!node || !node->record) return false;
    for (int attempt = 0; attempt < kListAttempts; ++attempt) {
        node->capabilities.clear();
        std::uint32_t count = 0;
        std::int32_t r =
            IssueCommand(node, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count));
        if (r == kSizeMismatch) continue;
        // A pending count passes as success with an empty list; other answers are failures.
        if (r != 0) return r == kPending;
        std::vector<TARNCapInfoRecord> list;
        try {
            list.resize(count);
        } catch (const std::bad_alloc&) {
            return true;  // an empty list
        }
        // The count is sent along with the buffer. If the list grew from 5 to 6 since it was
        // counted, an answer of -124 starts the next round with a new count.
        r = IssueCommand(node, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(list.data()));
        if (r == kSizeMismatch) continue;  // the list changed in between
        if (r != 0 && r != kPending) return false;
        // Moved in only after the read, so the node does not show a partly filled list.
        node->capabilities = std::move(list);
        return true;
    }
    return false;
}

}  // namespace ov::camfeed
