// pmrc: compiles a resource script into C++ source for the windowing layer.
//
//   pmrc <script> -o <output.cpp> [--function <name>] [--image-dir <folder checked now>]
//        [--runtime-image-dir <folder read at run time; relative = beside the executable>]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "generator.h"
#include "parser.h"

namespace {

constexpr std::size_t kMostErrorsShown = 50;

struct Options {
    std::string script;
    std::string output;
    std::string function = "RegisterResources";
    std::string imageDirectory;
    std::string runtimeImageDirectory;
};

// Returns 2 for a wrong command line, which a build can tell from the 1 that main returns for a
// script or file error.
int Usage() {
    std::cerr << "usage: pmrc <script> -o <output.cpp> [--function <name>] [--image-dir <folder>]"
                 " [--runtime-image-dir <folder>]\n";
    return 2;
}

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that comes last without its value matches none of the value branches; since it
        // starts with "-" it is not taken as the script either and ends in the usage message.
        const bool hasValue = i + 1 < argc;
        if (argument == "-o" && hasValue) {
            options.output = argv[++i];
        } else if (argument == "--function" && hasValue) {
            options.function = argv[++i];
        } else if (argument == "--image-dir" && hasValue) {
            options.imageDirectory = argv[++i];
        } else if (argument == "--runtime-image-dir" && hasValue) {
            options.runtimeImageDirectory = argv[++i];
        } else if (!argument.starts_with("-") && options.script.empty()) {
            // Only the first plain argument becomes the script; a second one is refused rather
            // than replacing it.
            options.script = argument;
        } else {
            return false;
        }
    }
    return !options.script.empty() && !options.output.empty();
}

// Writes beside the target and renames, so a failed run never leaves half a file.
bool WriteFile(const std::string& path, const std::string& content) {
    // Kept in the target's own folder, so that the rename stays within one file system.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename; some platforms refuse to rename a
        // file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The flush is checked too, because a full disk may show up only when the buffered text is
        // written out.
        if (!(out << content) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) return Usage();

    // Binary mode hands over the line ends untouched; the line scanner deals with "\r\n" itself.
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::cerr << options.script << ": error: cannot read the resource script\n";
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();

    pmrc::Diagnostics errors;
    // The text from source.str() lives until this statement ends, which is long enough: the Script
    // keeps its own strings and no views into the source.
    const pmrc::Script script = pmrc::ParseScript(source.str(), options.imageDirectory, errors);
    // Any error stops the run before the output is touched, so an earlier generated file stays as
    // it was.
    if (!errors.empty()) {
        for (std::size_t i = 0; i < errors.size() && i < kMostErrorsShown; ++i) {
            std::cerr << options.script << ":" << errors[i].line << ": error: " << errors[i].message << "\n";
        }
        // With 73 errors, 50 are listed and this line says "... and 23 more".
        if (errors.size() > kMostErrorsShown) std::cerr << "... and " << errors.size() - kMostErrorsShown << " more\n";
        return 1;
    }
    // Absolute paths keep the #line directives valid whatever folder the compiler runs in. Without
    // a run-time image folder, the one checked now is used for both.
    const pmrc::GeneratorOptions generatorOptions{
        .scriptPath = std::filesystem::absolute(options.script).string(),
        .outputPath = std::filesystem::absolute(options.output).string(),
        .functionName = options.function,
        .imageDirectory = options.runtimeImageDirectory.empty() ? options.imageDirectory : options.runtimeImageDirectory,
    };
    if (!WriteFile(options.output, pmrc::GenerateSource(script, generatorOptions))) {
        std::cerr << options.output << ": error: cannot write the generated source\n";
        return 1;
    }
    return 0;
}
