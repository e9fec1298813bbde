#include "converter/console.h"

#include <array>

namespace listmend {

namespace {

// The small centred dot that separates name and version in the banner.
constexpr std::string_view kBulletOperator = "\xE2\x88\x99";
constexpr std::string_view kVersion = "0.20";

constexpr std::string_view kProgressText = " Working on line : ";

// Redrawing a terminal line for every one of a million source lines would cost more than the
// conversion; the count is redrawn at most this often and always when the line ends.
constexpr std::chrono::milliseconds kProgressInterval{50};

constexpr std::array<std::string_view, 7> kUsageTypes{
    " TYPE: WinAMP       Source is a WinAMP-Playlist V1.7 or later (default)",
    "       Beta2        Source is an old (beta2) Playlist of Zephtun",
    "       AudioRiver   Source is an AudioRiver-Playlist",
    "       HPFS         Source is a HPFS-directory capture",
    "                    (The OS/2-drivers for vFat/vfat32 emulate the hpfs-style !)",
    "       FAT          Source is a FAT-directory capture",
    "",
};

constexpr std::array<std::string_view, 4> kUsageTypesToCome{
    "       4OS2         Source is a hpfs output in 4os/2-format",
    "       VFAT         Source is a Windows95 (vfat,vfat32) directory capture",
    "       NTFS         Source is a WindowsNT (ntfs only!) directory capture",
    "       EXT2FS       Source is a Linux-EXT2FS-directory capture",
};

}  // namespace

void Console::ShowBanner() {
    ShowLine("");
    SetColour(Colour::BrightWhite);
    out_ << " LISTMEND";
    SetColour(Colour::LightGrey);
    out_ << ' ' << kBulletOperator << " Version " << kVersion << '\n';
    ShowLine(" The Playlist converter for Zephtun");
}

void Console::ShowUsage() {
    ShowLine("");
    ShowLine(" Usage: LISTMEND <-t[:]TYPE> <SOURCE> <DEST>");
    ShowLine("");
    for (const std::string_view line : kUsageTypes) {
        ShowLine(line);
    }
    SetColour(Colour::DarkGrey);
    ShowLine("     features to come: ");
    for (const std::string_view line : kUsageTypesToCome) {
        ShowLine(line);
    }
    SetColour(Colour::LightGrey);
    ShowLine("");
    ShowLine(" <SOURCE> and <DEST> have to be valid files, no shortcuts in this release.");
    ShowLine("");
}

void Console::ShowMode(std::string_view modeLine) {
    ShowLine("");
    ShowLine(modeLine);
    ShowLine("");
}

void Console::ShowProgress(std::int64_t lineNumber) {
    progress_ = lineNumber;
    if (!terminal_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!drawnProgress_ || now - lastDrawn_ >= kProgressInterval) {
        DrawProgress(lineNumber);
        out_.flush();
        lastDrawn_ = now;
    }
}

void Console::EndProgressLine() {
    if (progress_ && progress_ != drawnProgress_) {
        DrawProgress(*progress_);
    }
    out_ << '\n';
    progress_.reset();
    drawnProgress_.reset();
}

void Console::ShowExtensionWarning(std::int64_t fileCount) {
    if (fileCount == 1) {
        ShowLine(" * WARNING: 1 File does not have default .mp3-extension !");
    } else {
        out_ << " * WARNING: " << fileCount << " Files do not have default .mp3-extension !\n";
    }
}

void Console::ShowFatal(std::string_view name, std::string_view reason) {
    out_ << " FATAL: " << name << reason << '\n';
}

void Console::ShowLine(std::string_view text) {
    out_ << text << '\n';
}

// Light grey is the console's normal colour, so it maps to the terminal's own default.
void Console::SetColour(Colour colour) {
    if (!terminal_) {
        return;
    }
    switch (colour) {
    case Colour::LightGrey:
        out_ << "\x1B[0m";
        break;
    case Colour::DarkGrey:
        out_ << "\x1B[90m";
        break;
    case Colour::BrightWhite:
        out_ << "\x1B[1;97m";
        break;
    }
}

// Back to the first column; the count only grows, so the new text covers the old one.
void Console::DrawProgress(std::int64_t lineNumber) {
    if (terminal_) {
        out_ << '\r';
    }
    out_ << kProgressText << lineNumber;
    drawnProgress_ = lineNumber;
}

}  // namespace listmend
