// OS calls of the windowing layer: files, directory search, path information, threads,
// event semaphores, sleep, local date and time and the millisecond counter, on POSIX.
// Paths use "/". Every call returns NO_ERROR or one of the ERROR_ codes below.
#pragma once

#include <cstdint>

#include "pm/types.h"

using HFILE = LHANDLE;

// ---- Return codes -------------------------------------------------------------------------
constexpr APIRET NO_ERROR = 0;
constexpr APIRET ERROR_FILE_NOT_FOUND = 1;
constexpr APIRET ERROR_PATH_NOT_FOUND = 2;
constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 3;
constexpr APIRET ERROR_ACCESS_DENIED = 4;
constexpr APIRET ERROR_INVALID_HANDLE = 5;
constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 6;
constexpr APIRET ERROR_INVALID_PARAMETER = 7;
constexpr APIRET ERROR_SHARING_VIOLATION = 8;
constexpr APIRET ERROR_OPEN_FAILED = 9;
constexpr APIRET ERROR_NO_MORE_FILES = 10;
constexpr APIRET ERROR_TIMEOUT = 11;
constexpr APIRET ERROR_DUPLICATE_NAME = 12;
constexpr APIRET ERROR_DISK_FULL = 13;
constexpr APIRET ERROR_WRITE_PROTECT = 14;
constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 15;
constexpr APIRET ERROR_NEGATIVE_SEEK = 16;
constexpr APIRET ERROR_BUFFER_OVERFLOW = 17;
constexpr APIRET ERROR_INVALID_NAME = 18;
constexpr APIRET ERROR_INVALID_LEVEL = 19;
constexpr APIRET ERROR_DIR_NOT_EMPTY = 20;
constexpr APIRET ERROR_CURRENT_DIRECTORY = 21;
constexpr APIRET ERROR_ALREADY_POSTED = 22;
constexpr APIRET ERROR_ALREADY_RESET = 23;
constexpr APIRET ERROR_TOO_MANY_POSTS = 24;
constexpr APIRET ERROR_SEM_BUSY = 25;
constexpr APIRET ERROR_SEM_NOT_FOUND = 26;
constexpr APIRET ERROR_TOO_MANY_HANDLES = 27;
constexpr APIRET ERROR_INVALID_THREADID = 28;
constexpr APIRET ERROR_THREAD_NOT_TERMINATED = 29;
constexpr APIRET ERROR_INVALID_FLAG = 30;
constexpr APIRET ERROR_GEN_FAILURE = 31;

// ---- Files --------------------------------------------------------------------------------
// DosOpen openFlags: one action for an existing file combined with one for a missing file.
constexpr ULONG OPEN_ACTION_FAIL_IF_EXISTS = 0x0000;
constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
constexpr ULONG OPEN_ACTION_REPLACE_IF_EXISTS = 0x0002;
constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
constexpr ULONG OPEN_ACTION_CREATE_IF_NEW = 0x0010;

// DosOpen openMode: one access mode combined with one share mode. DENYWRITE and
// DENYREADWRITE hold an exclusive advisory lock for the life of the handle; a second
// such open, in this or another process, fails with ERROR_SHARING_VIOLATION.
constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
constexpr ULONG OPEN_ACCESS_WRITEONLY = 0x0001;
constexpr ULONG OPEN_ACCESS_READWRITE = 0x0002;
constexpr ULONG OPEN_SHARE_DENYREADWRITE = 0x0010;
constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
constexpr ULONG OPEN_SHARE_DENYREAD = 0x0030;  // taken like DENYREADWRITE
constexpr ULONG OPEN_SHARE_DENYNONE = 0x0040;

// DosOpen *action.
constexpr ULONG FILE_EXISTED = 1;
constexpr ULONG FILE_CREATED = 2;
constexpr ULONG FILE_TRUNCATED = 3;

// DosSetFilePtr methods.
constexpr ULONG FILE_BEGIN = 0;
constexpr ULONG FILE_CURRENT = 1;
constexpr ULONG FILE_END = 2;

// Created files get mode 0666 & ~umask. The handles 0, 1 and 2 are the standard streams.
PM_API APIRET DosOpen(PCSZ name, HFILE* file, ULONG* action, ULONG openFlags, ULONG openMode);
PM_API APIRET DosRead(HFILE file, PVOID buffer, ULONG length, ULONG* bytesRead);
PM_API APIRET DosWrite(HFILE file, const void* buffer, ULONG length, ULONG* bytesWritten);
PM_API APIRET DosSetFilePtr(HFILE file, std::int64_t offset, ULONG method, std::int64_t* newPosition);
PM_API APIRET DosSetFileSize(HFILE file, std::int64_t size);
PM_API APIRET DosResetBuffer(HFILE file);  // flushes the file to the disk
PM_API APIRET DosClose(HFILE file);
PM_API APIRET DosDelete(PCSZ name);
PM_API APIRET DosMove(PCSZ oldName, PCSZ newName);  // renames, replacing nothing: fails when newName exists
PM_API APIRET DosCreateDir(PCSZ name);               // one level; mode 0777 & ~umask
PM_API APIRET DosDeleteDir(PCSZ name);

// ---- File attributes, dates and path information -------------------------------------------
constexpr ULONG FILE_NORMAL = 0x0000;
constexpr ULONG FILE_READONLY = 0x0001;   // not writable by this process
constexpr ULONG FILE_HIDDEN = 0x0002;     // name begins with "."
constexpr ULONG FILE_SYSTEM = 0x0004;     // neither a regular file nor a directory
constexpr ULONG FILE_DIRECTORY = 0x0010;
constexpr ULONG FILE_ARCHIVED = 0x0020;   // every regular file

// Local date and time of a file, as the classic packed fields (year counts from 1980).
struct FDATE {
    USHORT day = 0;     // 1..31
    USHORT month = 0;   // 1..12
    USHORT year = 0;    // years since 1980
};
struct FTIME {
    USHORT twosecs = 0;  // seconds / 2
    USHORT minutes = 0;
    USHORT hours = 0;
};

constexpr ULONG FIL_STANDARD = 1;
constexpr ULONG FIL_QUERYFULLNAME = 5;

struct FILESTATUS3 {
    FDATE fdateCreation;  // the status-change time: Linux keeps no creation time everywhere
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    std::uint64_t cbFile = 0;       // size in bytes
    std::uint64_t cbFileAlloc = 0;  // bytes allocated on the disk
    ULONG attrFile = 0;
};

// FIL_STANDARD fills a FILESTATUS3; FIL_QUERYFULLNAME writes the absolute, normalized name
// ("." and ".." removed, symbolic links kept) as a NUL-terminated text into buffer; the path
// need not exist then.
PM_API APIRET DosQueryPathInfo(PCSZ path, ULONG infoLevel, PVOID buffer, ULONG length);
PM_API APIRET DosQueryFileInfo(HFILE file, ULONG infoLevel, PVOID buffer, ULONG length);  // FIL_STANDARD

// The current directory, without a trailing "/" (except for "/" itself). *length is the
// buffer size; when it is too small, ERROR_BUFFER_OVERFLOW and *length the size needed.
PM_API APIRET DosQueryCurrentDir(PSZ buffer, ULONG* length);
PM_API APIRET DosSetCurrentDir(PCSZ dir);

// ---- Directory search ---------------------------------------------------------------------
constexpr HDIR HDIR_CREATE = ~HDIR{0};
constexpr ULONG CCHMAXPATHCOMP = 256;
constexpr ULONG CCHMAXPATH = 4096;

struct FILEFINDBUF3 {
    ULONG oNextEntryOffset = 0;  // bytes to the next entry in the buffer, 0 for the last
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    std::uint64_t cbFile = 0;
    std::uint64_t cbFileAlloc = 0;
    ULONG attrFile = 0;
    BYTE cchName = 0;
    CHAR achName[CCHMAXPATHCOMP] = {};
};

// fileSpec is a directory and a mask: "/music/*.mp3". The mask knows "*" and "?"; a mask
// ending in ".*" also matches names without a dot, so "*.*" matches everything. Matching is
// case-sensitive. attribute lists the special kinds wanted besides normal files:
// FILE_DIRECTORY for directories, FILE_HIDDEN for names beginning with "."; "." and ".." are
// directories (not hidden) and are reported in every directory but "/".
// *dir is HDIR_CREATE on entry and receives the new search handle. *searchCount is the most
// entries wanted on entry and the number written on return; entries are packed into buffer
// at sizeof(FILEFINDBUF3) strides. ERROR_NO_MORE_FILES when nothing (more) matches;
// DosFindFirst then still hands out no handle.
PM_API APIRET DosFindFirst(PCSZ fileSpec, HDIR* dir, ULONG attribute, PVOID buffer, ULONG length,
                           ULONG* searchCount, ULONG infoLevel);
PM_API APIRET DosFindNext(HDIR dir, PVOID buffer, ULONG length, ULONG* searchCount);
PM_API APIRET DosFindClose(HDIR dir);

// ---- Threads ------------------------------------------------------------------------------
using PFNTHREAD = void (*)(std::uintptr_t parameter);

constexpr ULONG CREATE_READY = 0x0000;     // the thread runs at once
constexpr ULONG STACK_SPARSE = 0x0000;
constexpr ULONG STACK_COMMITTED = 0x0002;  // accepted; Linux backs any stack on first touch

constexpr ULONG DCWW_WAIT = 0;
constexpr ULONG DCWW_NOWAIT = 1;

// Starts routine(parameter) on a new thread with a stack of at least stackSize bytes (small
// sizes are raised to a floor that 64-bit code needs). Thread ids are positive and never reused.
PM_API APIRET DosCreateThread(TID* tid, PFNTHREAD routine, std::uintptr_t parameter, ULONG flags,
                              ULONG stackSize);
// Waits until the thread's routine has returned; DCWW_NOWAIT gives ERROR_THREAD_NOT_TERMINATED
// while it runs. A thread can be waited for once; unknown ids give ERROR_INVALID_THREADID.
PM_API APIRET DosWaitThread(TID* tid, ULONG option);
// The calling thread's id: the DosCreateThread id, or a fresh one for other threads.
PM_API TID DosQueryThreadId();

// ---- Event semaphores ---------------------------------------------------------------------
// Named semaphores ("\SEM32\ZEPHTUN\EVSEM01"; "/" is taken for "\", letters are compared
// ignoring case) live in this process; a second create of a name in use fails with
// ERROR_DUPLICATE_NAME, DosOpenEventSem finds it. A semaphore lives until every create and
// open has been closed.
constexpr ULONG DC_SEM_SHARED = 0x0001;

constexpr ULONG SEM_INDEFINITE_WAIT = ~ULONG{0};
constexpr ULONG SEM_IMMEDIATE_RETURN = 0;

PM_API APIRET DosCreateEventSem(PCSZ name, HEV* event, ULONG flags, BOOL posted);
// By name, or by handle when name is null (*event then holds the handle).
PM_API APIRET DosOpenEventSem(PCSZ name, HEV* event);
// ERROR_SEM_BUSY while a thread waits on it.
PM_API APIRET DosCloseEventSem(HEV event);
// Counts the post; ERROR_ALREADY_POSTED when it was posted before (the post still counts).
PM_API APIRET DosPostEventSem(HEV event);
// *postCount (may be null) receives the posts since the last reset; ERROR_ALREADY_RESET when
// there were none.
PM_API APIRET DosResetEventSem(HEV event, ULONG* postCount);
// Returns when the semaphore is posted (it stays posted), or ERROR_TIMEOUT after timeout ms.
PM_API APIRET DosWaitEventSem(HEV event, ULONG timeout);
PM_API APIRET DosQueryEventSem(HEV event, ULONG* postCount);

// ---- Time ---------------------------------------------------------------------------------
struct DATETIME {
    BYTE hours = 0;
    BYTE minutes = 0;
    BYTE seconds = 0;
    BYTE hundredths = 0;
    BYTE day = 0;       // 1..31
    BYTE month = 0;     // 1..12
    USHORT year = 0;    // four digits
    SHORT timezone = 0; // minutes west of UTC
    BYTE weekday = 0;   // 0 = Sunday
};

PM_API APIRET DosGetDateTime(DATETIME* dateTime);
PM_API APIRET DosSleep(ULONG milliseconds);

// DosQuerySysInfo(first, last, buffer, length) fills one ULONG per index first..last.
constexpr ULONG QSV_MAX_PATH_LENGTH = 1;
constexpr ULONG QSV_MS_COUNT = 2;   // milliseconds since an arbitrary start, monotonic, wraps at 2^32
constexpr ULONG QSV_TIME_LOW = 3;   // seconds since 1970-01-01 UTC, low and high halves
constexpr ULONG QSV_TIME_HIGH = 4;
constexpr ULONG QSV_MAX = QSV_TIME_HIGH;

PM_API APIRET DosQuerySysInfo(ULONG first, ULONG last, PVOID buffer, ULONG length);

// ---- Heap -----------------------------------------------------------------------------------
// The bytes in use on the process's heap: all the heap has taken from the system, less the
// free space it records (block headers count as used).
PM_API APIRET DosQueryMemoryInUse(std::uint64_t* bytes);
