/*
 * Tests the resource script parser both by calling pmrc::ParseScript in the process and by running
 * the pmrc program through a shell. ErrorsOf keeps the diagnostics of a source and Parsed keeps
 * the script of one expected to be good; the tests then compare line numbers, parts of messages
 * and the text stored for expressions. RunPmrc shows what those calls can't: exit codes, the
 * printed form of an error and whether an output file appears. The image folder and the program's
 * path come in as SAMPLE_IMAGES and PMRC_PATH.
 */
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <gtest/gtest.h>

#include "parser.h"

namespace {

// Drops the script that ParseScript returns, so callers see the diagnostics alone; an empty result
// means the source was accepted.
pmrc::Diagnostics ErrorsOf(const std::string& source, const std::string& imageDirectory = "") {
    pmrc::Diagnostics errors;
    pmrc::ParseScript(source, imageDirectory, errors);
    return errors;
}

// The parsed script of a source that holds no errors.
pmrc::Script Parsed(const std::string& source) {
    pmrc::Diagnostics errors;
    pmrc::Script script = pmrc::ParseScript(source, "", errors);
    // The streamed part is evaluated only when the check fails, so errors[0] is not touched while
    // the list is empty. EXPECT rather than ASSERT, because ASSERT can't be used in a function
    // that returns a value.
    EXPECT_TRUE(errors.empty()) << errors[0].line << ": " << errors[0].message;
    return script;
}

struct BadScript {
    const char* label;
    const char* source;
    int line;
    const char* message;  // a part of the message
};

TEST(Pmrc, BadScriptsAreReportedAtTheirLine) {
    const BadScript cases[] = {
        {"unknown statement", "\nWINDOW 1\n", 2, "unknown statement \"WINDOW\""},
        {"menu without BEGIN", "MENU 300\nMENUITEM \"a\", 1\nEND\n", 1, "MENU 300 must be followed by BEGIN"},
        {"menu without END", "MENU 300\nBEGIN\nMENUITEM \"a\", 1\n", 1, "MENU 300 has no END"},
        {"item without id", "MENU 1\nBEGIN\n  MENUITEM \"~Open\"\nEND\n", 3, "MENUITEM \"<text>\", <id>"},
        {"item text unquoted", "MENU 1\nBEGIN\n  MENUITEM Open, 5\nEND\n", 3, "the item text must be a text"},
        {"item id too big", "MENU 1\nBEGIN\n  MENUITEM \"a\", 70000\nEND\n", 3, "does not fit in 16 bits"},
        {"stray END", "END\n", 1, "END without a BEGIN"},
        {"open bracket", "DIALOG \"t\", 1, 0, 0, (10, 10\nBEGIN\nEND\n", 1, "\"(\" is never closed"},
        {"stray bracket", "BITMAP 1), \"a.png\"\n", 1, "\")\" does not close"},
        {"unclosed text", "ICON 1, \"icon.png\nMENU 2\n", 1, "not closed"},
        {"unclosed comment", "MENU 1\nBEGIN\nEND\n/* never\nclosed\n", 4, "never closed"},
        {"bad escape", "DIALOG \"a\\q\", 1, 0, 0, 1, 1\nBEGIN\nEND\n", 1, "unknown escape"},
        {"semicolon in an expression", "MENU 1; int x\nBEGIN\nEND\n", 1, "may not contain \";\""},
        {"accelerator key of two characters", "ACCELTABLE 1\nBEGIN\n\"ab\", 5\nEND\n", 3, "exactly one character"},
        {"accelerator expression key without flags", "ACCELTABLE 1\nBEGIN\nVK_F1, 5\nEND\n", 3, "needs its flags"},
        {"control with too few fields", "DIALOG \"d\", 1, 0, 0, 9, 9\nBEGIN\nCONTROL \"x\", 1, 0, 0, 5, 5, \"#3\"\nEND\n", 3,
         "CONTROL \"<text>\", <id>"},
        {"control data before any control", "DIALOG \"d\", 1, 0, 0, 9, 9\nBEGIN\nCTLDATA X{}\nEND\n", 3, "belongs to a CONTROL"},
        {"two fonts", "DIALOG \"d\", 1, 0, 0, 9, 9\nFONT \"8.Helv\"\nFONT \"9.Helv\"\nBEGIN\nEND\n", 3, "has a FONT already"},
        {"image outside the folder", "BITMAP 1, \"../a.png\"\n", 1, "plain name"},
        {"image not a PNG", "BITMAP 1, \"a.bmp\"\n", 1, "PNG files"},
        {"duplicate dialog", "DIALOG \"a\", 7, 0, 0, 1, 1\nBEGIN\nEND\nDIALOG \"b\", 0x7, 0, 0, 1, 1\nBEGIN\nEND\n", 4,
         "DIALOG 0x7 is defined twice (first at line 1)"},
        {"other preprocessor line", "#pragma once\n", 1, "only #include and #define"},
    };
    for (const auto& c : cases) {
        const auto errors = ErrorsOf(c.source);
        // Must be an ASSERT, since errors[0] is read next. It ends the whole test, so the cases
        // after an accepted source don't run.
        ASSERT_FALSE(errors.empty()) << c.label;
        // Only the first diagnostic is compared; a case may cause further ones without failing.
        EXPECT_EQ(errors[0].line, c.line) << c.label << ": " << errors[0].message;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.label << ": " << errors[0].message;
    }
}

TEST(Pmrc, ParsingGoesOnAfterAnError) {
    const auto errors = ErrorsOf(
        "MENU 1\n"
        "BEGIN\n"
        "  MENUITEM \"a\"\n"            // 3: no id
        "  SUBMENU \"s\"\n"             // 4: no id; its block is passed over
        "  BEGIN\n"
        "    MENUITEM \"x\", 9\n"
        "  END\n"
        "  MENUITEM \"b\", 2\n"
        "END\n"
        "ICON 1\n");                   // 10: no file
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[1].line, 4);
    EXPECT_EQ(errors[2].line, 10);
}

TEST(Pmrc, CommentsAndContinuedLines) {
    const pmrc::Script script = Parsed(
        "#define EXTRA 4\n"
        "DIALOG \"a // not a comment\", 1, 0, 0, // sizes follow\n"
        "       10, 20, /* frame */ 0,\n"
        "       WS_VISIBLE |\n"
        "       EXTRA\n"
        "BEGIN\n"
        "  CONTROL \"\", 2, 0, 0, 1, 1, \"#3\", 0\n"
        "    CTLDATA Data{1,\n"
        "                 2}\n"
        "END\n");
    ASSERT_EQ(script.directives.size(), 1u);
    ASSERT_EQ(script.dialogs.size(), 1u);
    const auto& dialog = script.dialogs[0];
    // A statement counts as standing where it starts, not where its last continued line ends.
    EXPECT_EQ(dialog.line, 2);
    EXPECT_EQ(dialog.title, "a // not a comment");
    EXPECT_EQ(dialog.cy.text, "20");
    EXPECT_EQ(dialog.frameFlags.text, "0");
    // The line break and the indentation after "|" shrink to one space in the stored text.
    EXPECT_EQ(dialog.style.text, "WS_VISIBLE | EXTRA");
    ASSERT_EQ(dialog.controls.size(), 1u);
    EXPECT_EQ(dialog.controls[0].line, 7);
    // The comma inside the braces belongs to the expression and does not end a field.
    EXPECT_EQ(dialog.controls[0].controlData.text, "Data{1, 2}");
}

// Ids and commands may be names (and calls) from an included header; they are kept as written
// for the compiler of the generated source.
TEST(Pmrc, IdsAndCommandsMayBeNames) {
    const pmrc::Script script = Parsed(
        "#include \"ids.h\"\n"
        "ICON kIcon, \"icon1.png\"\n"
        "MENU kMenu\n"
        "BEGIN\n"
        "  MENUITEM \"~Play\", CMD_PLAY\n"
        "  SUBMENU \"~Sort\", kSortSubmenu\n"
        "  BEGIN\n"
        "    MENUITEM \"~Down\", CMD_DOWN, , MIA_CHECKED\n"
        "  END\n"
        "END\n"
        "ACCELTABLE kKeys\n"
        "BEGIN\n"
        "  VK_MENU, CMD_MENU, AF_VIRTUALKEY\n"
        "  \"p\", KeyForm(CMD_PLAY), AF_CONTROL\n"
        "END\n");
    ASSERT_EQ(script.icons.size(), 1u);
    EXPECT_EQ(script.icons[0].id.text, "kIcon");
    ASSERT_EQ(script.menus.size(), 1u);
    const pmrc::Menu& menu = script.menus[0];
    EXPECT_EQ(menu.id.text, "kMenu");
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].id.text, "CMD_PLAY");
    // Stops the test before the pointer is followed below.
    ASSERT_NE(menu.items[1].submenu, nullptr);
    EXPECT_EQ(menu.items[1].submenu->id.text, "kSortSubmenu");
    ASSERT_EQ(menu.items[1].submenu->items.size(), 1u);
    EXPECT_EQ(menu.items[1].submenu->items[0].id.text, "CMD_DOWN");
    // The empty field between the two commas in the source keeps its place, so MIA_CHECKED lands
    // in the attributes and not one field earlier.
    EXPECT_EQ(menu.items[1].submenu->items[0].attributes.text, "MIA_CHECKED");
    ASSERT_EQ(script.accelTables.size(), 1u);
    const pmrc::AccelTable& table = script.accelTables[0];
    EXPECT_EQ(table.id.text, "kKeys");
    ASSERT_EQ(table.entries.size(), 2u);
    EXPECT_EQ(table.entries[0].key.text, "VK_MENU");
    EXPECT_EQ(table.entries[0].command.text, "CMD_MENU");
    // A quoted key is stored as a character, while a named key such as VK_MENU is kept as
    // expression text in key.
    EXPECT_EQ(table.entries[1].character, U'p');
    EXPECT_EQ(table.entries[1].command.text, "KeyForm(CMD_PLAY)");
    EXPECT_EQ(table.entries[1].flags.text, "AF_CONTROL");
}

TEST(Pmrc, MissingImageFileIsAnError) {
    EXPECT_TRUE(ErrorsOf("BITMAP 8, \"custom.png\"\n", SAMPLE_IMAGES).empty());
    const auto errors = ErrorsOf("ICON 1, \"icon1.png\"\nBITMAP 3, \"absent.png\"\n", SAMPLE_IMAGES);
    // One error, not two: icon1.png is found in the folder, and only the second line fails.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_NE(errors[0].message.find("\"absent.png\" is not in the image folder"), std::string::npos);
}

// Runs pmrc with arguments; returns its exit code and what it printed.
int RunPmrc(const std::string& arguments, std::string& output) {
    // popen reads standard output only, so standard error is joined to it to catch the diagnostics
    // too. The shell splits the arguments at spaces, so a path passed here must hold none.
    const std::string command = std::string(PMRC_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = ::pclose(pipe);
    // The status from pclose is a wait status, and its exit code is valid only after a normal
    // exit. The -1 for other endings can't be mistaken for a real code, which lies in 0..255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Pmrc, CommandLineReportsErrorsAndWritesNothing) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("pmrc_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto script = folder / "bad.rc";
    const auto output = folder / "out.cpp";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before pmrc reads it.
    std::ofstream(script) << "MENU 1\nBEGIN\n  MENUITEM \"a\"\nEND\n";

    std::string printed;
    EXPECT_EQ(RunPmrc(script.string() + " -o " + output.string(), printed), 1);
    EXPECT_NE(printed.find(script.string() + ":3: error: "), std::string::npos) << printed;
    // Has to be checked before the second run, which creates this same file.
    EXPECT_FALSE(std::filesystem::exists(output));

    // Opening the stream again empties the file, so the corrected script replaces the bad one.
    std::ofstream(script) << "MENU 1\nBEGIN\n  MENUITEM \"a\", 1\nEND\n";
    // RunPmrc appends to its output argument, so the text of the earlier run must be cleared
    // first.
    printed.clear();
    EXPECT_EQ(RunPmrc(script.string() + " -o " + output.string() + " --function Load", printed), 0) << printed;
    EXPECT_TRUE(std::filesystem::exists(output));

    printed.clear();
    // A wrong command line exits with 2, apart from the 1 for errors in a script.
    EXPECT_EQ(RunPmrc("--unknown", printed), 2);
    EXPECT_NE(printed.find("usage: pmrc"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
