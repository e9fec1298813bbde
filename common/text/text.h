// Text helpers of the front end: short fixed-capacity strings and owned heap texts.
//
// Rules every caller relies on:
//  - a null HeapText is the empty text; every input accepts null;
//  - every HeapText result is a fresh allocation owned by the caller;
//  - positions count from 1, 0 means "not found"; lengths and positions are 16-bit;
//  - only the space character (0x20) is a blank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Up to 255 single-byte characters held by value; longer assignments are cut at 255.
class ShortText {
public:
    static constexpr std::size_t kCapacity = 255;

    ShortText() = default;
    ShortText(std::string_view s) { Assign(s); }              // NOLINT: implicit on purpose
    ShortText(const char* s) { Assign(s ? std::string_view(s) : std::string_view()); }  // NOLINT

    void Assign(std::string_view s);
    void Append(std::string_view s);   // cut at 255
    void Append(char c);
    void Clear() { length_ = 0; }

    std::size_t Length() const { return length_; }
    bool Empty() const { return length_ == 0; }
    const char* Data() const { return chars_.data(); }
    std::string_view View() const { return {chars_.data(), length_}; }
    char operator[](std::size_t i) const { return chars_[i]; }
    char& operator[](std::size_t i) { return chars_[i]; }

    friend bool operator==(const ShortText& a, const ShortText& b) { return a.View() == b.View(); }

private:
    std::uint8_t length_ = 0;
    std::array<char, kCapacity + 1> chars_{};  // one spare byte keeps Data() NUL-terminated
};

// A NUL-terminated text on the heap, allocated with exactly its length plus one byte.
// Move-only; releasing happens when the owner goes away. Null stands for the empty text.
class HeapText {
public:
    HeapText() = default;
    HeapText(std::nullptr_t) {}  // NOLINT: implicit on purpose
    // A fresh allocation holding a copy of the bytes up to the first NUL, if any (an allocated
    // empty text when there are none): the allocation always stays the length plus one.
    static HeapText Copy(std::string_view bytes);

    HeapText(HeapText&&) noexcept = default;
    HeapText& operator=(HeapText&&) noexcept = default;
    HeapText(const HeapText&) = delete;
    HeapText& operator=(const HeapText&) = delete;

    bool IsNull() const { return !chars_; }
    const char* Get() const { return chars_.get(); }              // null when null
    const char* CStr() const { return chars_ ? chars_.get() : ""; }  // never null
    char* MutableData() { return chars_.get(); }                   // for in-place edits of length-preserving kind
    std::string_view View() const;

private:
    std::unique_ptr<char[]> chars_;
};

// A non-owning, possibly null view of a text: what the helpers take as input.
class TextRef {
public:
    TextRef() = default;
    TextRef(std::nullptr_t) {}                                               // NOLINT
    TextRef(const HeapText& t) : chars_(t.Get()), length_(t.View().size()) {}  // NOLINT
    TextRef(const ShortText& s) : chars_(s.Data()), length_(s.Length()) {}     // NOLINT
    TextRef(const char* s);                                                  // NOLINT
    TextRef(std::string_view s) : chars_(s.data()), length_(s.size()) {}     // NOLINT
    TextRef(const std::string& s) : chars_(s.data()), length_(s.size()) {}   // NOLINT: never null

    bool IsNull() const { return chars_ == nullptr; }
    std::string_view View() const { return chars_ ? std::string_view(chars_, length_) : std::string_view(); }

private:
    const char* chars_ = nullptr;
    std::size_t length_ = 0;
};

enum TrimMode : std::uint8_t { TrimRight = 1, TrimBoth = 2 };

// Lowers in place 'A'..'Z' and the UTF-8 capitals A umlaut, A ring and O umlaut (C3 84, C3 85,
// C3 96 become C3 A4, C3 A5, C3 B6); every other byte stays, so the length never changes.
void LowerBytes(char* chars, std::size_t length);

ShortText ShortLower(const ShortText& s);
ShortText ShortFromInt(std::int32_t n);
std::int32_t ShortToInt(const ShortText& s);
// The number ShortToInt reads, or nothing when the text is not one (or lies beyond 32 bits).
std::optional<std::int32_t> ShortNumber(const ShortText& s);
HeapText TextFromShort(const ShortText& s);
ShortText TextToShort(TextRef p);
std::int16_t TextLength(TextRef p);
HeapText TextSub(TextRef p, std::int16_t start, std::int16_t count);
HeapText TextTrim(TextRef p, TrimMode mode);
// The list ends at its end or at its first null entry.
HeapText TextJoin(std::initializer_list<TextRef> parts);
std::int16_t TextWordCount(TextRef p);
HeapText TextWord(std::int16_t n, TextRef p);
std::int16_t TextAfterWord(std::int16_t n, TextRef p);
HeapText TextLower(TextRef p);
void TextFree(HeapText& p);
HeapText TextCut(HeapText& p, std::int16_t start, std::int16_t count);
std::int32_t TextLastPos(char ch, TextRef p);
std::int16_t TextFind(TextRef pattern, TextRef text, std::int16_t start, bool caseSensitive, bool wholeWord);
bool TextSame(TextRef a, TextRef b, bool caseSensitive);
void TextPut(TextRef src, char* dest);
bool MaskMatch(const ShortText& name, const ShortText& mask);
