/*
 * Keeps one table from dialog handle to shared record, guarded by a mutex that is held just for
 * the lookup or change, not while a dialog procedure runs. DialogShellProc looks the record up for
 * each message; without one, the message gets default window handling.
 */
#include "dialog_record.h"

#include <map>
#include <mutex>

namespace pm::ctl {
namespace {

struct Records {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<DialogRecord>> byHandle;
};

Records& TheRecords() {
    static Records records;
    return records;
}

}  // namespace

std::shared_ptr<DialogRecord> FindDialogRecord(HWND dialog) {
    Records& records = TheRecords();
    std::lock_guard lock(records.mutex);
    const auto it = records.byHandle.find(dialog);
    return it == records.byHandle.end() ? nullptr : it->second;
}

void AddDialogRecord(HWND dialog, std::shared_ptr<DialogRecord> record) {
    Records& records = TheRecords();
    std::lock_guard lock(records.mutex);
    records.byHandle[dialog] = std::move(record);
}

void RemoveDialogRecord(HWND dialog) {
    Records& records = TheRecords();
    std::lock_guard lock(records.mutex);
    records.byHandle.erase(dialog);
}

MRESULT DialogShellProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Held for the whole call, so the record outlives its removal if the procedure destroys the
    // dialog.
    const std::shared_ptr<DialogRecord> record = FindDialogRecord(hwnd);
    if (!record) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const MRESULT result = record->dialogProc ? record->dialogProc(hwnd, msg, mp1, mp2) : WinDefDlgProc(hwnd, msg, mp1, mp2);
    // Removed last, so the procedure can still find the record during WM_DESTROY.
    if (msg == WM_DESTROY) RemoveDialogRecord(hwnd);
    return result;
}

}  // namespace pm::ctl
