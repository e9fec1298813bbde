/*
 * Runs a program as a child process with its own environment, working folder and output file, and
 * waits by polling every 10 ms. pid_ links the methods: the constructor sets it, Wait puts it back
 * to -1 once the child is reaped, and the destructor kills and reaps a child that is left.
 * WaitForLine rereads the whole file through ReadLines at each poll, so it can follow a file that
 * another process is still writing.
 */
#include "host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

extern char** environ;

namespace engine::test {

std::filesystem::path ScriptHostFolder() {
    return std::filesystem::path(ZEPHTUN_BINARY_DIR) / "bin" / "engine-script-host";
}

HostProcess::HostProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const std::filesystem::path& workingFolder) {
    // The object's address in the name keeps apart the output of processes held at the same time
    // in one folder.
    outputFile_ = workingFolder / ("output-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt");
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // A named variable is dropped here whatever its new value. The loop below adds it back
        // only when the value is not empty, which is how an empty value unsets it.
        if (!environment.contains(variable.substr(0, variable.find('=')))) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty()) {
            variables.push_back(name + "=" + value);
        }
    }
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of argv and variables, so neither list may change
    // before posix_spawn has run.
    std::vector<char*> argPointers;
    for (std::string& a : argv) argPointers.push_back(a.data());
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& v : variables) envPointers.push_back(v.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added: descriptor 1 must be the output file before 2
    // becomes its copy.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argPointers.data(), envPointers.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

HostProcess::~HostProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int HostProcess::Wait(std::chrono::milliseconds guard) {
    if (pid_ <= 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + guard;
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A reaped pid may be given to another process, so it is forgotten before the
            // destructor could kill it.
            pid_ = -1;
            // As in a shell, a child ended by SIGTERM (15) gives 128 + 15 = 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;  // the destructor kills it
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string HostProcess::Output() const {
    std::ifstream in(outputFile_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool WaitForLine(const std::filesystem::path& file, const std::string& line, std::chrono::milliseconds guard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    for (;;) {
        const auto lines = ReadLines(file);
        if (std::find(lines.begin(), lines.end(), line) != lines.end()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace engine::test
