/*
 * Checks the byte layout of the settings file in both directions, from bytes to settings with
 * ParseSettingsFile and back with SettingsFileBytes. One table holds the fields in file order,
 * each with its first version and a test value; files of a chosen version are built from it, and
 * the same entries then read the parsed result for comparison. The damage tests take such files
 * and cut, patch or rebuild them. The order of the table is the layout itself, so moving an entry
 * changes the files built from it.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects a file byte by byte. The methods return the builder itself, so calls can be chained in
// file order.
struct FileBuilder {
    Bytes bytes;
    FileBuilder& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    // Writes the lowest byte first, so 300 in four bytes becomes 2C 01 00 00. Negative values come
    // out in two's complement: -5 becomes FB FF FF FF.
    FileBuilder& Int(std::int64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    // Adds the bare characters, with neither length nor terminating zero. The caller has to write
    // the length first, in the size that the version uses.
    FileBuilder& Chars(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // 22 is the length of the text that follows. With the length byte and the version byte the
    // header takes 24 bytes, the number the offsets further down start from.
    FileBuilder& Header(std::uint8_t version) { return Byte(22).Chars("Zephtun v1.0 ini file.").Byte(version); }
};

TEST(SettingsFile, DefaultRecordMakesThe143ByteFile) {
    FileBuilder expected;
    expected.Header(16)
        .Int(0, 4)                                                          // SongDirectory
        .Int(19, 2)                                                         // Volume
        .Int(100, 4).Int(100, 4).Int(100, 4).Int(200, 4).Int(600, 4).Int(300, 4).Int(300, 4)  // windows, split bar
        .Byte(0).Byte(0)                                                    // LoopSong, RandomOrder
        .Int(0, 4)                                                          // PlaylistDirectory
        .Int(0, 4).Int(4, 4).Int(0, 4)                                      // Priority, Buffers, Spare
        .Byte(1).Byte(1).Byte(1).Byte(1).Byte(0)                            // AutoPriority .. Mono
        .Int(2, 4).Int(2, 4)                                                // ScrollMode, ScrollType
        .Int(100, 4).Int(100, 4).Int(0, 4).Int(0, 4)                        // notebook
        .Int(100, 4).Int(100, 4)                                            // information dialog
        .Byte(0)                                                            // Downsample
        .Int(100, 4).Int(100, 4)                                            // tag editor
        .Byte(1)                                                            // DimWhenInactive
        .Int(6, 4).Chars("8.Helv").Int(0xCCCCCC, 4)                         // font, colour
        .Byte(0).Int(0, 4).Byte(0);                                         // Condensed, AudioDevice, TimeMode
    // Guards the expected bytes written by hand above, so that a slip there shows up as a wrong
    // size before the two files are compared.
    ASSERT_EQ(expected.bytes.size(), 143u);
    EXPECT_EQ(SettingsFileBytes(Settings{}, PlayerSwitches{}), expected.bytes);
}

// The file's fields, in file order, with their first version and a value unlike the default.
enum class Kind { Text, Int16, Int32, Byte };
struct Field {
    const char* name;
    std::uint8_t since;
    Kind kind;
    std::int64_t number;  // written for numbers and bytes
    const char* text;     // written for texts
    // Returns the value as a string, so that texts, numbers, switches and enumerations can all be
    // compared in the same way.
    std::function<std::string(const Settings&, const PlayerSwitches&)> get;
};

template <typename T>
std::string Str(const T& value) {
    // The cast brings flags, enumerations and integers to one decimal form, so true gives "1",
    // just as std::to_string does for the number in the table.
    return std::to_string(static_cast<std::int64_t>(value));
}

// A macro, because the member has to be named both as a string for messages and inside the lambda.
#define NUMBER(field, since, kind, value) \
    Field { #field, since, kind, value, nullptr, [](const Settings& s, const PlayerSwitches&) { return Str(s.field); } }
// These values live in PlayerSwitches and not in Settings. Both are off by default, so the test
// value is 1.
#define SWITCH(field, since) \
    Field { #field, since, Kind::Byte, 1, nullptr, [](const Settings&, const PlayerSwitches& p) { return Str(p.field); } }
#define TEXT(field, since, value) \
    Field { #field, since, Kind::Text, 0, value, [](const Settings& s, const PlayerSwitches&) { return std::string(s.field.View()); } }

// The order is that of the file, not of the versions: NotebookCx and NotebookCy came with version
// 15 but stand before InfoX from version 7. A new entry belongs at its place in the file and needs
// a value other than the default, or a field that was never read would go unnoticed.
const std::vector<Field>& FileFields() {
    static const std::vector<Field> fields = {
        TEXT(SongDirectory, 0, "/music/"),
        NUMBER(Volume, 0, Kind::Int16, 7),
        NUMBER(MainX, 2, Kind::Int32, -5),
        NUMBER(MainY, 2, Kind::Int32, 1002),
        NUMBER(PlaylistX, 2, Kind::Int32, 1003),
        NUMBER(PlaylistY, 2, Kind::Int32, 1004),
        NUMBER(PlaylistCx, 2, Kind::Int32, 1005),
        NUMBER(PlaylistCy, 2, Kind::Int32, 1006),
        NUMBER(SplitBarX, 2, Kind::Int32, 1007),
        SWITCH(LoopSong, 3),
        SWITCH(RandomOrder, 3),
        TEXT(PlaylistDirectory, 4, "/lists/"),
        NUMBER(Priority, 5, Kind::Int32, 77),
        NUMBER(Buffers, 5, Kind::Int32, 40),
        NUMBER(Spare, 5, Kind::Int32, 0x12345678),
        NUMBER(AutoPriority, 5, Kind::Byte, 0),
        NUMBER(AutoBuffers, 5, Kind::Byte, 0),
        NUMBER(DefaultDevice, 5, Kind::Byte, 0),
        NUMBER(Autoplay, 5, Kind::Byte, 0),
        NUMBER(Mono, 5, Kind::Byte, 1),
        NUMBER(ScrollMode, 5, Kind::Int32, 1),
        NUMBER(ScrollType, 5, Kind::Int32, 0),
        NUMBER(NotebookX, 6, Kind::Int32, 1008),
        NUMBER(NotebookY, 6, Kind::Int32, 1009),
        NUMBER(NotebookCx, 15, Kind::Int32, 1010),
        NUMBER(NotebookCy, 15, Kind::Int32, 1011),
        NUMBER(InfoX, 7, Kind::Int32, 1012),
        NUMBER(InfoY, 7, Kind::Int32, 1013),
        NUMBER(Downsample, 8, Kind::Byte, 1),
        NUMBER(TagEditorX, 9, Kind::Int32, 1014),
        NUMBER(TagEditorY, 9, Kind::Int32, 1015),
        NUMBER(DimWhenInactive, 10, Kind::Byte, 0),
        TEXT(PlaylistFont, 11, "10.Courier"),
        NUMBER(PlaylistColor, 11, Kind::Int32, 0x00FF8800),
        NUMBER(Condensed, 12, Kind::Byte, 1),
        NUMBER(AudioDevice, 13, Kind::Int32, 3),
        NUMBER(TimeMode, 14, Kind::Byte, 1),
    };
    return fields;
}

Bytes FileOfVersion(std::uint8_t version) {
    FileBuilder file;
    file.Header(version);
    // Text lengths take two bytes up to version 15 and four from version 16 on.
    const int textLengthSize = version <= 15 ? 2 : 4;
    for (const Field& f : FileFields()) {
        // Fields newer than the version are left out completely, without a gap. Versions above 16
        // get the same fields as 16.
        if (f.since > std::min<std::uint8_t>(version, 16)) continue;
        switch (f.kind) {
            case Kind::Text: file.Int(static_cast<std::int64_t>(std::string_view(f.text).size()), textLengthSize).Chars(f.text); break;
            case Kind::Int16: file.Int(f.number, 2); break;
            case Kind::Int32: file.Int(f.number, 4); break;
            case Kind::Byte: file.Byte(static_cast<std::uint8_t>(f.number)); break;
        }
    }
    return file.bytes;
}

// Gives the table's value in the same string form as Field::get.
std::string Written(const Field& f) { return f.kind == Kind::Text ? f.text : std::to_string(f.number); }

TEST(SettingsFile, EveryVersionReadsItsFieldsAndKeepsDefaultsForTheRest) {
    const Settings defaults;
    const PlayerSwitches defaultSwitches;
    // Version 0 holds only SongDirectory and Volume, so the rest must keep its defaults. Version
    // 17 stands for a file with a higher number than the 16 that is written, and it must load as
    // well.
    for (int version = 0; version <= 17; ++version) {
        Settings settings;
        PlayerSwitches switches;
        ASSERT_EQ(ParseSettingsFile(FileOfVersion(static_cast<std::uint8_t>(version)), settings, switches), SettingsLoaded)
            << "version " << version;
        for (const Field& f : FileFields()) {
            const std::string expected = f.since <= version ? Written(f) : f.get(defaults, defaultSwitches);
            EXPECT_EQ(f.get(settings, switches), expected) << f.name << " in version " << version;
        }
        // BackgroundRead has no entry in the table, and it has to be true whichever version was
        // loaded.
        EXPECT_TRUE(settings.BackgroundRead);
    }
}

TEST(SettingsFile, VersionFourExample) {
    // SongDirectory, Volume, the seven window numbers, the two switches, PlaylistDirectory.
    EXPECT_EQ(FileOfVersion(4).size(), 24u + (2 + 7) + 2 + 7 * 4 + 2 + (2 + 7));
}

TEST(SettingsFile, WrittenFileReadsBackIdentically) {
    Settings written;
    PlayerSwitches writtenSwitches;
    // Starts from the table's file and not from default settings, so a field that is lost or
    // swapped in writing changes the bytes.
    ASSERT_EQ(ParseSettingsFile(FileOfVersion(16), written, writtenSwitches), SettingsLoaded);
    const Bytes file = SettingsFileBytes(written, writtenSwitches);
    EXPECT_EQ(file, FileOfVersion(16));
    Settings read;
    PlayerSwitches readSwitches;
    ASSERT_EQ(ParseSettingsFile(file, read, readSwitches), SettingsLoaded);
    for (const Field& f : FileFields()) EXPECT_EQ(f.get(read, readSwitches), f.get(written, writtenSwitches)) << f.name;
}

TEST(SettingsFile, DamagedHeaders) {
    // The header must match exactly, including upper and lower case. The 21-character header is
    // consistent in itself, with a fitting length byte, and is still refused.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty file", {}},
        {"one letter differs", FileBuilder{}.Byte(22).Chars("Zephtun v1.0 ini filE.").Byte(16).bytes},
        {"case differs", FileBuilder{}.Byte(22).Chars("zephtun v1.0 ini file.").Byte(16).bytes},
        {"shorter header text", FileBuilder{}.Byte(21).Chars("Zephtun v1.0 ini file").Byte(16).bytes},
        {"no version byte", FileBuilder{}.Byte(22).Chars("Zephtun v1.0 ini file.").bytes},
    };
    for (const auto& [what, file] : cases) {
        Settings settings;
        PlayerSwitches switches;
        EXPECT_EQ(ParseSettingsFile(file, settings, switches), SettingsFileInvalid) << what;
    }
}

TEST(SettingsFile, FileEndingInsideAnyItemIsInvalid) {
    // Version 10 has two-byte text lengths and version 16 four-byte ones, so cuts inside both
    // kinds are tried. The loop stops one byte short of the whole file, which would be valid.
    for (const std::uint8_t version : {std::uint8_t{10}, std::uint8_t{16}}) {
        const Bytes whole = FileOfVersion(version);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            Settings settings;
            PlayerSwitches switches;
            EXPECT_EQ(ParseSettingsFile(std::span(whole).first(size), settings, switches), SettingsFileInvalid)
                << "version " << int{version} << " cut at " << size;
        }
    }
}

TEST(SettingsFile, DamagedTextLengths) {
    struct Case {
        const char* what;
        std::uint8_t version;
        std::int64_t length;
        int lengthSize;
        int result;
    };
    // With two-byte lengths 250 is the longest text accepted, while version 16 also takes 251. A
    // length of -1 must be refused in both sizes and not be read as a large positive number.
    const Case cases[] = {
        {"250 in version 10", 10, 250, 2, SettingsLoaded},
        {"251 in version 10", 10, 251, 2, SettingsFileInvalid},
        {"negative in version 15", 15, -1, 2, SettingsFileInvalid},
        {"251 in version 16", 16, 251, 4, SettingsLoaded},
        {"negative in version 16", 16, -1, 4, SettingsFileInvalid},
        {"longer than the rest of the file", 16, 5000, 4, SettingsFileInvalid},
        {"longer than a text may be", 16, 40000, 4, SettingsFileInvalid},
    };
    for (const Case& c : cases) {
        FileBuilder file;
        file.Header(c.version).Int(c.length, c.lengthSize);
        // At most 300 characters are written, whatever length is claimed, so the claimed 5000 runs
        // past the end of the file.
        if (c.length > 0) file.Chars(std::string(static_cast<std::size_t>(std::min<std::int64_t>(c.length, 300)), 'd'));
        file.Int(7, 2);  // Volume
        // Here the file really is long enough for the claimed 40000, so it has to be the limit on
        // the length that refuses it.
        if (c.length >= 40000) file.Chars(std::string(40000, 'x'));
        // The rest of a version-10 or -16 file: everything behind the volume.
        const Bytes rest = FileOfVersion(c.version);
        // Skips the header, SongDirectory and Volume, which were written by hand above: 24 + 2 + 7
        // + 2 = 35 for version 10, and 37 for version 16.
        const std::size_t restStart = 24 + (c.version <= 15 ? 2 : 4) + 7 + 2;
        file.bytes.insert(file.bytes.end(), rest.begin() + static_cast<std::ptrdiff_t>(restStart), rest.end());
        Settings settings;
        PlayerSwitches switches;
        EXPECT_EQ(ParseSettingsFile(file.bytes, settings, switches), c.result) << c.what;
        if (c.result == SettingsLoaded) {
            EXPECT_EQ(settings.SongDirectory.View(), std::string(static_cast<std::size_t>(c.length), 'd'));
        }
    }
}

TEST(SettingsFile, SwitchesReadBeforeTheDamageStay) {
    Bytes file = FileOfVersion(16);
    // Removes TimeMode, the last byte. By then the parser has read both switches, and they keep
    // their new values although the result is SettingsFileInvalid.
    file.resize(file.size() - 1);
    Settings settings;
    PlayerSwitches switches;
    EXPECT_EQ(ParseSettingsFile(file, settings, switches), SettingsFileInvalid);
    EXPECT_TRUE(switches.LoopSong);
    EXPECT_TRUE(switches.RandomOrder);
}

TEST(SettingsFile, AnyNonZeroByteIsTrueAndIsWrittenAsOne) {
    Bytes file = FileOfVersion(16);
    // Header, SongDirectory with its four-byte length, Volume and seven window numbers come first:
    // 24 + 11 + 2 + 28 = 65.
    const std::size_t loopSong = 24 + (4 + 7) + 2 + 7 * 4;
    file[loopSong] = 0x80;
    Settings settings;
    PlayerSwitches switches;
    ASSERT_EQ(ParseSettingsFile(file, settings, switches), SettingsLoaded);
    EXPECT_TRUE(switches.LoopSong);
    // The offset also holds in the written file, because the directory text in front of it has the
    // same length as before.
    EXPECT_EQ(SettingsFileBytes(settings, switches)[loopSong], 1);
}

}  // namespace
