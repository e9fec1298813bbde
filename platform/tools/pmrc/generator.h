// C++ source from a parsed resource script: the tables and one registration function.
#pragma once

#include <string>

#include "script.h"

namespace pmrc {

struct GeneratorOptions {
    std::string scriptPath;      // named in #line directives, so compile errors point at the script
    std::string outputPath;      // the generated file, named where its own code resumes
    std::string functionName = "RegisterResources";
    std::string imageDirectory;  // where the layer reads the PNG files at run time
};

// The source defines `BOOL <functionName>()`, which registers everything as module 0.
std::string GenerateSource(const Script& script, const GeneratorOptions& options);

}  // namespace pmrc
