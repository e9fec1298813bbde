#include "converter/readers.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace listmend {

namespace {

// One reader: what it shows, what it throws away first and how it treats each line.
class Reader {
public:
    virtual ~Reader() = default;
    virtual std::string_view ModeLine() const = 0;
    virtual int LinesSkippedFirst() const { return 0; }
    virtual void Take(std::string_view line, std::int64_t lineNumber, PlaylistWriter& destination) = 0;

    std::int64_t entries = 0;
    std::int64_t warnings = 0;  // entries without the ".mp3" extension, from the listing readers
};

// Every line is an entry, numbered by the line counter.
class WinAmpReader : public Reader {
public:
    std::string_view ModeLine() const override { return " Mode: WinAMP 1.7 -> zephTUN"; }
    void Take(std::string_view line, std::int64_t lineNumber, PlaylistWriter& destination) override {
        destination.WriteEntry(lineNumber, {line});
        entries = lineNumber;
    }
};

// A WinAMP list behind three header lines, which are thrown away.
class AudioRiverReader : public WinAmpReader {
public:
    std::string_view ModeLine() const override { return " Mode: AudioRiver/2 -> zephTUN"; }
    int LinesSkippedFirst() const override { return 3; }
};

// Comment lines ("#") are dropped; the entries are numbered on their own.
class Beta2Reader : public Reader {
public:
    std::string_view ModeLine() const override { return " Mode: Zephtun beta2 -> zephTUN"; }
    void Take(std::string_view line, std::int64_t, PlaylistWriter& destination) override {
        if (!line.starts_with('#')) {
            destination.WriteEntry(++entries, {line});
        }
    }
};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view lowerCasePattern) {
    return std::search(text.begin(), text.end(), lowerCasePattern.begin(), lowerCasePattern.end(),
                       [](char a, char b) { return AsciiLower(a) == b; }) != text.end();
}

// The two listing readers keep the current directory, taken from heading lines that hold a
// drive ("Directory of C:\MUSIC"), and write each file under it.
class ListingReader : public Reader {
protected:
    // A line with a drive in it sets the current directory, from the drive letter on.
    bool TakeDirectory(std::string_view line) {
        const std::size_t drive = line.find(":\\");
        if (drive == std::string_view::npos) {
            return false;
        }
        directory_.assign(line.substr(drive == 0 ? 0 : drive - 1));
        return true;
    }

    // Returns the entry line as written, for the extension check.
    std::string_view WriteFile(std::string_view name, PlaylistWriter& destination) {
        return destination.WriteEntry(++entries, {directory_, "\\", name});
    }

private:
    std::string directory_;
};

bool BeginsWithLetter(std::string_view line) {
    const auto aboveDigits = [](char c) { return static_cast<unsigned char>(c) > 0x40; };
    return std::any_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(line.size(), 2)),
                       aboveDigits);
}

// Captures of the OS/2 DIR command: file lines start with the date and carry the long
// name from column 41 on.
class OS2ListingReader : public ListingReader {
public:
    std::string_view ModeLine() const override { return " Mode: OS/2 DIR capture -> zephTUN"; }
    void Take(std::string_view line, std::int64_t, PlaylistWriter& destination) override {
        if (line.empty() || line.starts_with("  ") || TakeDirectory(line) || BeginsWithLetter(line) ||
            line.find("<DIR>") != std::string_view::npos) {
            return;
        }
        const std::string_view name = line.size() > kNameColumn ? line.substr(kNameColumn) : std::string_view();
        if (!ContainsIgnoringCase(WriteFile(name, destination), ".mp3")) {
            ++warnings;
        }
    }

private:
    static constexpr std::size_t kNameColumn = 40;
};

// Captures of the DOS DIR command: file lines hold the 8.3 name as "NAME     EXT".
class DosListingReader : public ListingReader {
public:
    std::string_view ModeLine() const override { return " Mode: DOS DIR capture -> zephTUN"; }
    void Take(std::string_view line, std::int64_t, PlaylistWriter& destination) override {
        if (line.empty() || TakeDirectory(line) || line.starts_with(' ') ||
            line.find("<DIR>") != std::string_view::npos) {
            return;
        }
        const std::size_t blank = line.find(' ');
        name_.assign(blank == std::string_view::npos ? std::string_view() : line.substr(0, blank));
        name_ += '.';
        if (line.size() > kExtensionColumn) {
            name_ += line.substr(kExtensionColumn, kExtensionLength);
        }
        if (WriteFile(name_, destination).find(".MP3") == std::string_view::npos) {
            ++warnings;
        }
    }

private:
    static constexpr std::size_t kExtensionColumn = 9;
    static constexpr std::size_t kExtensionLength = 3;
    std::string name_;
};

std::unique_ptr<Reader> MakeReader(SourceType type) {
    switch (type) {
    case SourceType::WinAmp:
        return std::make_unique<WinAmpReader>();
    case SourceType::AudioRiver:
        return std::make_unique<AudioRiverReader>();
    case SourceType::Beta2:
        return std::make_unique<Beta2Reader>();
    case SourceType::OS2Listing:
        return std::make_unique<OS2ListingReader>();
    case SourceType::DosListing:
        return std::make_unique<DosListingReader>();
    case SourceType::Fat32:
    case SourceType::Ntfs:
    case SourceType::Ext2fs:
    case SourceType::FourOS2:
        break;
    }
    return nullptr;
}

}  // namespace

bool HasReader(SourceType type) {
    return MakeReader(type) != nullptr;
}

void ConvertSource(SourceType type, LineReader& source, PlaylistWriter& destination, Console& console) {
    const std::unique_ptr<Reader> reader = MakeReader(type);
    console.ShowMode(reader->ModeLine());
    destination.WriteHeader();
    std::string line;
    line.reserve(kMaxLineLength);
    for (int skipped = 0; skipped < reader->LinesSkippedFirst(); ++skipped) {
        source.ReadLine(line);
    }
    // The body runs at least once, so an empty source reads as one empty line.
    std::int64_t lineNumber = 0;
    do {
        console.ShowProgress(++lineNumber);
        source.ReadLine(line);
        reader->Take(line, lineNumber, destination);
    } while (!source.AtEnd());
    destination.WriteEntryCount(reader->entries);
    if (reader->warnings != 0) {
        console.EndProgressLine();
        console.ShowExtensionWarning(reader->warnings);
    }
}

}  // namespace listmend
