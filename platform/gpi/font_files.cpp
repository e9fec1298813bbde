/*
 * Finds a font file through fontconfig and opens it as a FreeType face. Both lookups build a
 * pattern from family names, weight and slant, pass it through the same substitution and match,
 * and copy path, face index and family out of the result, so a FontFile stays usable after the
 * pattern is destroyed. The fontconfig configuration and the FreeType library are created on first
 * use and shared by later calls.
 */
#include "gpi/font_files.h"

#include <fontconfig/fontconfig.h>

namespace pm::gpi {
namespace {

struct PatternCloser {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternCloser>;

struct CharSetCloser {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

FcConfig* Config() {
    static FcConfig* const config = [] {
        FcInit();
        return FcConfigGetCurrent();
    }();
    return config;
}

// Lives as long as the process: cached faces are closed at exit and need it until the last.
FT_Library FreeType() {
    // A failed initialisation is kept as null and not tried again; OpenFace then returns null for
    // whatever file it is given.
    static FT_Library const library = [] {
        FT_Library handle = nullptr;
        return FT_Init_FreeType(&handle) == 0 ? handle : nullptr;
    }();
    return library;
}

PatternPtr NewPattern(const std::vector<std::string>& families, bool bold, bool italic) {
    PatternPtr pattern(FcPatternCreate());
    for (const std::string& family : families) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

// Fontconfig's best match for a pattern, when it has one.
PatternPtr Match(FcPattern* pattern) {
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // rules, such as aliases from a generic family to real ones, the second fills in properties
    // still unset.
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(Config(), pattern, &result));
}

std::optional<FontFile> FileOf(const FcPattern* match) {
    FcChar8* path = nullptr;
    if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
    FontFile file;
    file.path = reinterpret_cast<const char*>(path);
    int index = 0;
    // A collection holds several faces in one file; a match without an index leaves the first, 0.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        file.family = reinterpret_cast<const char*>(family);
    }
    return file;
}

}  // namespace

std::optional<FontFile> MatchFontFile(const std::vector<std::string>& families, bool bold, bool italic) {
    PatternPtr pattern = NewPattern(families, bold, italic);
    PatternPtr match = Match(pattern.get());
    return FileOf(match.get());
}

std::optional<FontFile> FontFileWith(char32_t character, bool bold, bool italic) {
    PatternPtr pattern = NewPattern({"sans-serif"}, bold, italic);
    std::unique_ptr<FcCharSet, CharSetCloser> wanted(FcCharSetCreate());
    FcCharSetAddChar(wanted.get(), character);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    PatternPtr match = Match(pattern.get());
    FcCharSet* has = nullptr;
    // The character set is a preference in the matching, so the best match may still lack the
    // character; the matched font's own set decides.
    if (match == nullptr || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, character)) {
        return std::nullopt;
    }
    return FileOf(match.get());
}

FacePtr OpenFace(const FontFile& file) {
    FT_Face face = nullptr;
    if (FreeType() == nullptr || FT_New_Face(FreeType(), file.path.c_str(), file.index, &face) != 0) return nullptr;
    return FacePtr(face);
}

}  // namespace pm::gpi
