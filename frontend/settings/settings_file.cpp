/*
 * Turns the settings record and the two player switches into the bytes of the settings file and
 * back, and replaces the file on disk. One field list, TransferFields, drives both directions:
 * with a FieldReader it fills the record from the bytes, with a FieldWriter it appends the record
 * to a vector. The file has no field names or offsets, so the order of that list is the format.
 * The reader checks the header first, because the version found there decides which fields follow.
 * ReplaceFileSafely knows nothing of the format and takes finished bytes.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string_view>
#include <type_traits>

#include "settings/settings_file_testing.h"

namespace {

constexpr std::string_view kHeaderText = "Zephtun v1.0 ini file.";
constexpr std::uint8_t kLastShortLengthVersion = 15;  // texts had 16-bit lengths up to 250 until then
constexpr std::int32_t kLongestShortLengthText = 250;
constexpr std::int32_t kLongestText = std::numeric_limits<std::int16_t>::max();  // a HeapText's limit

// Every field of the file in file order, each with the first version whose file holds it. The
// reader and the writer walk the same list.
template <typename Io, typename SettingsRecord, typename Switches>
void TransferFields(Io& io, SettingsRecord& s, Switches& switches) {
    // The number is the first version holding the field. Moving a line, or changing the width of a
    // field's type, changes the layout and makes existing files unreadable, so a new field needs a
    // new version number.
    io.Text(0, s.SongDirectory);
    io.Number(0, s.Volume);
    io.Number(2, s.MainX);
    io.Number(2, s.MainY);
    io.Number(2, s.PlaylistX);
    io.Number(2, s.PlaylistY);
    io.Number(2, s.PlaylistCx);
    io.Number(2, s.PlaylistCy);
    io.Number(2, s.SplitBarX);
    io.Flag(3, switches.LoopSong);
    io.Flag(3, switches.RandomOrder);
    io.Text(4, s.PlaylistDirectory);
    io.Number(5, s.Priority);
    io.Number(5, s.Buffers);
    io.Number(5, s.Spare);
    io.Flag(5, s.AutoPriority);
    io.Flag(5, s.AutoBuffers);
    io.Flag(5, s.DefaultDevice);
    io.Flag(5, s.Autoplay);
    io.Flag(5, s.Mono);
    io.Number(5, s.ScrollMode);
    io.Number(5, s.ScrollType);
    io.Number(6, s.NotebookX);
    io.Number(6, s.NotebookY);
    // Out of numeric order because these two sit in the middle of the file. In a version 14 file
    // the reader goes straight from NotebookY to InfoX, and both sizes keep their defaults.
    io.Number(15, s.NotebookCx);
    io.Number(15, s.NotebookCy);
    io.Number(7, s.InfoX);
    io.Number(7, s.InfoY);
    io.Flag(8, s.Downsample);
    io.Number(9, s.TagEditorX);
    io.Number(9, s.TagEditorY);
    io.Number(10, s.DimWhenInactive);
    io.Text(11, s.PlaylistFont);
    io.Number(11, s.PlaylistColor);
    io.Flag(12, s.Condensed);
    io.Number(13, s.AudioDevice);
    io.Number(14, s.TimeMode);
}

class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> file) : rest_(file) {}

    bool Failed() const { return failed_; }
    std::uint8_t Version() const { return version_; }

    bool ReadHeader() {
        std::uint8_t length = 0;
        if (!TakeNumber(length)) return false;
        const std::span<const std::uint8_t> text = Take(length);
        // The four-iterator form also compares the lengths, so a length byte other than 22 fails
        // here even if the text starts correctly.
        if (failed_ || !std::equal(text.begin(), text.end(), kHeaderText.begin(), kHeaderText.end(),
                                   [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); })) {
            return false;
        }
        if (!TakeNumber(version_)) return false;
        // A version byte of 20 becomes 16; whatever a newer file holds behind the known fields is
        // left unread.
        version_ = std::min(version_, kSettingsVersion);  // a newer file is read like the newest we know
        return true;
    }

    template <typename T>
    void Number(std::uint8_t since, T& field) {
        T value{};
        // The field is assigned only after a complete read. If the version lacks it or the file
        // has failed, it keeps the value it came with, normally the default.
        if (Wanted(since) && TakeNumber(value)) field = value;
    }

    void Flag(std::uint8_t since, bool& field) {
        std::uint8_t value = 0;
        if (Wanted(since) && TakeNumber(value)) field = value != 0;
    }

    void Text(std::uint8_t since, HeapText& field) {
        if (!Wanted(since)) return;
        std::int32_t length = 0;
        if (version_ <= kLastShortLengthVersion) {
            std::int16_t shortLength = 0;
            if (!TakeNumber(shortLength)) return;
            length = shortLength;
            // Only marks the failure; the check of failed_ below leaves before anything is copied.
            if (length > kLongestShortLengthText) failed_ = true;
        } else if (!TakeNumber(length)) {
            return;
        }
        // Has to come before the cast in Take's argument, where a negative length would turn into
        // a huge count. Comparing with the bytes left also catches a text cut off by the end of
        // the file.
        if (length < 0 || length > kLongestText || static_cast<std::size_t>(length) > rest_.size()) failed_ = true;
        if (failed_) return;
        const std::span<const std::uint8_t> chars = Take(static_cast<std::size_t>(length));
        field = HeapText::Copy(std::string_view(reinterpret_cast<const char*>(chars.data()), chars.size()));
    }

private:
    bool Wanted(std::uint8_t since) const { return !failed_ && since <= version_; }

    std::span<const std::uint8_t> Take(std::size_t count) {
        // A failure is final: once failed_ is set, every later Take returns an empty span and the
        // remaining fields are skipped.
        if (failed_ || count > rest_.size()) {
            failed_ = true;
            return {};
        }
        const std::span<const std::uint8_t> taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    // Little-endian.
    template <typename T>
    bool TakeNumber(T& value) {
        const std::span<const std::uint8_t> bytes = Take(sizeof(T));
        if (failed_) return false;
        std::make_unsigned_t<T> bits = 0;
        // Runs from the last byte to the first, so the highest byte goes in first: the bytes 2C 01
        // give 0x01, then 0x012C = 300.
        for (std::size_t i = sizeof(T); i-- > 0;) bits = static_cast<std::make_unsigned_t<T>>((bits << 8) | bytes[i]);
        value = static_cast<T>(bits);
        return true;
    }

    // A view of the caller's bytes, not a copy: they must outlive the reader.
    std::span<const std::uint8_t> rest_;
    std::uint8_t version_ = 0;
    bool failed_ = false;
};

class FieldWriter {
public:
    explicit FieldWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // The version is ignored because the writer always produces the newest one, which holds every
    // field.
    template <typename T>
    void Number(std::uint8_t /*since*/, const T& field) {
        // Unsigned, so that negative values such as a window position of -1 split into
        // well-defined bytes (FF FF FF FF).
        auto bits = static_cast<std::make_unsigned_t<T>>(field);
        for (std::size_t i = 0; i < sizeof(T); ++i, bits = static_cast<std::make_unsigned_t<T>>(bits >> 8)) {
            out_.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        }
    }

    void Flag(std::uint8_t since, const bool& field) { Number(since, static_cast<std::uint8_t>(field ? 1 : 0)); }

    void Text(std::uint8_t since, const HeapText& field) {
        const std::string_view chars = field.View();
        // Always a 32-bit length, the form the reader expects above version 15.
        Number(since, static_cast<std::int32_t>(chars.size()));
        out_.insert(out_.end(), chars.begin(), chars.end());
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace

int ParseSettingsFile(std::span<const std::uint8_t> file, Settings& settings, PlayerSwitches& switches) {
    FieldReader reader(file);
    if (!reader.ReadHeader()) return SettingsFileInvalid;
    TransferFields(reader, settings, switches);
    // Bytes left over after the last field do not count as damage.
    return reader.Failed() ? SettingsFileInvalid : SettingsLoaded;
}

std::vector<std::uint8_t> SettingsFileBytes(const Settings& settings, const PlayerSwitches& switches) {
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(kHeaderText.size()));
    out.insert(out.end(), kHeaderText.begin(), kHeaderText.end());
    out.push_back(kSettingsVersion);
    FieldWriter writer(out);
    TransferFields(writer, settings, switches);
    return out;
}

// ---- Writing the file safely ----------------------------------------------------------------

namespace {

// Every byte, however many calls the system takes for them.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = SettingsFileWrite(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too; otherwise a call that makes no progress would repeat
        // forever.
        if (written <= 0) return false;
        // After a partial write of 200 out of 500 bytes, the next round offers the remaining 300.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself last through a power cut. Only a matter of durability: the file is
// whole either way, so a failure here is not one of the save.
void FlushDirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file directly under the root gives "/" and not an empty name.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    // In the same directory, hence on the same file system, which rename needs to swap the files
    // in one step.
    const std::string newPath = path + ".new";
    // O_TRUNC drops what an interrupted earlier save may have left under this name.
    const int fd = ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // the old file's permissions stay
    // The flush must precede the rename, or after a power cut the new name could stand for data
    // that never reached the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;  // a full disk may show only here
    // The rename is tried only if writing and closing both succeeded; in every failing case the
    // new file is removed.
    if (!written || !closed || ::rename(newPath.c_str(), path.c_str()) != 0) {
        ::unlink(newPath.c_str());
        return false;
    }
    FlushDirectoryOf(path);
    return true;
}
