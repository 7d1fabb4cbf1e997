#pragma once
// The one dispatch of a module's OvDevCtrlEntry on its command table (a row per command number, indexed
// by it; Row has the handler). The module commands (open and close, numbers 0 and 1) go straight to
// their handlers, which take the module lock of this process. Every other command runs under the control
// lock (the state says how long it waits: a lock held elsewhere longer answers busy), finds the module
// open as it stands once the lock is held, and its row. Every busy word leaves as the module's
// busy-at-entry word.
#include "device/ResultWords.h"
#include <cstdint>
#include <span>

namespace ov::device {

inline constexpr std::uint32_t kDevCtrlFirstControlledCommand = 2;

// What the entry returns for a handler's word: every busy word becomes the module's busy-at-entry word.
constexpr DeviceControlResult EntryResult(DeviceControlResult handlerResult, const EntryWords& words) {
    return IsBusy(handlerResult) ? words.busyAtEntry : handlerResult;
}

// The row of a command number; null past the table.
template <class Row>
const Row* FindDevCtrlRow(std::span<const Row> rows, std::uint32_t command) {
    return command < rows.size() ? &rows[command] : nullptr;
}

template <class State, class Row>
DeviceControlResult DispatchDevCtrlCommand(State& state, std::span<const Row> rows, const EntryWords& words,
                                           std::uint32_t command, void* record) {
    const Row* row = FindDevCtrlRow(rows, command);
    if (command < kDevCtrlFirstControlledCommand) return EntryResult(row->handler(state, record), words);
    if (!state.EnterControlLock()) return words.busyAtEntry;
    DeviceControlResult r;
    if (!state.IsOpen())
        r = words.moduleNotOpen;
    else if (row)
        r = row->handler(state, record);
    else
        r = words.unknownCommand;
    state.ControlLockRef().Leave();
    return EntryResult(r, words);
}

}  // namespace ov::device
