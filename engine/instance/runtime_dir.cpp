#include "instance/runtime_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::instance {

namespace {

// A folder of ours, not a link, in which the mode bits of forbidden are all clear.
bool IsOwnFolder(const std::string& path, mode_t forbidden, std::string& problem) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        problem = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & forbidden) != 0) {
        problem = path + " is not a private folder of this user";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> RuntimeDirectory(std::string& problem) {
    // A runtime folder of another user, or one that others may write, is not used: whoever can
    // replace the socket there would be handed this user's songs and keywords.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string ignored;
    if (runtime != nullptr && runtime[0] == '/' && IsOwnFolder(runtime, S_IWGRP | S_IWOTH, ignored)) {
        return std::string(runtime);
    }
    const std::string folder = "/tmp/zephtun-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Nobody else may even enter the folder of our own making.
    if (!IsOwnFolder(folder, S_IRWXG | S_IRWXO, problem)) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine::instance
