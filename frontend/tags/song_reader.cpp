#include "tags/song_reader.h"

#include <algorithm>
#include <array>

#include "tags/id3_trailer.h"
#include "tags/mpeg_frame.h"

bool ReadSongInfoFrom(SongBytes& source, SongInfo& info, bool wantTag) {
    std::array<std::uint8_t, kFrameSearchLength> audio{};
    std::size_t got = source.ReadAt(0, audio);
    if (got < kHeaderLength) return false;
    // Current encoders put an ID3v2 tag first; the audio, and the search, begin behind it.
    const std::int64_t audioStart = Id3v2TagLength(std::span(audio).first(got));
    if (audioStart > 0) {
        // What was read of the audio already stays; only the rest is read.
        const std::size_t kept =
            audioStart < static_cast<std::int64_t>(got) ? got - static_cast<std::size_t>(audioStart) : 0;
        const auto keptFrom = audio.begin() + static_cast<std::ptrdiff_t>(got - kept);
        std::copy(keptFrom, keptFrom + static_cast<std::ptrdiff_t>(kept), audio.begin());
        std::fill(audio.begin() + static_cast<std::ptrdiff_t>(kept), audio.end(), std::uint8_t{0});
        got = kept + source.ReadAt(audioStart + static_cast<std::int64_t>(kept), std::span(audio).subspan(kept));
        if (got < kHeaderLength) return false;
    }
    const std::span<const std::uint8_t> audioRead = std::span(audio).first(got);
    const std::optional<std::size_t> header = FindFrameHeader(audioRead);
    if (!header) return false;
    DecodeFrameHeader(std::span(audio).subspan(*header).first<kHeaderLength>(), info);

    info.FileSize = source.Size();
    if (info.FileSize < 0) return false;
    std::span<const std::uint8_t> frame = audioRead.subspan(std::min(*header, got));
    std::array<std::uint8_t, kVbrProbeLength> frameProbe{};
    if (frame.size() < kVbrProbeLength && got == audio.size()) {
        // The header lies so close to the end of what was read that its VBR tag may lie beyond.
        frame = std::span(frameProbe).first(source.ReadAt(audioStart + static_cast<std::int64_t>(*header), frameProbe));
    }
    const std::optional<std::int32_t> vbrSeconds = PlayTimeFromVbrTag(frame, info);
    info.Seconds = vbrSeconds ? *vbrSeconds : PlayTimeFromSize(info.FileSize - audioStart, info);

    if (wantTag && info.FileSize > static_cast<std::int64_t>(kTrailerLength)) {
        std::array<std::uint8_t, kTrailerLength> trailer{};
        if (source.ReadAt(info.FileSize - static_cast<std::int64_t>(kTrailerLength), trailer) < kTrailerLength) {
            return false;
        }
        info.Tag = ParseTrailer(trailer);
    }
    return true;
}
