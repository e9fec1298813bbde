/*
 * Keeps the resource tables of each module in one process-wide registry and answers lookups by
 * module handle and id. PmRegisterResources settles the image folder and stores the tables; the
 * Find functions then run a small lambda on the module under the registry lock. Menus, accelerator
 * tables and dialogs are found directly in the tables, while bitmaps and icons go through
 * LoadImage, which reads a PNG on the first request and caches the outcome. The pointers handed
 * out outlive the lock, so callers depend on the module not being registered again while they use
 * an image.
 */
#include "resources/registry.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gpi/png.h"

namespace pm::res {
namespace {

using ImageCache = std::map<ULONG, std::unique_ptr<const gpi::Surface>>;  // null: not loadable

// The caches live with the tables they were filled from, so replacing a module also drops its
// decoded images and its remembered failures.
struct Module {
    ResourceTables tables;
    std::string imageDirectory;
    ImageCache bitmaps;
    ImageCache icons;
};

class Registry {
public:
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }

    void Register(HMODULE handle, const ResourceTables& tables, std::string imageDirectory) {
        auto module = std::make_unique<Module>();
        module->tables = tables;
        module->imageDirectory = std::move(imageDirectory);
        std::lock_guard guard(lock_);
        // Registering a handle again destroys the old Module, and with it every image pointer
        // given out for that handle.
        modules_[handle] = std::move(module);
    }

    // Runs f on the module under the lock; returns f's result, or null without the module.
    template <typename F>
    auto WithModule(HMODULE handle, F f) -> decltype(f(std::declval<Module&>())) {
        // The mutex is not recursive, so f must not call back into the registry. Image files are
        // also read under it, which keeps two threads from decoding the same image twice.
        std::lock_guard guard(lock_);
        const auto it = modules_.find(handle);
        if (it == modules_.end()) return nullptr;
        return f(*it->second);
    }

private:
    std::mutex lock_;
    std::map<HMODULE, std::unique_ptr<Module>> modules_;
};

// A linear search in which the first of several records with the same id wins. The result points
// into the table's own storage, not at a copy.
template <typename Record>
const Record* FindById(std::span<const Record> records, ULONG id) {
    const auto it = std::find_if(records.begin(), records.end(), [id](const Record& r) { return r.id == id; });
    return it == records.end() ? nullptr : &*it;
}

std::filesystem::path ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the fallback makes image folders relative to the current directory.
    return error ? std::filesystem::path("./program") : path;
}

// A relative image folder lies beside the executable in a build tree, and in the program's
// data folder once installed (<prefix>/share/<program>/ for <prefix>/bin/<program>).
std::string ImageFolder(const std::string& relative) {
    const std::filesystem::path executable = ExecutablePath();
    const std::filesystem::path beside = executable.parent_path() / relative;
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / executable.filename() / relative;
    std::error_code ignored;
    // For /opt/bin/app and "images" this tries /opt/bin/images, then /opt/share/app/images. The
    // first wins when both exist, and it is also the answer when neither does.
    if (!std::filesystem::is_directory(beside, ignored) && std::filesystem::is_directory(installed, ignored)) {
        return installed.lexically_normal().string();
    }
    return beside.string();
}

const gpi::Surface* LoadImage(const Module& module, ImageCache& cache, std::span<const ImageFile> named,
                              const std::string& defaultName, ULONG id) {
    // A hit may hold null, which means an earlier attempt failed. That failure lasts until the
    // module is registered again, even if the file appears meanwhile.
    if (const auto it = cache.find(id); it != cache.end()) return it->second.get();
    const ImageFile* file = FindById(named, id);
    const std::string path = module.imageDirectory + "/" + (file != nullptr ? std::string(file->fileName) : defaultName);
    auto image = std::make_unique<gpi::Surface>();
    // A missing or broken file is remembered, so it is not read again on every lookup.
    if (!gpi::ReadPng(path, *image)) image.reset();
    return cache.emplace(id, std::move(image)).first->second.get();
}

}  // namespace

const MenuTemplate* FindMenu(HMODULE module, ULONG id) {
    return Registry::Instance().WithModule(module, [id](Module& m) { return FindById(m.tables.menus, id); });
}

const AccelTableTemplate* FindAccelTable(HMODULE module, ULONG id) {
    return Registry::Instance().WithModule(module, [id](Module& m) { return FindById(m.tables.accelTables, id); });
}

const DialogTemplate* FindDialog(HMODULE module, ULONG id) {
    return Registry::Instance().WithModule(module, [id](Module& m) { return FindById(m.tables.dialogs, id); });
}

const gpi::Surface* FindBitmap(HMODULE module, ULONG id) {
    return Registry::Instance().WithModule(module, [id](Module& m) {
        // Bitmap 12 is read from "12.png" unless the table names a file for it. An id missing from
        // the table is therefore still tried on disk.
        return LoadImage(m, m.bitmaps, m.tables.bitmaps, std::to_string(id) + ".png", id);
    });
}

const gpi::Surface* FindIcon(HMODULE module, ULONG id) {
    return Registry::Instance().WithModule(module, [id](Module& m) {
        // Icons have their own cache and file prefix because a bitmap and an icon may share an id:
        // icon 12 defaults to "icon12.png".
        return LoadImage(m, m.icons, m.tables.icons, "icon" + std::to_string(id) + ".png", id);
    });
}

}  // namespace pm::res

BOOL PmRegisterResources(HMODULE module, const ResourceTables& tables, PCSZ imageDirectory) {
    if (imageDirectory == nullptr) return FALSE;
    std::string directory(imageDirectory);
    // Only a path from the root is taken as given; other names are resolved against the
    // executable's place, not the current directory.
    if (directory.empty() || directory[0] != '/') {
        directory = pm::res::ImageFolder(directory);
    }
    pm::res::Registry::Instance().Register(module, tables, std::move(directory));
    return TRUE;
}
