// Songs that other programs made: encoded by lame from a generated signal, tagged by id3v2 and
// eyeD3, and checked against what mp3info and mpg123 say about them.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "tag_written_recorder.h"
#include "temp_dir.h"
#include "core/song_info.h"
#include "tags/mpeg_frame.h"
#include "tags/read_song_info.h"
#include "tags/write_tag.h"

namespace {

// The status is -1 when no pipe could be opened, otherwise what pclose returns: 0 for success, but
// for a failure a wait status, not the plain exit code.
struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error
};

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    // Both streams are merged because mpg123 reports its progress on standard error. The deleter
    // closes the pipe if appending the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return result;
    char chunk[4096];
    while (const std::size_t n = fread(chunk, 1, sizeof chunk, pipe.get())) result.output.append(chunk, n);
    // release() gives up ownership, so pclose runs once and its result can be kept.
    result.status = pclose(pipe.release());
    return result;
}

// Keeps blanks and most shell characters literal. The path itself must not contain a single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The seconds that mpg123 decodes: its last progress line counts the frames it played.
double DecodedSeconds(const std::string& file) {
    // -t decodes without playing and -v prints the progress lines that are parsed below.
    const CommandResult run = RunCommand("mpg123 -t -v " + Quoted(file));
    EXPECT_EQ(run.status, 0) << run.output;
    // Matches frames done, frames left and the time played: "> 0766+0000  00:20.01+" gives minutes
    // 00 and seconds 20.01.
    static const std::regex progress(R"(> *\d+\+\d+ +(\d+):(\d+\.\d+)\+)");
    // Stays -1 when no line matches, which is far enough from the 20 s signal to fail the
    // comparisons.
    double seconds = -1;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), progress); it != std::sregex_iterator();
         ++it) {
        // Every match overwrites the one before, so the last progress line decides.
        seconds = std::stoi((*it)[1]) * 60 + std::stod((*it)[2]);
    }
    return seconds;
}

class RealFiles : public testing::Test {
protected:
    // 10 s of a sine and 10 s of noise: a variable-bit-rate encoder spends very different rates
    // on them, so the first frame's rate says little about the whole song.
    static void SetUpTestSuite() {
        // Shared by the whole suite, so the signal is generated once. Each test encodes it into a
        // file name of its own, since the directory is not emptied between tests.
        dir_ = new TempDir;
        const std::string sine = dir_->File("sine.wav"), noise = dir_->File("noise.wav");
        signal_ = dir_->File("signal.wav");
        for (const std::string& command :
             {"sox -n -r 44100 -c 2 " + Quoted(sine) + " synth 10 sine 440",
              "sox -n -r 44100 -c 2 " + Quoted(noise) + " synth 10 pinknoise",
              "sox " + Quoted(sine) + " " + Quoted(noise) + " " + Quoted(signal_)}) {
            // The order matters: the third command joins the files made by the first two.
            const CommandResult run = RunCommand(command);
            ASSERT_EQ(run.status, 0) << command << "\n" << run.output;
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    void SetUp() override { RecordWrittenTags(); }

    // Uses EXPECT because ASSERT needs a function returning void. After a failed encoding the test
    // goes on with the file name.
    static std::string Encode(const std::string& name, const std::string& lameOptions) {
        const std::string file = dir_->File(name);
        const CommandResult run = RunCommand("lame --quiet " + lameOptions + " " + Quoted(signal_) + " " + Quoted(file));
        EXPECT_EQ(run.status, 0) << run.output;
        return file;
    }

    // ASSERT leaves only this function, so the calling test continues even when tagging failed.
    static void Tag(const std::string& command) {
        const CommandResult run = RunCommand(command);
        ASSERT_EQ(run.status, 0) << command << "\n" << run.output;
    }

    static SongInfo Read(const std::string& file) {
        SongInfo info;
        EXPECT_TRUE(ReadSongInfo(HeapText::Copy(file), info, true)) << file;
        return info;
    }

    static inline TempDir* dir_ = nullptr;
    static inline std::string signal_;
};

TEST_F(RealFiles, NamesThatAreNoRegularFilesAreRefusedAtOnce) {
    // A FIFO without a writer would block the reader for good; a device never ends.
    const std::string fifo = dir_->File("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Besides the FIFO and the endless device, the test directory itself is tried.
    for (const std::string& name : {fifo, std::string("/dev/zero"), dir_->Path()}) {
        SongInfo info;
        EXPECT_FALSE(ReadSongInfo(HeapText::Copy(name), info, true)) << name;
    }
}

TEST_F(RealFiles, ConstantBitRateTaggedById3v2) {
    const std::string file = Encode("cbr.mp3", "-b 128");
    // id3v2 writes an ID3v2 tag at the start and an ID3v1 tag at the end.
    Tag("id3v2 -t 'CBR Title' -a 'Some Artist' -A 'An Album' -y 2001 -c 'A comment' -g 17 " + Quoted(file));
    const SongInfo info = Read(file);
    EXPECT_EQ(info.Version, 0);
    EXPECT_EQ(info.Layer, 3);
    EXPECT_EQ(BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex], 128);
    // The table holds whole kHz, so 44.1 appears as 44.
    EXPECT_EQ(SampleRateTable[info.Version][info.SampleRateIndex], 44);
    EXPECT_EQ(info.ChannelMode, 1) << "joint stereo";
    EXPECT_EQ(info.Stereo, 1);
    const CommandResult mp3info = RunCommand("mp3info -p %S " + Quoted(file));
    ASSERT_EQ(mp3info.status, 0);
    // One second of tolerance, because both sides are whole seconds and may be rounded
    // differently.
    EXPECT_NEAR(info.Seconds, std::stoi(mp3info.output), 1);
    EXPECT_NEAR(info.Seconds, DecodedSeconds(file), 1);
    ASSERT_NE(info.Tag, nullptr);
    EXPECT_EQ(info.Tag->Title.View(), "CBR Title");
    EXPECT_EQ(info.Tag->Artist.View(), "Some Artist");
    EXPECT_EQ(info.Tag->Album.View(), "An Album");
    EXPECT_EQ(info.Tag->Year.View(), "2001");
    EXPECT_EQ(info.Tag->Comment.View(), "A comment");
    EXPECT_EQ(info.Tag->Genre, 17);
}

TEST_F(RealFiles, ConstantBitRateWithoutInfoTagUsesTheFileSize) {
    // -t keeps lame from writing its info frame, so there is no frame count to take the length
    // from.
    const std::string file = Encode("plain.mp3", "-b 160 -t");
    const SongInfo info = Read(file);
    EXPECT_EQ(BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex], 160);
    const CommandResult mp3info = RunCommand("mp3info -p %S " + Quoted(file));
    ASSERT_EQ(mp3info.status, 0);
    EXPECT_NEAR(info.Seconds, std::stoi(mp3info.output), 1);
    // Exact equality shows that the play time came from the size formula and not from another
    // source.
    EXPECT_EQ(info.Seconds, PlayTimeFromSize(info.FileSize, info));
    EXPECT_EQ(info.Tag, nullptr);
}

TEST_F(RealFiles, VariableAndAverageBitRatesTakeTheFrameCount) {
    // Both modes vary the rate from frame to frame, so the size divided by the first frame's rate
    // does not give the length.
    for (const auto& [name, options] : {std::pair{"vbr.mp3", "-V 2"}, std::pair{"abr.mp3", "--abr 96"}}) {
        const std::string file = Encode(name, options);
        const SongInfo info = Read(file);
        EXPECT_NEAR(info.Seconds, DecodedSeconds(file), 1) << name;
        // Guards the test itself: if both ways gave the same number, the check above could not
        // tell which was used.
        EXPECT_NE(info.Seconds, PlayTimeFromSize(info.FileSize, info)) << name << ": the size formula would be off";
    }
}

TEST_F(RealFiles, Mpeg2MonoAt22kHz) {
    const std::string file = Encode("mono22.mp3", "-m m --resample 22.05 -b 32");
    const SongInfo info = Read(file);
    // Version 1 stands for MPEG-2, which has the 22.05 kHz rate that MPEG-1 lacks; the table shows
    // it as 22.
    EXPECT_EQ(info.Version, 1);
    EXPECT_EQ(SampleRateTable[info.Version][info.SampleRateIndex], 22);
    EXPECT_EQ(BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex], 32);
    EXPECT_EQ(info.ChannelMode, 3);
    EXPECT_EQ(info.Stereo, 0);
    EXPECT_NEAR(info.Seconds, DecodedSeconds(file), 1);
}

TEST_F(RealFiles, Latin1TagByEyeD3) {
    const std::string file = Encode("latin1.mp3", "-b 128");
    // --v1 limits eyeD3 to the ID3v1 tag, whose text it stores as Latin-1. The expected values are
    // UTF-8, so this covers the conversion on reading.
    Tag("eyeD3 --quiet --v1 -t 'Caf\xC3\xA9 au lait' -a '\xC3\x84rzte' -A 'Album' " + Quoted(file));
    const SongInfo info = Read(file);
    ASSERT_NE(info.Tag, nullptr);
    EXPECT_EQ(info.Tag->Title.View(), "Caf\xC3\xA9 au lait");
    EXPECT_EQ(info.Tag->Artist.View(), "\xC3\x84rzte");
    EXPECT_EQ(info.Tag->Album.View(), "Album");
}

TEST_F(RealFiles, WrittenTagReadsInId3v2AndTheSongStillDecodes) {
    const std::string file = Encode("written.mp3", "-V 4");
    // The song already carries a tag when WriteTag runs, so the old texts have to be replaced and
    // not just a tag added to a bare file.
    Tag("id3v2 -t 'Old' -a 'Old' " + Quoted(file));
    const double before = DecodedSeconds(file);
    auto info = std::make_unique<SongInfo>(Read(file));
    ASSERT_TRUE(WriteTag(info, HeapText::Copy(file), "New Title", "New Artist", "New Album", "2024",
                         "Written by us", 79));
    const CommandResult listing = RunCommand("id3v2 -l " + Quoted(file));
    ASSERT_EQ(listing.status, 0);
    // The matches point into listing.output, which therefore has to outlive them.
    std::smatch v1;
    // Only the ID3v1 part of the listing is matched, as the file also has an ID3v2 tag. The lazy
    // groups followed by blanks leave out the padding, and genre 79 is checked by the pattern
    // itself.
    ASSERT_TRUE(std::regex_search(listing.output, v1,
                                  std::regex(R"(id3v1 tag info[^\n]*\nTitle  : (.*?) +Artist: (.*?) *\n)"
                                             R"(Album  : (.*?) +Year: (\d+), Genre: [^\n]*\(79\)\n)"
                                             R"(Comment: (.*?) *\n)")))
        << listing.output;
    EXPECT_EQ(v1[1], "New Title");
    EXPECT_EQ(v1[2], "New Artist");
    EXPECT_EQ(v1[3], "New Album");
    EXPECT_EQ(v1[4], "2024");
    EXPECT_EQ(v1[5], "Written by us");
    // Compared exactly: writing the tag must neither remove nor add an audio frame, and a single
    // one would change the decoded time.
    EXPECT_DOUBLE_EQ(DecodedSeconds(file), before);
    EXPECT_EQ(Read(file).Tag->Title.View(), "New Title");
}

}  // namespace
