// A parsed resource script. Numbers and flags are C++ expressions kept as written; they are
// resolved when the generated source is compiled against the layer's headers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pmrc {

struct Expression {
    int line = 0;
    std::string text;  // empty: use the default
};

struct Menu;

struct MenuItem {
    int line = 0;
    Expression id;
    std::string text;
    Expression style;       // added to the kind's own style bit
    Expression attributes;
    bool separator = false;
    std::unique_ptr<Menu> submenu;
};

struct Menu {
    int line = 0;
    Expression id;
    std::vector<MenuItem> items;
};

struct AccelEntry {
    int line = 0;
    std::optional<char32_t> character;  // a key given as text
    Expression key;                     // otherwise the key expression
    Expression command;
    Expression flags;
};

struct AccelTable {
    int line = 0;
    Expression id;
    std::vector<AccelEntry> entries;
};

struct PresParam {
    int line = 0;
    Expression id;
    std::optional<std::string> text;  // a text value, else `number`
    Expression number;
};

struct Control {
    int line = 0;
    std::string text;
    Expression id;
    Expression x, y, cx, cy;
    std::optional<std::string> classText;  // a quoted class name, else `classExpression`
    Expression classExpression;
    Expression style;
    std::vector<PresParam> presParams;
    Expression controlData;
};

struct Dialog {
    int line = 0;
    std::string title;
    Expression id;
    Expression x, y, cx, cy;
    Expression frameFlags;
    Expression style;
    std::optional<std::string> font;
    std::vector<PresParam> presParams;
    std::vector<Control> controls;
};

struct Image {
    int line = 0;
    Expression id;
    std::string fileName;
};

struct Script {
    std::vector<std::string> directives;  // #include and #define lines, in order
    std::vector<Menu> menus;
    std::vector<AccelTable> accelTables;
    std::vector<Dialog> dialogs;
    std::vector<Image> bitmaps;
    std::vector<Image> icons;
};

}  // namespace pmrc
