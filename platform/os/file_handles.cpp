/*
 * Keeps one mutex-guarded set of descriptors, which DosOpen fills, DosClose empties and the other
 * handle calls consult before reaching the system.
 */
#include "os/file_handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace pm::os {
namespace {

struct OpenFiles {
    std::mutex lock;
    std::unordered_set<int> descriptors;
};

OpenFiles& Files() {
    static OpenFiles files;
    return files;
}

}  // namespace

void RegisterFile(int fd) {
    auto& files = Files();
    std::lock_guard guard(files.lock);
    files.descriptors.insert(fd);
}

bool UnregisterFile(int fd) {
    auto& files = Files();
    std::lock_guard guard(files.lock);
    return files.descriptors.erase(fd) == 1;
}

int DescriptorOf(HFILE file) {
    // Tested before the cast, since a larger value would not fit an int.
    if (file > static_cast<HFILE>(INT32_MAX)) return -1;
    const auto fd = static_cast<int>(file);
    // Standard streams pass without registration.
    if (fd <= 2) return fd;
    auto& files = Files();
    std::lock_guard guard(files.lock);
    return files.descriptors.contains(fd) ? fd : -1;
}

}  // namespace pm::os
