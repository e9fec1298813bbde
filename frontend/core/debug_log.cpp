/*
 * Writes the debug log by opening, extending and closing the file for each line, so no handle is
 * kept between calls. LogLine builds the stamped text first and takes the file lock only for the
 * writing. Text offered to LogOrHold before logging is on waits in memory until StartLogging
 * replays it through LogLine.
 */
#include "core/debug_log.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kLogFileName = "zephdbg.txt";
constexpr char kEndOfFileMark = 0x1A;

// Serialises the writing of lines (and emptying the file) across all threads, so that a line
// never finds the file held by another writer.
std::mutex logFileLock;

// Owns one open handle and closes it on destruction. Copying is barred because two owners would
// close the same handle twice.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { Close(); }

    // Opens the existing log for appending; an end-of-file mark at its end is removed.
    bool OpenForAppend() {
        ULONG action = 0;
        // A missing file makes this fail instead of creating one; LogLine then falls back to
        // Create.
        if (DosOpen(kLogFileName, &file_, &action, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                    OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE) != NO_ERROR) {
            return false;
        }
        open_ = true;
        std::int64_t end = 0;
        if (DosSetFilePtr(file_, 0, FILE_END, &end) != NO_ERROR) {
            Close();
            return false;
        }
        // An empty file has no last byte to look at, and end - 1 would be negative.
        if (end > 0) DropEndOfFileMark(end);
        return true;
    }

    // Creates the log anew, empty.
    bool Create() {
        ULONG action = 0;
        open_ = DosOpen(kLogFileName, &file_, &action, OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
                        OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE) == NO_ERROR;
        return open_;
    }

    void Write(std::string_view bytes) {
        ULONG written = 0;
        DosWrite(file_, bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    }

private:
    void Close() {
        if (open_) DosClose(file_);
        open_ = false;
    }

    // Leaves the file position at the (new) end in every case.
    void DropEndOfFileMark(std::int64_t end) {
        std::int64_t position = 0;
        char last = 0;
        ULONG read = 0;
        if (DosSetFilePtr(file_, end - 1, FILE_BEGIN, &position) == NO_ERROR &&
            DosRead(file_, &last, 1, &read) == NO_ERROR && read == 1 && last == kEndOfFileMark) {
            DosSetFileSize(file_, end - 1);
        }
        DosSetFilePtr(file_, 0, FILE_END, &position);
    }

    HFILE file_ = NULLHANDLE;
    bool open_ = false;
};

std::string TwoDigits(unsigned value) {
    // 7 gives "07"; of a larger value only the last two digits remain, so 123 gives "23".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

ShortText LogStamp(const DATETIME& now) {
    return ShortText(TwoDigits(now.hours) + ":" + TwoDigits(now.minutes) + ":" + TwoDigits(now.seconds) + ":" +
                     TwoDigits(now.hundredths) + " - ");
}

void LogLine(TextRef text) {
    DATETIME now;
    DosGetDateTime(&now);
    const HeapText line = TextJoin({LogStamp(now), text});
    // Declared before the file, so it is destroyed after it: the handle is closed while the lock
    // is still held.
    std::lock_guard lock(logFileLock);
    LogFile file;
    if (!file.OpenForAppend() && !file.Create()) return;
    file.Write(line.View());
    file.Write("\r\n");
}

void LogFromEngine(std::int32_t /*level*/, const char* text) {
    if (DebugLog) LogLine(TextJoin({"Debug_Window - ", text}));
}

void ResetLog() {
    std::lock_guard lock(logFileLock);
    LogFile().Create();
}

namespace {
std::vector<HeapText> heldLines;
}  // namespace

void StartLogging() {
    // ResetLog must come first, or it would wipe the replayed lines. It has released the lock by
    // the time LogLine takes it again.
    ResetLog();
    DebugLog = true;
    // Held lines are stamped here, with the time of the replay and not the time they were held.
    for (const HeapText& line : heldLines) LogLine(line);
    heldLines.clear();
}

void LogOrHold(TextRef text) {
    if (DebugLog) {
        LogLine(text);
    } else {
        heldLines.push_back(HeapText::Copy(text.View()));
    }
}

std::uint64_t MemoryInUse() {
    std::uint64_t bytes = 0;
    DosQueryMemoryInUse(&bytes);
    return bytes;
}

void LogMemory() {
    if (DebugLog) LogLine("Memory used = " + std::to_string(MemoryInUse()) + " bytes");
}
