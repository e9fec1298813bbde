// The front end, libzephtun.so: found beside the executable or in the install's library folder,
// loaded with dlopen, and its entries looked up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/entry.h"

namespace engine::host {

// Where to look for the library, in order, for the executable at the given absolute path.
std::vector<std::string> FrontEndCandidates(const std::string& executable);

class FrontEndLibrary {
public:
    // The loaded library, or nothing with an explanation for the user in problem.
    static std::optional<FrontEndLibrary> Load(const std::vector<std::string>& candidates, std::string& problem);

    EntryFunction Entry() const { return entry_; }
    DebugWindowFunction DebugWindow() const { return debugWindow_; }  // null when not exported

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Closer> handle_;
    EntryFunction entry_ = nullptr;
    DebugWindowFunction debugWindow_ = nullptr;
};

}  // namespace engine::host
