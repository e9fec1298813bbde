#include "instance/runtime_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::instance {

namespace {

// A folder of ours that nobody else can enter: not a link, owned by us, no rights for others.
bool IsPrivateFolder(const std::string& path, std::string& problem) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        problem = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        problem = path + " is not a private folder of this user";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> RuntimeDirectory(std::string& problem) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime);
    }
    const std::string folder = "/tmp/zephtun-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!IsPrivateFolder(folder, problem)) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine::instance
