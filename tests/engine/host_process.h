// Runs the real player (a copy beside the script front end) as a child process with the test's
// environment, and reads what the script front end recorded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::test {

// The folder that holds the player copy and the script front end.
std::filesystem::path ScriptHostFolder();

class HostProcess {
public:
    // Starts program with the arguments; environment = ours with the changes (empty value: unset).
    HostProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment, const std::filesystem::path& workingFolder);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // The exit status, or -1 when the guard ran out (the process is killed then).
    int Wait(std::chrono::milliseconds guard = std::chrono::seconds(60));
    std::string Output() const;  // stdout and stderr together
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::filesystem::path outputFile_;
};

std::vector<std::string> ReadLines(const std::filesystem::path& file);
// Waits until the file holds a line equal to line; false after the guard.
bool WaitForLine(const std::filesystem::path& file, const std::string& line,
                 std::chrono::milliseconds guard = std::chrono::seconds(20));

}  // namespace engine::test
