// CPU time of the player playing a 60-second MP3 through SDL's disk driver, against the CPU time
// of `mpg123 -w` decoding the same file to WAV, measured side by side in alternating rounds.
// Usage: bench_engine_playback PLAYER [ROUNDS]   (PLAYER: the zephtun copy beside the script
// front end). Prints every round and the medians; fails when the player needs more than 1.2 times.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr double kAllowedRatio = 1.2;

// Runs the command to its end; returns the CPU seconds (user + system) it used, or -1.
double CpuSeconds(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment) {
    // The extra variables come first, so they win over ours of the same name.
    std::vector<std::string> variables = extraEnvironment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        variables.emplace_back(*entry);
    }
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", command[0].c_str(), status);
        return -1;
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PLAYER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string player = fs::absolute(argv[1]).string();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::string pattern = (fs::temp_directory_path() / "zephtun-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return 2;
    }
    const fs::path work = pattern;
    fs::create_directory(work / "run");
    fs::permissions(work / "run", fs::perms::owner_all);
    const std::string wav = (work / "music.wav").string();
    const std::string mp3 = (work / "music.mp3").string();
    // Two sweeping tones: the decoder works on changing spectra, as with music.
    const std::string make = "sox -q -n -r 44100 -c 2 -b 16 '" + wav +
                             "' synth 60 sine 220-880 sine 330-1320 vol 0.4 && lame --quiet -b 192 '" + wav + "' '" +
                             mp3 + "'";
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "cannot make the test song\n");
        return 2;
    }
    const std::vector<std::string> playerEnvironment = {
        "PM_BACKEND=headless", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (work / "out.raw").string(),
        "XDG_RUNTIME_DIR=" + (work / "run").string(), "ZEPHTUN_SCRIPT_LOG=" + (work / "log.txt").string()};

    std::vector<double> reference;
    std::vector<double> playing;
    for (int round = 1; round <= rounds; ++round) {
        reference.push_back(CpuSeconds({"mpg123", "-q", "-w", (work / "out.wav").string(), mp3}, {}));
        playing.push_back(CpuSeconds({player, "guard=120", "play=" + mp3, "until-stop"}, playerEnvironment));
        std::printf("round %d: mpg123 -w %.3f s CPU, player %.3f s CPU\n", round, reference.back(), playing.back());
        if (reference.back() < 0 || playing.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 2;
        }
    }
    fs::remove_all(work);
    const double ratio = Median(playing) / Median(reference);
    std::printf("median: mpg123 -w %.3f s, player %.3f s, ratio %.2f (allowed %.1f)\n", Median(reference),
                Median(playing), ratio, kAllowedRatio);
    return ratio <= kAllowedRatio ? 0 : 1;
}
