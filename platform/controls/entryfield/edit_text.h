// The text of an entry field with its cursor and selection, and the edits the keys make;
// no window involved. Positions are byte offsets between characters; the selection runs
// from the anchor to the cursor.
#pragma once

#include <string>
#include <string_view>

namespace pm::ctl {

class EditText {
public:
    struct Result {
        bool changed = false;    // the text is different now
        bool overflow = false;   // something was left out to keep within the limit
    };

    explicit EditText(std::size_t limit) : limit_(limit) {}

    const std::string& Text() const { return text_; }
    std::size_t Cursor() const { return cursor_; }
    std::size_t SelFirst() const { return std::min(anchor_, cursor_); }
    std::size_t SelEnd() const { return std::max(anchor_, cursor_); }
    bool HasSelection() const { return anchor_ != cursor_; }
    std::string_view Selected() const { return std::string_view(text_).substr(SelFirst(), SelEnd() - SelFirst()); }
    std::size_t Limit() const { return limit_; }

    // The whole text; the cursor goes to the start. A text over the limit is cut.
    Result SetText(std::string_view text);
    Result SetLimit(std::size_t limit);
    // Typing and pasting: the text replaces the selection; control characters become blanks
    // and only what fits the limit goes in. The cursor ends behind the inserted text.
    Result Replace(std::string_view text);
    Result DeleteBackward(bool word);
    Result DeleteForward(bool word);
    Result DeleteSelection();

    // Moves the cursor; with extend the anchor stays, else the selection is dropped.
    void MoveTo(std::size_t pos, bool extend);
    // Selects from first to end, the cursor at end (both brought onto character boundaries).
    void Select(std::size_t first, std::size_t end);
    void SelectAll() { Select(0, text_.size()); }
    void SelectWordAt(std::size_t pos);

    // Where the keys go from a position.
    std::size_t CharLeft(std::size_t pos) const;
    std::size_t CharRight(std::size_t pos) const;
    std::size_t WordLeft(std::size_t pos) const;    // to the start of the word before
    std::size_t WordRight(std::size_t pos) const;   // past the word and the blanks after it

private:
    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_;
};

}  // namespace pm::ctl
