/*
 * Edits one line of UTF-8 text under a byte limit, keeping cursor and anchor in step with it.
 * Typing and deleting run through Replace, which swaps the selection for new text and leaves
 * nothing selected; a deletion without a selection first makes one by moving the anchor. The
 * results tell the caller what happened, and redrawing and notifying are left to it.
 */
#include "edit_text.h"

#include <algorithm>

#include "utf8.h"

namespace pm::ctl {
namespace {

// Control characters would draw as boxes and break the one-line field.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // One blank for one byte, so the length stays; bytes from 0x80 up, the parts of longer
        // UTF-8 characters, are left alone.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return out;
}

}  // namespace

EditText::Result EditText::SetText(std::string_view text) {
    const std::string fitted(text.substr(0, FitBytes(text, limit_)));
    // Compared before text_ is overwritten; setting the same text again reports no change.
    const Result result{fitted != text_, fitted.size() < text.size()};
    text_ = fitted;
    cursor_ = anchor_ = 0;
    return result;
}

EditText::Result EditText::SetLimit(std::size_t limit) {
    limit_ = limit;
    if (text_.size() <= limit_) return {};
    text_.resize(FitBytes(text_, limit_));
    // A cursor or anchor beyond the cut moves back to the new end.
    cursor_ = std::min(cursor_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    return {true, false};
}

EditText::Result EditText::Replace(std::string_view text) {
    const std::string clean = Printable(text);
    const std::size_t first = SelFirst(), end = SelEnd();
    // The selection's bytes count as free. With limit 32, 30 bytes of text and 5 of them selected,
    // room is 32 - 25 = 7; the inner min keeps the unsigned subtraction from wrapping.
    const std::size_t room = limit_ - std::min(limit_, text_.size() - (end - first));
    const std::size_t taken = FitBytes(clean, room);
    Result result{taken > 0 || end > first, taken < clean.size()};
    text_.replace(first, end - first, clean, 0, taken);
    cursor_ = anchor_ = first + taken;
    return result;
}

EditText::Result EditText::DeleteSelection() {
    if (!HasSelection()) return {};
    return Replace({});
}

EditText::Result EditText::DeleteBackward(bool word) {
    if (!HasSelection()) anchor_ = word ? WordLeft(cursor_) : CharLeft(cursor_);
    return DeleteSelection();
}

EditText::Result EditText::DeleteForward(bool word) {
    if (!HasSelection()) anchor_ = word ? WordRight(cursor_) : CharRight(cursor_);
    return DeleteSelection();
}

void EditText::MoveTo(std::size_t pos, bool extend) {
    cursor_ = FloorToChar(text_, pos);
    if (!extend) anchor_ = cursor_;
}

void EditText::Select(std::size_t first, std::size_t end) {
    anchor_ = FloorToChar(text_, first);
    cursor_ = FloorToChar(text_, end);
}

void EditText::SelectWordAt(std::size_t pos) {
    pos = FloorToChar(text_, pos);
    // A double click just behind a word's last character selects that word.
    if (pos == text_.size() || !IsWordChar(CharAt(text_, pos))) {
        if (pos > 0 && IsWordChar(CharAt(text_, PrevChar(text_, pos)))) pos = PrevChar(text_, pos);
    }
    // Between words just the one character is selected.
    if (!IsWordChar(CharAt(text_, pos))) {
        Select(pos, NextChar(text_, pos));
        return;
    }
    std::size_t first = pos, end = pos;
    while (first > 0 && IsWordChar(CharAt(text_, PrevChar(text_, first)))) first = PrevChar(text_, first);
    while (end < text_.size() && IsWordChar(CharAt(text_, end))) end = NextChar(text_, end);
    Select(first, end);
}

std::size_t EditText::CharLeft(std::size_t pos) const { return PrevChar(text_, pos); }
std::size_t EditText::CharRight(std::size_t pos) const { return NextChar(text_, pos); }

// Skips the gap first, then the word: in "ab cd" offset 3 goes to 0 and offset 5 goes to 3.
std::size_t EditText::WordLeft(std::size_t pos) const {
    while (pos > 0 && !IsWordChar(CharAt(text_, PrevChar(text_, pos)))) pos = PrevChar(text_, pos);
    while (pos > 0 && IsWordChar(CharAt(text_, PrevChar(text_, pos)))) pos = PrevChar(text_, pos);
    return pos;
}

// In "ab cd" offset 0 goes to 3, the start of the next word.
std::size_t EditText::WordRight(std::size_t pos) const {
    while (pos < text_.size() && IsWordChar(CharAt(text_, pos))) pos = NextChar(text_, pos);
    while (pos < text_.size() && !IsWordChar(CharAt(text_, pos))) pos = NextChar(text_, pos);
    return pos;
}

}  // namespace pm::ctl
