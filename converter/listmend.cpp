/*
 * Runs one conversion from arguments to exit code. The banner comes first, then a usage request or
 * an unknown type ends the run before a file is touched. A job opens the source, creates the
 * destination, converts, and reports success only after checking for write and read errors.
 */
#include "converter/listmend.h"

#include <memory>
#include <variant>

#include "converter/arguments.h"
#include "converter/files.h"
#include "converter/readers.h"

namespace listmend {

namespace {

constexpr std::string_view kNotValidPath = " is not a valid path.";

int Convert(const ConversionJob& job, Console& console) {
    const std::unique_ptr<InputFile> source = OpenSourceFile(job.source);
    if (!source) {
        console.ShowFatal(job.source, kNotValidPath);
        return kSourceNotOpened;
    }
    CreatedFile destination = CreateNewFile(job.destination);
    if (destination.status == CreateStatus::Exists) {
        console.ShowFatal(job.destination, " exists in path.");
        return kDestinationExists;
    }
    if (destination.status == CreateStatus::Failed) {
        console.ShowFatal(job.destination, kNotValidPath);
        return kDestinationNotCreated;
    }
    // Built only after this run has created the file, so a file that existed before is not
    // removed. Every return before Keep, including the one for a type without a reader, deletes
    // the destination.
    CreatedFileRemover removeOnFailure(job.destination);
    if (!HasReader(job.type)) {
        console.ShowLine("Feature still to come.. ");
        return kTypeNotConvertible;
    }
    LineReader reader(*source);
    PlaylistWriter writer(*destination.file);
    ConvertSource(job.type, reader, writer, console);
    console.EndProgressLine();
    // A playlist cut short by a full disk or a failing drive is not reported as done.
    if (!destination.file->Close()) {
        console.ShowFatal(job.destination, " could not be written.");
        return kDestinationNotCreated;
    }
    // To the line reader a read error looks like the end of the input; this flag tells the two
    // apart.
    if (source->ReadFailed()) {
        console.ShowFatal(job.source, " could not be read.");
        return kSourceNotOpened;
    }
    removeOnFailure.Keep();
    console.ShowLine(" Converting done.");
    return kConversionDone;
}

}  // namespace

int RunListmend(std::span<const std::string_view> arguments, Console& console) {
    console.ShowBanner();
    const CommandLine commandLine = ParseArguments(arguments);
    if (std::holds_alternative<UsageRequest>(commandLine)) {
        console.ShowUsage();
        return kUsageShown;
    }
    if (const auto* unknown = std::get_if<UnknownType>(&commandLine)) {
        console.ShowFatal(unknown->word, " is an unknown type.");
        return kTypeNotConvertible;
    }
    return Convert(std::get<ConversionJob>(commandLine), console);
}

}  // namespace listmend
