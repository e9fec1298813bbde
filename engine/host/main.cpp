// The player host: answers --help and --version, hands its arguments to a running player or
// becomes the player, loads the front end and runs it on this thread.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "audio/player.h"
#include "audio/reports.h"
#include "host/argument_store.h"
#include "host/console_answer.h"
#include "host/frontend_library.h"
#include "host/host_functions.h"
#include "host/reports.h"
#include "instance/handover_message.h"
#include "instance/runtime_dir.h"
#include "instance/single_instance.h"
#include "pm/win.h"

// Generated from resources/zephtun.rc: registers the menus, keys, bitmaps and icon as module 0.
BOOL RegisterPlayerResources();

namespace {

using namespace engine;

// The executable's absolute path: argument 0 of every block, and where the front end lives.
std::string ExecutablePath(const std::string& argument0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self.string();
    }
    return std::filesystem::absolute(argument0, error).lexically_normal().string();
}

std::string CurrentDirectory() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// Claims the single place of the player; a later start hands over and gets told to end.
// Nothing comes back when the place cannot be had (the player then runs on its own).
std::optional<instance::InstanceClaim> ClaimOrHandOver(const std::vector<std::string>& arguments, bool& handedOver) {
    std::string problem;
    auto folder = instance::RuntimeDirectory(problem);
    auto claim = folder ? instance::ClaimInstance(*folder, problem) : std::nullopt;
    if (!claim) {
        std::cerr << "zephtun: starting without the single-instance hand-over: " << problem << "\n";
        return std::nullopt;
    }
    if (claim->primary) {
        return claim;
    }
    const auto files = instance::AbsoluteArguments({arguments.begin() + 1, arguments.end()}, CurrentDirectory());
    handedOver = instance::SendHandOver(claim->socketPath, files);
    if (!handedOver) {
        std::cerr << "zephtun: the running player did not take the arguments; starting another one\n";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.empty()) {
        arguments.emplace_back("zephtun");
    }
    if (const auto answer = host::ConsoleAnswer(arguments)) {
        std::cout << *answer;
        return 0;
    }
    arguments[0] = ExecutablePath(arguments[0]);

    bool handedOver = false;
    auto claim = ClaimOrHandOver(arguments, handedOver);
    if (handedOver) {
        return 0;
    }

    std::string problem;
    const auto library = host::FrontEndLibrary::Load(host::FrontEndCandidates(arguments[0]), problem);
    if (!library) {
        std::cerr << "zephtun: " << problem << "\n";
        return 1;
    }
    RegisterPlayerResources();

    host::ArgumentStore store(arguments);
    const DebugWindowFunction debugWindow = library->DebugWindow();
    audio::Reports reports(
        [](std::uintptr_t window, std::uint32_t message, std::intptr_t mp1) {
            WinPostMsg(static_cast<HWND>(window), message, MPFROMLONG(mp1), nullptr);
        },
        [debugWindow](const std::string& line) {
            if (debugWindow != nullptr) {
                debugWindow(line.c_str());
            }
        });
    audio::Player player(reports);
    std::optional<instance::InstanceServer> server;
    if (claim) {
        server.emplace(
            std::move(*claim),
            [&](std::vector<std::string> handed) {
                store.HandOver(std::move(handed));
                reports.Post(GUIM_ARGS, 0);
            },
            [&](const std::string& line) { reports.Log(line); });
    }
    const host::HostBinding binding(player, reports, store);
    const std::uint32_t result = library->Entry()(0, &host::qel_msg, &host::AcquireArguments, &host::ReleaseArguments);
    return static_cast<int>(result);
}
