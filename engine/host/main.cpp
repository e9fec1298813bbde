// The player host: answers --help and --version, hands its arguments to a running player or
// becomes the player, loads the front end and runs it on this thread.
#include <unistd.h>

#include <atomic>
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
#include "host/shutdown_signals.h"
#include "instance/handover_message.h"
#include "instance/instance_server.h"
#include "instance/runtime_dir.h"
#include "instance/single_instance.h"
#include "pm/screen.h"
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

enum class StartKind {
    Player,      // this start is the player
    HandedOver,  // a running player took the arguments: this start ends
    Failed,      // a player runs but did not take them: this start ends with an error
};

// Claims the single place of the player; a later start hands over. Nothing is claimed when the
// place cannot be had (the player then runs on its own), but while another player holds it no
// second one ever starts.
StartKind ClaimOrHandOver(const std::vector<std::string>& arguments, std::optional<instance::InstanceClaim>& claim) {
    std::string problem;
    auto folder = instance::RuntimeDirectory(problem);
    claim = folder ? instance::ClaimInstance(*folder, problem) : std::nullopt;
    if (!claim) {
        std::cerr << "zephtun: starting without the single-instance hand-over: " << problem << "\n";
        return StartKind::Player;
    }
    if (claim->primary) {
        return StartKind::Player;
    }
    const std::string socketPath = claim->socketPath;
    claim.reset();
    const auto files = instance::AbsoluteArguments({arguments.begin() + 1, arguments.end()}, CurrentDirectory());
    if (instance::SendHandOver(socketPath, files)) {
        return StartKind::HandedOver;
    }
    std::cerr << "zephtun: the running player did not take the arguments (it is busy or closing)\n";
    return StartKind::Failed;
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

    std::optional<instance::InstanceClaim> claim;
    switch (ClaimOrHandOver(arguments, claim)) {
    case StartKind::Player: break;
    case StartKind::HandedOver: return 0;
    case StartKind::Failed: return 1;
    }
    // From here on, before any thread starts, the signals that end the player wait for it.
    host::ShutdownSignals::Block();

    // A player nobody can see is of no use: without a display it says so and ends (the memory
    // desktop only when PM_BACKEND asks for it).
    if (!PmOpenDisplay()) {
        std::cerr << "zephtun: no display to show the player on (DISPLAY or WAYLAND_DISPLAY unset, or the display "
                     "cannot be opened)\n";
        return 1;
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
    // Once the player is closing, no hand-over starts anything in it any more.
    std::atomic<bool> closing = false;
    const host::ShutdownSignals signals([&] {
        closing = true;
        reports.Post(WM_CLOSE, 0);
    });
    std::optional<instance::InstanceServer> server;
    if (claim) {
        server.emplace(
            std::move(*claim),
            [&](std::vector<std::string> handed) {
                if (closing) {
                    return false;
                }
                store.HandOver(std::move(handed));
                reports.Post(GUIM_ARGS, 0);
                return true;
            },
            [&](const std::string& line) { reports.Log(line); });
    }
    const host::HostBinding binding(player, reports, store);
    const std::uint32_t result = library->Entry()(0, &host::qel_msg, &host::AcquireArguments, &host::ReleaseArguments);
    closing = true;
    return static_cast<int>(result);
}
