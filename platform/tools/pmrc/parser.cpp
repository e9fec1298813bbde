/*
 * Builds a Script from the logical lines by recursive descent. Run takes one top-level statement
 * at a time, and the method for its kind reads the header, expects BEGIN and hands the block to
 * ForEachInBlock, which calls back for each statement and recurses for submenus. The methods share
 * one read position, pos_, and each leaves it behind what it consumed. Problems are thrown as
 * ScriptError, recorded by the nearest loop, and parsing resumes at the next statement, so one run
 * can report many errors. Duplicate ids are looked for at the end, when the lists are complete.
 */
#include "parser.h"

#include <filesystem>
#include <map>

#include "fields.h"
#include "lines.h"

namespace pmrc {
namespace {

// One code point from UTF-8 text that must hold exactly one; nothing otherwise.
std::optional<char32_t> SingleCodePoint(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The high bits of the first byte give the length of the sequence; 0 marks a byte that cannot
    // start one. A text longer or shorter than that length is not exactly one character.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() != length) return std::nullopt;
    // The mask drops the length bits: for two bytes it is 0x7F >> 2 = 0x1F. The bytes C3 A9 give
    // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

class Parser {
public:
    Parser(std::vector<ScriptLine> lines, std::string imageDirectory, Diagnostics& errors)
        : lines_(std::move(lines)), imageDirectory_(std::move(imageDirectory)), errors_(errors) {}

    // Works once per Parser, as the finished script is moved out at the end.
    Script Run() {
        while (pos_ < lines_.size()) {
            const ScriptLine& line = lines_[pos_++];
            if (line.directive) {
                script_.directives.push_back(line.text);
                continue;
            }
            try {
                ParseTopLevel(SplitStatement(line.number, line.text));
            } catch (const ScriptError& error) {
                Record(error);
                // Without this, the lines of the failed statement's block would each be reported
                // as unknown top-level statements.
                SkipBlockIfAny();
            }
        }
        CheckUniqueIds();
        return std::move(script_);
    }

private:
    void Record(const ScriptError& error) { errors_.push_back({error.Line(), error.what()}); }

    bool AtEnd() const { return pos_ >= lines_.size(); }

    // The keyword of the next line without consuming it; empty at the end or for non-keywords.
    std::string PeekKeyword() const {
        // A directive gives an empty keyword, so a "#" line between a header and its BEGIN counts
        // as a missing BEGIN.
        if (AtEnd() || lines_[pos_].directive) return "";
        const std::string& text = lines_[pos_].text;
        std::size_t end = 0;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        return text.substr(0, end);
    }

    // Calls handle for each statement of a BEGIN ... END block up to its END. A statement
    // that fails is recorded, and the block goes on with the next one.
    template <typename Handle>
    void ForEachInBlock(int blockLine, const std::string& blockName, Handle handle) {
        for (;;) {
            // Thrown outside the try below, so it leaves this block and reaches the enclosing one.
            // There the lines have run out as well, so a SUBMENU without END at the end of the
            // script yields one error for itself and one for each block around it.
            if (AtEnd()) throw ScriptError(blockLine, blockName + " has no END");
            const ScriptLine& line = lines_[pos_++];
            try {
                if (line.directive) throw ScriptError(line.number, "\"#\" lines belong outside of blocks");
                const Statement s = SplitStatement(line.number, line.text);
                // An END with fields does not close the block; it goes to handle, which rejects
                // it.
                if (s.keyword == "END" && s.fields.empty()) return;
                handle(s);
            } catch (const ScriptError& error) {
                Record(error);
                // After a failed SUBMENU this skips its nested block, whose END would otherwise
                // close the current one. After a failed CONTROL it skips the PRESPARAMS and
                // CTLDATA lines below it, which would otherwise be attached to the control before.
                SkipBlockIfAny();
            }
        }
    }

    // After a failed header: passes over its dialog options and its BEGIN ... END block.
    void SkipBlockIfAny() {
        while (PeekKeyword() == "FONT" || PeekKeyword() == "PRESPARAMS" || PeekKeyword() == "CTLDATA") ++pos_;
        if (PeekKeyword() != "BEGIN") return;
        // Counts nested blocks, so the END of an inner SUBMENU does not stop the skipping. Only
        // the first words are looked at, so malformed lines in between raise no further errors.
        int depth = 0;
        while (!AtEnd()) {
            const std::string keyword = PeekKeyword();
            ++pos_;
            if (keyword == "BEGIN") ++depth;
            if (keyword == "END" && --depth == 0) return;
        }
    }

    // Consumes the BEGIN line when it is there. When it is missing, pos_ stays on the line found
    // instead, which is then parsed as a statement of its own or skipped by the caller's recovery.
    void ExpectBegin(int headerLine, const std::string& blockName) {
        if (PeekKeyword() != "BEGIN") throw ScriptError(headerLine, blockName + " must be followed by BEGIN");
        const Statement begin = SplitStatement(lines_[pos_].number, lines_[pos_].text);
        ++pos_;
        if (!begin.fields.empty()) throw ScriptError(begin.line, "BEGIN stands alone on its line");
    }

    // Both limits are inclusive; form is the expected syntax, shown to the user as it stands.
    static void ExpectFieldCount(const Statement& s, std::size_t least, std::size_t most, const std::string& form) {
        if (s.fields.size() < least || s.fields.size() > most) {
            throw ScriptError(s.line, "expected " + form);
        }
    }

    // A field beyond the end is checked as an empty text, so callers need not test the count
    // first. The result keeps the statement's line for later messages.
    static Expression Required(const Statement& s, std::size_t index, const std::string& what) {
        const std::string& field = index < s.fields.size() ? s.fields[index] : std::string();
        CheckExpression(s.line, field, what);
        return {s.line, field};
    }

    // A field left out and one left blank both give an empty text, which stands for the default.
    // In MENUITEM "Open", 100, , MIA_CHECKED the style is empty and the attributes are still read
    // from their own place.
    static Expression Optional(const Statement& s, std::size_t index, const std::string& what) {
        if (index >= s.fields.size() || s.fields[index].empty()) return {s.line, ""};
        return Required(s, index, what);
    }

    // Fails both for a missing field and for one that is not a quoted text; an empty literal "" is
    // accepted.
    static std::string Text(const Statement& s, std::size_t index, const std::string& what) {
        const auto text = index < s.fields.size() ? DecodeText(s.line, s.fields[index]) : std::nullopt;
        if (!text) throw ScriptError(s.line, what + " must be a text in double quotes");
        return *text;
    }

    // Checks plain numbers: 65535 passes and 65536 is refused. Where IntegerLiteral finds no
    // value, as for a named constant, the expression passes, since its value is not known until
    // the generated source is compiled.
    static void CheckSixteenBits(const Expression& e, const std::string& what) {
        const auto value = IntegerLiteral(e.text);
        if (value && *value > 0xFFFF) throw ScriptError(e.line, what + " " + e.text + " does not fit in 16 bits");
    }

    void ParseTopLevel(const Statement& s) {
        if (s.keyword == "MENU") {
            ParseMenu(s);
        } else if (s.keyword == "ACCELTABLE") {
            ParseAccelTable(s);
        } else if (s.keyword == "DIALOG") {
            ParseDialog(s);
        } else if (s.keyword == "BITMAP" || s.keyword == "ICON") {
            ParseImage(s, s.keyword == "BITMAP" ? script_.bitmaps : script_.icons);
        } else if (s.keyword == "BEGIN") {
            throw ScriptError(s.line, "BEGIN without a MENU, ACCELTABLE or DIALOG before it");
        } else if (s.keyword == "END") {
            throw ScriptError(s.line, "END without a BEGIN");
        } else {
            // A line without a keyword is quoted by its first field, so the message still shows
            // what was found.
            const std::string word = s.keyword.empty() ? (s.fields.empty() ? "" : s.fields[0]) : s.keyword;
            throw ScriptError(s.line, "unknown statement \"" + word + "\"; expected MENU, ACCELTABLE, DIALOG, BITMAP or ICON");
        }
    }

    void ParseMenu(const Statement& s) {
        ExpectFieldCount(s, 1, 1, "MENU <id>");
        Menu menu;
        menu.line = s.line;
        menu.id = Required(s, 0, "the menu id");
        ExpectBegin(s.line, "MENU " + menu.id.text);
        ParseMenuItems(menu, "MENU " + menu.id.text);
        // Stored once the whole block has been read. An item that fails is missing from the menu,
        // while a failed header or a missing END drops the menu itself.
        script_.menus.push_back(std::move(menu));
    }

    void ParseMenuItems(Menu& menu, const std::string& blockName) {
        ForEachInBlock(menu.line, blockName, [&](const Statement& s) { menu.items.push_back(ParseMenuItem(s)); });
    }

    MenuItem ParseMenuItem(const Statement& s) {
        MenuItem item;
        item.line = s.line;
        // Must come before the general form, which needs at least two fields and would refuse a
        // separator.
        if (s.keyword == "MENUITEM" && s.fields.size() == 1 && s.fields[0] == "SEPARATOR") {
            item.separator = true;
            return item;
        }
        if (s.keyword != "MENUITEM" && s.keyword != "SUBMENU") {
            throw ScriptError(s.line, "expected MENUITEM, SUBMENU or END in a menu");
        }
        const std::string form = s.keyword + " \"<text>\", <id> [, <style> [, <attributes>]]";
        ExpectFieldCount(s, 2, 4, form);
        item.text = Text(s, 0, "the item text");
        item.id = Required(s, 1, "the item id");
        CheckSixteenBits(item.id, "the item id");
        item.style = Optional(s, 2, "the item style");
        item.attributes = Optional(s, 3, "the item attributes");
        if (s.keyword == "SUBMENU") {
            ExpectBegin(s.line, "SUBMENU \"" + item.text + "\"");
            // The submenu takes over the item's id and line, so a missing END is reported at the
            // SUBMENU line. Its block is consumed before the item is returned, and the enclosing
            // menu goes on behind the submenu's END.
            item.submenu = std::make_unique<Menu>();
            item.submenu->line = s.line;
            item.submenu->id = item.id;
            ParseMenuItems(*item.submenu, "SUBMENU \"" + item.text + "\"");
        }
        return item;
    }

    void ParseAccelTable(const Statement& s) {
        ExpectFieldCount(s, 1, 1, "ACCELTABLE <id>");
        AccelTable table;
        table.line = s.line;
        table.id = Required(s, 0, "the accelerator table id");
        const std::string blockName = "ACCELTABLE " + table.id.text;
        ExpectBegin(s.line, blockName);
        ForEachInBlock(table.line, blockName, [&](const Statement& entry) { table.entries.push_back(ParseAccelEntry(entry)); });
        script_.accelTables.push_back(std::move(table));
    }

    // An entry has no keyword; its first field decides the form. A quoted text is a character,
    // anything else a key expression.
    static AccelEntry ParseAccelEntry(const Statement& s) {
        if (!s.keyword.empty()) {
            throw ScriptError(s.line, "expected an accelerator entry: \"<character>\", <command> [, <flags>] or "
                                      "<key>, <command>, <flags>");
        }
        ExpectFieldCount(s, 2, 3, "\"<character>\", <command> [, <flags>] or <key>, <command>, <flags>");
        AccelEntry entry;
        entry.line = s.line;
        if (const auto text = DecodeText(s.line, s.fields[0])) {
            entry.character = SingleCodePoint(*text);
            // The limit of 0xFFFF refuses characters such as U+1F600, and an empty or longer text
            // gives no code point at all.
            if (!entry.character || *entry.character > 0xFFFF) {
                throw ScriptError(s.line, "an accelerator key text holds exactly one character of the basic plane");
            }
            entry.flags = Optional(s, 2, "the accelerator flags");
        } else {
            entry.key = Required(s, 0, "the accelerator key");
            // Flags may be left out for a character but not here, as the expression alone does not
            // say what kind of key it is.
            if (s.fields.size() < 3 || s.fields[2].empty()) {
                throw ScriptError(s.line, "a key given as an expression needs its flags, such as AF_VIRTUALKEY");
            }
            entry.flags = Required(s, 2, "the accelerator flags");
        }
        entry.command = Required(s, 1, "the accelerator command");
        CheckSixteenBits(entry.command, "the accelerator command");
        return entry;
    }

    PresParam ParsePresParam(const Statement& s) {
        ExpectFieldCount(s, 2, 2, "PRESPARAMS <id>, \"<text>\" or PRESPARAMS <id>, <number>");
        PresParam param;
        param.line = s.line;
        param.id = Required(s, 0, "the presentation parameter id");
        // Exactly one of text and number is filled: a quoted value is kept as text, anything else
        // must be a valid expression.
        param.text = DecodeText(s.line, s.fields[1]);
        if (!param.text) param.number = Required(s, 1, "the presentation parameter value");
        return param;
    }

    // Reads in the order of the script: header, then FONT and PRESPARAMS lines, then the block of
    // controls. PRESPARAMS before BEGIN belong to the dialog, those inside to a control.
    void ParseDialog(const Statement& s) {
        ExpectFieldCount(s, 6, 8, "DIALOG \"<title>\", <id>, <x>, <y>, <cx>, <cy> [, <frame flags> [, <style>]]");
        Dialog dialog;
        dialog.line = s.line;
        dialog.title = Text(s, 0, "the dialog title");
        dialog.id = Required(s, 1, "the dialog id");
        dialog.x = Required(s, 2, "x");
        dialog.y = Required(s, 3, "y");
        dialog.cx = Required(s, 4, "cx");
        dialog.cy = Required(s, 5, "cy");
        dialog.frameFlags = Optional(s, 6, "the frame flags");
        dialog.style = Optional(s, 7, "the dialog style");
        const std::string blockName = "DIALOG " + dialog.id.text;
        while (PeekKeyword() == "FONT" || PeekKeyword() == "PRESPARAMS") {
            const ScriptLine& line = lines_[pos_++];
            // Each option has its own try, so a bad FONT is recorded and the dialog's controls are
            // still checked in the same run.
            try {
                const Statement option = SplitStatement(line.number, line.text);
                if (option.keyword == "FONT") {
                    ExpectFieldCount(option, 1, 1, "FONT \"<size.face>\"");
                    // The first FONT is kept; a second one is an error and does not replace it.
                    if (dialog.font) throw ScriptError(option.line, "the dialog has a FONT already");
                    dialog.font = Text(option, 0, "the font");
                } else {
                    dialog.presParams.push_back(ParsePresParam(option));
                }
            } catch (const ScriptError& error) {
                Record(error);
            }
        }
        ExpectBegin(s.line, blockName);
        ForEachInBlock(dialog.line, blockName, [&](const Statement& line) { ParseDialogLine(line, dialog); });
        script_.dialogs.push_back(std::move(dialog));
    }

    void ParseDialogLine(const Statement& s, Dialog& dialog) {
        if (s.keyword == "CONTROL") {
            ExpectFieldCount(s, 8, 8, "CONTROL \"<text>\", <id>, <x>, <y>, <cx>, <cy>, <class>, <style>");
            Control control;
            control.line = s.line;
            control.text = Text(s, 0, "the control text");
            control.id = Required(s, 1, "the control id");
            control.x = Required(s, 2, "x");
            control.y = Required(s, 3, "y");
            control.cx = Required(s, 4, "cx");
            control.cy = Required(s, 5, "cy");
            // A quoted class name fills classText; otherwise the field is taken as an expression,
            // so one of the two is set.
            control.classText = DecodeText(s.line, s.fields[6]);
            if (!control.classText) control.classExpression = Required(s, 6, "the control class");
            control.style = Required(s, 7, "the control style");
            // Added after the last field has been checked, so a control that fails is never in the
            // list.
            dialog.controls.push_back(std::move(control));
            return;
        }
        if (s.keyword != "PRESPARAMS" && s.keyword != "CTLDATA") {
            throw ScriptError(s.line, "expected CONTROL, PRESPARAMS, CTLDATA or END in a dialog");
        }
        if (dialog.controls.empty()) {
            throw ScriptError(s.line, s.keyword + " inside BEGIN belongs to a CONTROL; the dialog's own come before BEGIN");
        }
        // PRESPARAMS and CTLDATA name no control; they apply to the one added last, so their place
        // in the script matters.
        Control& control = dialog.controls.back();
        if (s.keyword == "PRESPARAMS") {
            control.presParams.push_back(ParsePresParam(s));
            return;
        }
        ExpectFieldCount(s, 1, 1, "CTLDATA <expression>, such as SLDCDATA{...}");
        // An empty text means that no CTLDATA has been given yet; a second line is refused rather
        // than replacing the first.
        if (!control.controlData.text.empty()) throw ScriptError(s.line, "the control has CTLDATA already");
        control.controlData = Required(s, 0, "the control data");
    }

    void ParseImage(const Statement& s, std::vector<Image>& images) {
        ExpectFieldCount(s, 2, 2, s.keyword + " <id>, \"<file.png>\"");
        Image image;
        image.line = s.line;
        image.id = Required(s, 0, "the " + s.keyword + " id");
        image.fileName = Text(s, 1, "the file name");
        if (image.fileName.empty() || image.fileName.find('/') != std::string::npos) {
            throw ScriptError(s.line, "the file name is a plain name inside the image folder: \"" + image.fileName + "\"");
        }
        // The ending is compared exactly, so "logo.PNG" is refused.
        if (!image.fileName.ends_with(".png")) throw ScriptError(s.line, "images are PNG files: \"" + image.fileName + "\"");
        // With no image folder given, the check for the file is left out and just the form of the
        // name is tested.
        if (!imageDirectory_.empty() && !std::filesystem::exists(std::filesystem::path(imageDirectory_) / image.fileName)) {
            throw ScriptError(s.line, "\"" + image.fileName + "\" is not in the image folder " + imageDirectory_);
        }
        images.push_back(std::move(image));
    }

    // Ids written as plain numbers must be unique per kind; expressions are the compiler's.
    template <typename Record>
    void CheckUnique(const std::vector<Record>& records, const std::string& kind) {
        // Maps each number to the line that used it first. emplace does not overwrite, so a third
        // use also points back to the first line.
        std::map<std::uint64_t, int> seen;
        for (const auto& record : records) {
            const auto value = IntegerLiteral(record.id.text);
            if (!value) continue;
            const auto [it, inserted] = seen.emplace(*value, record.line);
            if (!inserted) {
                errors_.push_back({record.line, kind + " " + record.id.text + " is defined twice (first at line " +
                                                    std::to_string(it->second) + ")"});
            }
        }
    }

    // Each kind is checked by itself, so MENU 1 and DIALOG 1 may stand side by side. Submenu ids
    // are not included, as only top-level menus are in the list.
    void CheckUniqueIds() {
        CheckUnique(script_.menus, "MENU");
        CheckUnique(script_.accelTables, "ACCELTABLE");
        CheckUnique(script_.dialogs, "DIALOG");
        CheckUnique(script_.bitmaps, "BITMAP");
        CheckUnique(script_.icons, "ICON");
    }

    std::vector<ScriptLine> lines_;
    std::string imageDirectory_;
    Diagnostics& errors_;
    // The next line to read. It must move forward before a statement is parsed, or recovery from
    // an error would meet the same line again.
    std::size_t pos_ = 0;
    Script script_;
};

}  // namespace

Script ParseScript(std::string_view source, const std::string& imageDirectory, Diagnostics& errors) {
    // ReadLines finishes before Run starts, so its errors come first in the list, ahead of parse
    // errors from earlier lines.
    return Parser(ReadLines(source, errors), imageDirectory, errors).Run();
}

}  // namespace pmrc
