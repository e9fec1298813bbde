#include "os/file_handles.h"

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
    if (file <= 2) return static_cast<int>(file);
    auto& files = Files();
    std::lock_guard guard(files.lock);
    const auto fd = static_cast<int>(file);
    return static_cast<HFILE>(fd) == file && files.descriptors.contains(fd) ? fd : -1;
}

}  // namespace pm::os
