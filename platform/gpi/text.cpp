// Logical fonts, font metrics, text boxes and text drawing.
#include <algorithm>
#include <cstring>

#include "gpi/font.h"
#include "gpi/objects.h"
#include "gpi/text_layout.h"

using namespace pm::gpi;

namespace {

constexpr LONG kMaxLcid = 254;
constexpr LONG kMaxFontExtent = 512;

// A character set without an entry, such as LCID_DEFAULT, falls back to the default font. The bare
// pointer does not keep the font alive, so use it only while the object lock is held. Callers must
// expect null.
Font* CurrentFont(const PresentationSpace& ps) {
    if (const auto it = ps.logicalFonts.find(ps.charSet); it != ps.logicalFonts.end()) return it->second.get();
    return ps.defaultFont.get();
}

// The bytes of a text argument: lCount bytes, or up to the NUL when lCount is negative.
std::optional<std::string_view> TextArgument(LONG lCount, PCSZ text) {
    // An empty string is valid even with a null pointer; null with any other count is an error.
    // The view borrows the caller's bytes.
    if (lCount == 0) return std::string_view();
    if (text == nullptr) return std::nullopt;
    return lCount < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(lCount));
}

// Draws a string at the current position with the PS's attributes and moves the position on.
LONG DrawString(HPS hps, const POINTL* start, LONG lCount, PCSZ pchString) {
    const std::optional<std::string_view> text = TextArgument(lCount, pchString);
    if (!text || (start != nullptr && !InRange(*start))) return GPI_ERROR;
    // Held until return, because ps and font are bare pointers to shared objects.
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr) return GPI_ERROR;
    Font* font = CurrentFont(*ps);
    const std::optional<Canvas> canvas = CanvasOf(*ps);
    if (font == nullptr || !canvas) return GPI_ERROR;
    // Every error return lies above this line, so a failed call leaves the current position alone.
    if (start != nullptr) ps->position = *start;

    const std::vector<TextUnit> units = DecodeText(*text);
    const POINTL at = ps->position;
    const LONG width = TextWidth(*font, units);
    if (ps->backMix == BM_OVERPAINT) {
        // The background goes first, or it would cover the characters. The box reaches from the
        // descender below the baseline to the ascender above it: 12 and 4 make it 16 rows high.
        FillRect(*canvas, {at.x, at.y - font->Descender(), at.x + width, at.y + font->Ascender()}, BackgroundOf(*ps),
                 Mix::Overpaint);
    }
    DrawCharacters(*canvas, *font, units, at, ForegroundOf(*ps), MixOf(*ps));
    // Capped so that a long string cannot push the position past the coordinate limit for the next
    // GpiCharString.
    ps->position.x = std::min(at.x + width, kMaxCoordinate - 1);
    return GPI_OK;
}

// The characters of a WinDrawText line: the marked one of DT_MNEMONIC, and how many bytes of
// the caller's text the line consumed.
struct TextLine {
    std::vector<TextUnit> units;
    // Index into units after the tildes are removed: "E~xit" gives 1, the x. -1 means none is
    // marked.
    std::ptrdiff_t mnemonic = -1;
    // Counts the caller's bytes, including tildes, skipped blanks and the line end, so it can
    // exceed what is drawn.
    std::size_t bytes = 0;
};

TextLine LineOf(std::string_view text, bool mnemonics) {
    TextLine line;
    // npos is the largest value, so the minimum is the first line end found, or npos when there is
    // neither. "ab\r\ncd" ends at 2 and consumes 4 bytes; "ab\ncd" consumes 3.
    const std::size_t end = std::min(text.find('\r'), text.find('\n'));
    line.units = DecodeText(text.substr(0, end));
    // The line end counts as drawn, so that a caller going line by line moves past it.
    line.bytes = end == std::string_view::npos ? text.size() : end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    if (!mnemonics) return line;
    // The units kept here still carry their offsets into the caller's text, which BreakAtWord
    // needs to report the bytes consumed.
    std::vector<TextUnit> shown;
    for (std::size_t i = 0; i < line.units.size(); ++i) {
        if (line.units[i].character == '~') {
            if (line.mnemonic < 0 && i + 1 < line.units.size()) line.mnemonic = static_cast<std::ptrdiff_t>(shown.size());
            continue;
        }
        shown.push_back(line.units[i]);
    }
    line.units = std::move(shown);
    return line;
}

// Keeps the words that fit the width (at least one character) and counts the blanks behind.
void BreakAtWord(TextLine& line, Font& font, LONG width) {
    std::size_t fits = 0;   // characters that fit
    LONG used = 0;
    while (fits < line.units.size()) {
        const LONG advance = font.GlyphOf(line.units[fits].character).advance;
        if (used + advance > width) break;
        used += advance;
        ++fits;
    }
    if (fits == line.units.size()) return;
    // The search starts at the first character that does not fit, so a word ending exactly at the
    // limit is kept whole. With room for four characters, "ab cd" goes back from d to the blank at
    // 2, draws "ab" and consumes 3 bytes.
    std::size_t keep = fits;
    while (keep > 0 && line.units[keep].character != ' ') --keep;
    // Taking at least one character makes a caller that goes line by line advance even when the
    // width is too small for any.
    if (keep == 0) keep = std::max<std::size_t>(fits, 1);   // one long word: cut it
    std::size_t next = keep;
    while (next < line.units.size() && line.units[next].character == ' ') ++next;
    // When only blanks follow, bytes keeps the value from LineOf, which includes the line end.
    if (next < line.units.size()) line.bytes = line.units[next].offset;
    // Drawn without the blanks.
    while (keep > 0 && line.units[keep - 1].character == ' ') --keep;
    line.units.resize(keep);
    // A marked character that moved to the next line must not be underlined here.
    if (line.mnemonic >= static_cast<std::ptrdiff_t>(keep)) line.mnemonic = -1;
}

}  // namespace

LONG GpiCreateLogFont(HPS hps, const STR8*, LONG lLcid, const FATTRS* pfat) {
    if (pfat == nullptr || lLcid < 1 || lLcid > kMaxLcid || pfat->lMaxBaselineExt < 0 ||
        pfat->lMaxBaselineExt > kMaxFontExtent || pfat->lAveCharWidth < 0 || pfat->lAveCharWidth > kMaxFontExtent) {
        return GPI_ERROR;
    }
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    // An id in use is refused, not replaced; GpiDeleteSetId has to free it first.
    if (ps == nullptr || ps->logicalFonts.contains(lLcid)) return GPI_ERROR;
    std::shared_ptr<Font> font = Font::Open(RequestFromAttrs(*pfat));
    if (font == nullptr) return GPI_ERROR;
    ps->logicalFonts.emplace(lLcid, std::move(font));
    return FONT_MATCH;
}

BOOL GpiSetCharSet(HPS hps, LONG lLcid) {
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    // LCID_DEFAULT needs no entry, since CurrentFont resolves it to the default font.
    if (ps == nullptr || (lLcid != LCID_DEFAULT && !ps->logicalFonts.contains(lLcid))) return FALSE;
    ps->charSet = lLcid;
    return TRUE;
}

LONG GpiQueryCharSet(HPS hps) {
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    return ps == nullptr ? GPI_ALTERROR : ps->charSet;
}

BOOL GpiDeleteSetId(HPS hps, LONG lLcid) {
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr || ps->logicalFonts.erase(lLcid) == 0) return FALSE;
    // Without this reset, a font created later under the same id would become current without a
    // GpiSetCharSet call.
    if (ps->charSet == lLcid) ps->charSet = LCID_DEFAULT;
    return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics) {
    if (pfmMetrics == nullptr || lMetricsLength <= 0) return FALSE;
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    const Font* font = ps != nullptr ? CurrentFont(*ps) : nullptr;
    if (font == nullptr) return FALSE;
    // A shorter length gets just the leading bytes of the structure; with a longer one, the bytes
    // past FONTMETRICS stay untouched.
    std::memcpy(pfmMetrics, &font->Metrics(), std::min(sizeof(FONTMETRICS), static_cast<std::size_t>(lMetricsLength)));
    return TRUE;
}

BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCSZ pchString, LONG lCount2, POINTL* aptlPoints) {
    const std::optional<std::string_view> text = TextArgument(lCount1, pchString);
    if (!text || aptlPoints == nullptr || lCount2 <= 0 || lCount2 > TXTBOX_COUNT) return FALSE;
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    Font* font = ps != nullptr ? CurrentFont(*ps) : nullptr;
    if (font == nullptr) return FALSE;
    const LONG width = TextWidth(*font, DecodeText(*text));
    // Relative to the start point on the baseline: top left, bottom left, top right, bottom right,
    // then where the next string starts. Width 30, ascender 12 and descender 4 give (0,12),
    // (0,-4), (30,12), (30,-4), (30,0). A smaller lCount2 takes the first ones.
    const POINTL box[TXTBOX_COUNT] = {
        {0, font->Ascender()}, {0, -font->Descender()}, {width, font->Ascender()}, {width, -font->Descender()}, {width, 0}};
    std::copy(box, box + lCount2, aptlPoints);
    return TRUE;
}

LONG GpiCharStringAt(HPS hps, const POINTL* pptlStart, LONG lCount, PCSZ pchString) {
    // DrawString reads a null start as the current position, so null has to be refused here.
    if (pptlStart == nullptr) return GPI_ERROR;
    return DrawString(hps, pptlStart, lCount, pchString);
}

LONG GpiCharString(HPS hps, LONG lCount, PCSZ pchString) { return DrawString(hps, nullptr, lCount, pchString); }

// Draws or measures a single line and returns the bytes it consumed, so a caller can continue from
// there with the next line. Failure returns 0, as does empty text.
LONG WinDrawText(HPS hps, LONG lCount, PCSZ pchText, RECTL* prcl, LONG clrFore, LONG clrBack, ULONG flCmd) {
    const std::optional<std::string_view> text = TextArgument(lCount, pchText);
    if (!text || prcl == nullptr || !InRange(*prcl)) return 0;
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    Font* font = ps != nullptr ? CurrentFont(*ps) : nullptr;
    if (font == nullptr) return 0;

    const RECTL rect = *prcl;
    TextLine line = LineOf(*text, (flCmd & DT_MNEMONIC) != 0);
    // Runs after LineOf has removed the tildes, so they take up no width.
    if ((flCmd & DT_WORDBREAK) != 0) BreakAtWord(line, *font, rect.xRight - rect.xLeft);
    const LONG width = TextWidth(*font, line.units);
    const LONG ascender = font->Ascender();
    const LONG descender = font->Descender();

    LONG x = rect.xLeft;
    // DT_RIGHT wins over DT_CENTER, and DT_BOTTOM over DT_VCENTER below. Text wider than the
    // rectangle may start left of it; the clip cuts it when drawing.
    if ((flCmd & DT_RIGHT) != 0) {
        x = rect.xRight - width;
    } else if ((flCmd & DT_CENTER) != 0) {
        x = rect.xLeft + (rect.xRight - rect.xLeft - width) / 2;
    }
    LONG baseline = rect.yTop - ascender;
    if ((flCmd & DT_BOTTOM) != 0) {
        baseline = rect.yBottom + descender;
    } else if ((flCmd & DT_VCENTER) != 0) {
        // Splits the free height evenly: a rectangle from 0 to 40 with ascender 12 and descender 4
        // puts the baseline at 16 and the text box at 12 to 28.
        baseline = rect.yBottom + (rect.yTop - rect.yBottom - ascender - descender) / 2 + descender;
    }
    const LONG drawn = static_cast<LONG>(line.bytes);

    // Returns before colours and canvas are looked up, so measuring needs neither and paints
    // nothing.
    if ((flCmd & DT_QUERYEXTENT) != 0) {
        *prcl = {x, baseline - descender, x + width, baseline + ascender};
        return drawn;
    }
    const bool attrs = (flCmd & DT_TEXTATTRS) != 0;
    const std::optional<std::uint32_t> fore = attrs ? ForegroundOf(*ps) : ColorArgument(*ps, clrFore, ColorRole::Foreground);
    const std::optional<std::uint32_t> back = attrs ? BackgroundOf(*ps) : ColorArgument(*ps, clrBack, ColorRole::Background);
    const std::optional<Canvas> canvas = CanvasOf(*ps);
    // Checked before the first fill, so a colour that cannot be resolved leaves the surface
    // untouched.
    if (!fore || !back || !canvas) return 0;

    const Canvas inside = canvas->ClippedTo(rect);
    if ((flCmd & DT_ERASERECT) != 0) FillRect(inside, rect, *back, Mix::Overpaint);
    DrawCharacters(inside, *font, line.units, {x, baseline}, *fore, Mix::Overpaint);
    if (line.mnemonic >= 0) {
        const auto marked = static_cast<std::size_t>(line.mnemonic);
        const LONG left = x + TextWidth(*font, std::span(line.units).first(marked));
        const LONG right = left + font->GlyphOf(line.units[marked].character).advance;
        // The underscore's distance below the baseline is capped at the descender, so its lower
        // edge stays inside the text box: baseline 16, position 6 and descender 4 give 12.
        const LONG y = baseline - std::min(font->Metrics().lUnderscorePosition, descender);
        FillRect(inside, {left, y, right, y + font->Metrics().lUnderscoreSize}, *fore, Mix::Overpaint);
    }
    return drawn;
}
