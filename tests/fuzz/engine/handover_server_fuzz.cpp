// The running player's hand-over server under several callers at once: each input is cut into
// callers that connect together and send their bytes in slices with short pauses, some closing
// early or never finishing. Whatever they do, the server must stay up and a well-formed
// hand-over after them must be taken. Every caller gives up after a bounded time.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "instance/handover_message.h"
#include "instance/instance_server.h"
#include "instance/single_instance.h"

namespace {

using namespace engine::instance;

constexpr std::size_t kMostCallers = 6;

struct CallerScript {
    std::vector<std::uint8_t> bytes;
    std::size_t slice = 1;  // bytes per send
    int pauseMicroseconds = 0;
    bool finish = true;  // shut the sending side when done; otherwise just close
};

// Input: a count byte, then per caller a control byte and a length byte and that many bytes.
std::vector<CallerScript> Scripts(std::span<const std::uint8_t> input) {
    std::vector<CallerScript> scripts;
    if (input.empty()) {
        return scripts;
    }
    const std::size_t count = input[0] % (kMostCallers + 1);
    input = input.subspan(1);
    for (std::size_t i = 0; i < count && input.size() >= 2; ++i) {
        CallerScript script;
        const std::uint8_t control = input[0];
        const std::size_t length = std::min<std::size_t>(input[1], input.size() - 2);
        script.slice = 1 + (control & 0x0F);
        script.pauseMicroseconds = (control >> 4 & 0x07) * 200;
        script.finish = (control & 0x80) == 0;
        script.bytes.assign(input.begin() + 2, input.begin() + 2 + static_cast<std::ptrdiff_t>(length));
        // Now and then a real message, so that some callers are taken too.
        if (length > 0 && script.bytes[0] == 'M') {
            script.bytes = EncodeHandOver({std::string(script.bytes.begin() + 1, script.bytes.end())});
        }
        input = input.subspan(2 + length);
        scripts.push_back(std::move(script));
    }
    return scripts;
}

void RunCaller(const std::string& socketPath, const CallerScript& script) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const timeval timeout{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (std::size_t sent = 0; sent < script.bytes.size(); sent += script.slice) {
            const std::size_t n = std::min(script.slice, script.bytes.size() - sent);
            if (send(fd, script.bytes.data() + sent, n, MSG_NOSIGNAL) <= 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(script.pauseMicroseconds));
        }
        if (script.finish) {
            shutdown(fd, SHUT_WR);
            char answer = 0;
            [[maybe_unused]] const auto got = recv(fd, &answer, 1, 0);
        }
    }
    close(fd);
}

std::string MakeFolder() {
    char pattern[] = "/tmp/handover-server-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = MakeFolder();
    std::string problem;
    auto claim = ClaimInstance(folder, problem);
    if (!claim || !claim->primary) {
        std::abort();
    }
    const std::string socketPath = claim->socketPath;
    std::mutex mutex;
    std::vector<std::vector<std::string>> taken;
    {
        InstanceServer server(
            std::move(*claim),
            [&](std::vector<std::string> arguments) {
                std::lock_guard lock(mutex);
                taken.push_back(std::move(arguments));
                return true;
            },
            [](const std::string&) {});
        std::vector<std::thread> callers;
        for (const CallerScript& script : Scripts({data, size})) {
            callers.emplace_back([&socketPath, script] { RunCaller(socketPath, script); });
        }
        for (std::thread& caller : callers) {
            caller.join();
        }
        const std::vector<std::string> last = {"/after/the/callers.mp3", "-play"};
        if (!SendHandOver(socketPath, last)) {
            std::abort();
        }
        std::lock_guard lock(mutex);
        if (taken.empty() || taken.back() != last) {
            std::abort();
        }
    }
    return 0;
}
