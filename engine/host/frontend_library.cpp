/*
 * Finds the front end's shared library and looks up its functions. Load takes the first candidate
 * that exists; if that one cannot be loaded or lacks its entry, the search ends with an
 * explanation and later candidates are not tried. The returned object owns the handle, so its
 * function pointers may be used only while it lives.
 */
#include "host/frontend_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace engine::host {

namespace {
constexpr char kLibraryName[] = "libzephtun.so";
}  // namespace

std::vector<std::string> FrontEndCandidates(const std::string& executable) {
    const std::filesystem::path folder = std::filesystem::path(executable).parent_path();
    // For /opt/z/bin/player this gives /opt/z/bin/libzephtun.so, then
    // /opt/z/lib/zephtun/libzephtun.so.
    return {(folder / kLibraryName).string(),
            (folder.parent_path() / "lib" / "zephtun" / kLibraryName).lexically_normal().string()};
}

// unique_ptr calls this for a non-null handle only, so a failed dlopen never reaches dlclose.
void FrontEndLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

std::optional<FrontEndLibrary> FrontEndLibrary::Load(const std::vector<std::string>& candidates,
                                                     std::string& problem) {
    for (const std::string& path : candidates) {
        std::error_code ignored;
        // With the error code overload, a path that cannot be examined counts as absent and does
        // not throw.
        if (!std::filesystem::exists(path, ignored)) {
            continue;
        }
        FrontEndLibrary library;
        // RTLD_NOW resolves the library's functions here, so a missing one is reported now and not
        // at its first call.
        library.handle_.reset(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
        if (!library.handle_) {
            problem = "cannot load the user interface " + path + ": " + dlerror();
            return std::nullopt;
        }
        library.entry_ = reinterpret_cast<EntryFunction>(dlsym(library.handle_.get(), kEntryName));
        if (library.entry_ == nullptr) {
            problem = "the user interface " + path + " has no entry " + kEntryName;
            return std::nullopt;
        }
        library.debugWindow_ = reinterpret_cast<DebugWindowFunction>(dlsym(library.handle_.get(), kDebugWindowName));
        return library;
    }
    problem = std::string("cannot find the user interface ") + kLibraryName + " (looked for";
    for (const std::string& path : candidates) {
        problem += " " + path;
    }
    problem += ")";
    return std::nullopt;
}

}  // namespace engine::host
