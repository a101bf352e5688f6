// The Title window's menus, keys and commands driven as a person drives
// them: vantello headless on scripts, asserting the menus it dumps, the
// clipboard it shows and the title bytes it saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scoped_environment.h"
#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

// Fixture for tests that run the editor on a script and judge it by what it prints and saves. A
// test copies an example with Copy, gives Run the script text, then reads the dumps from the
// output or the saved title through Bytes. Each test gets a fixture object of its own, but cases
// looped within one test share one scratch folder.
class TitleScripts : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("VANTELLO_PLUGIN_DIR"); }   // the title plug-in beside the program
    // A copy of the example in the scratch folder.
    std::string Copy(const std::string& example, const std::string& name) {
        const std::filesystem::path path = scratch_ / name;
        // Looped cases copy to the same name again, and copy_file throws on an existing target
        // without this option. Overwriting also brings back the example's own bytes after a run
        // has saved over them.
        std::filesystem::copy_file(tool_test::Example(example), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path.string();
    }
    // Each call rewrites the same run.script, and its name matters: the editor's error lines quote
    // it, as in "run.script:7:", and a test below looks for that.
    ToolRun Run(const std::string& script, const std::vector<std::string>& options = {}) {
        const std::string path = (scratch_ / "run.script").string();
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the program starts.
        std::ofstream(path) << script;
        std::vector<std::string> arguments = {"--headless", "--script", path};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunTool("vantello", arguments);
    }
    std::string Bytes(const std::string& path) { return tool_test::ReadText(path); }
    // Must stay declared above home_ and config_, whose initialisers build their paths from it.
    // Members are initialised in order of declaration and destroyed in reverse, so the folder
    // object also outlives both.
    Scratch scratch_;
    // The editor runs with a HOME and configuration folder of its own.
    ScopedEnvironment home_{"HOME", (scratch_ / "home").string()};
    ScopedEnvironment config_{"XDG_CONFIG_HOME", (scratch_ / "config").string()};
};

// Reads a little-endian 16-bit value: bytes 40 01 give 0x0140 = 320. The uint8_t casts keep a char
// of 0x80 or more from being sign-extended over the other byte. Nothing checks the offset, so both
// bytes must lie inside the string.
int16_t ShortAt(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}
int32_t LongAt(const std::string& bytes, size_t offset) {
    // The low half comes first and goes through uint16_t, so that FF FF 00 00 gives 65535 and not
    // -1. The high half is shifted as unsigned, which avoids overflowing a signed value.
    return static_cast<int32_t>(static_cast<uint16_t>(ShortAt(bytes, offset)) |
                                (static_cast<uint32_t>(static_cast<uint16_t>(ShortAt(bytes, offset + 2))) << 16));
}
// The count sits at offset 8 of the header. Tests assert it before they call RecordBytes on a
// saved title whose count they expect to have changed.
int16_t ObjectCount(const std::string& title) { return ShortAt(title, 8); }
// Record `index`'s bytes.
std::string RecordBytes(const std::string& title, int index) {
    // Records follow the 40-byte header without gaps, and each holds its own length as a long at
    // its offset 2. After one 80-byte record, record 1 thus starts at 40 + 80 = 120. The index
    // must be below the object count, or the walk reads lengths from beyond the last record.
    size_t at = 40;
    for (int i = 0; i < index; ++i) at += static_cast<size_t>(LongAt(title, at + 2));
    return title.substr(at, static_cast<size_t>(LongAt(title, at + 2)));
}
// The lines of the n-th dump of `menu` (0 first) in the output.
std::string MenuDump(const std::string& out, const std::string& menu, int n = 0) {
    size_t at = 0;
    for (int i = 0; i <= n; ++i) {
        // Searching on from at + 1 steps past the dump just found. With fewer than n + 1 dumps of
        // the menu the result is empty, so a caller looking for a row in it fails.
        at = out.find("menu " + menu + "\n", i == 0 ? 0 : at + 1);
        if (at == std::string::npos) return "";
    }
    // The dump runs to the next "menu " at the start of a line, or to the end of the output. The +
    // 1 keeps the newline before that heading; without it the last row would not match an expected
    // row, which ends in a newline.
    const size_t end = out.find("\nmenu ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

TEST_F(TitleScripts, MenusFollowTheSelection) {
    struct Case {
        const char* name;
        const char* example;
        const char* selecting;   // script lines
        const char* menu;
        // Whole rows as dumped: command number or "popup", label, shortcut if there is one, then
        // the enabled and checked states. Only the rows listed are looked for, so other rows of
        // the menu may change without failing the case.
        std::vector<std::string> lines;
    };
    // Tab walks the objects in turn, so six Tabs in shapes.vnt reach the sixth, the filled oval;
    // command 514 selects all. Labels follow the selection: 909 offers a filled copy for a framed
    // rectangle and a framed copy for a filled oval. Bold and 48 are checked for the first text
    // alone but not for all three together.
    const Case cases[] = {
        {"nothing selected", "shapes.vnt", "", "900",
         {"  906\tS&mooth Polygon\tgrayed\tunchecked\n", "  909\t&Create Frame\tgrayed\tunchecked\n",
          "  912\t&Bring to Front\tgrayed\tunchecked\n", "  popup\t&Style\tenabled\tunchecked\n",
          "  918\t&Remove Background Clip\tgrayed\tunchecked\n"}},
        {"nothing selected", "shapes.vnt", "", "edit",
         {"  508\t&Undo\tCtrl+Z\tgrayed\tunchecked\n", "  509\tCu&t\tCtrl+X\tgrayed\tunchecked\n",
          "  513\t&Duplicate\tCtrl+D\tgrayed\tunchecked\n", "  514\tSelect A&ll\tCtrl+A\tenabled\tunchecked\n"}},
        {"a framed rectangle", "shapes.vnt", "key TAB\n", "900",
         {"  909\tCreate Filled Objec&t\tenabled\tunchecked\n", "  910\tConvert to &Filled\tenabled\tunchecked\n",
          "  popup\t&Style\tgrayed\tunchecked\n", "  920\t&Font...\tgrayed\tunchecked\n",
          "  916\t&Position in Lower Third\tenabled\tunchecked\n"}},
        {"a filled oval", "shapes.vnt", "key TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\n", "900",
         {"  909\tCreate Framed Objec&t\tenabled\tunchecked\n", "  910\tConvert to &Framed\tenabled\tunchecked\n"}},
        {"a line keeps the last texts", "lines-and-polygons.vnt", "key TAB\n", "900",
         {"  909\t&Create Frame\tgrayed\tunchecked\n", "  910\tConvert to &Frame\tgrayed\tunchecked\n"}},
        {"a smoothed polygon", "lines-and-polygons.vnt", "key TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\n",
         "900", {"  906\tS&mooth Polygon\tenabled\tchecked\n"}},
        {"smoothed and plain polygons", "lines-and-polygons.vnt", "command 514\n", "900",
         {"  906\tS&mooth Polygon\tgrayed\tunchecked\n", "  909\t&Create Frame\tgrayed\tunchecked\n"}},
        {"a bold 48-point text", "text.vnt", "key TAB\n", "950",
         {"  958\t48\tenabled\tchecked\n", "  950\t&Other...\tenabled\tunchecked\n"}},
        {"a bold 48-point text", "text.vnt", "key TAB\n", "940",
         {"  941\t&Bold\tenabled\tchecked\n", "  940\t&Plain\tenabled\tunchecked\n"}},
        {"three texts", "text.vnt", "command 514\n", "940",
         {"  941\t&Bold\tenabled\tunchecked\n", "  940\t&Plain\tenabled\tunchecked\n"}},
        {"three texts", "text.vnt", "command 514\n", "950", {"  958\t48\tenabled\tunchecked\n"}},
        {"a centred horizontal text", "text.vnt", "key TAB\n", "930",
         {"  930\t&Left\tenabled\tunchecked\n", "  931\t&Right\tenabled\tunchecked\n",
          "  932\t&Center\tenabled\tchecked\n"}},
        {"a centred horizontal text", "text.vnt", "key TAB\n", "970",
         {"  971\t&Horizontal\tenabled\tchecked\n", "  972\t&Vertical\tenabled\tunchecked\n"}},
        {"editing a text, all of it selected", "text.vnt", "key TAB\nkey RETURN\n", "edit",
         {"  509\tCu&t\tCtrl+X\tenabled\tunchecked\n", "  513\t&Duplicate\tCtrl+D\tgrayed\tunchecked\n",
          "  514\tSelect A&ll\tCtrl+A\tenabled\tunchecked\n"}},
        {"editing a text, the caret at its end", "text.vnt", "key TAB\nkey RETURN\nkey END\n", "edit",
         {"  509\tCu&t\tCtrl+X\tgrayed\tunchecked\n", "  512\tCle&ar\tDel\tgrayed\tunchecked\n"}},
        {"editing a text", "text.vnt", "key TAB\nkey RETURN\n", "900",
         {"  912\t&Bring to Front\tgrayed\tunchecked\n", "  906\tS&mooth Polygon\tgrayed\tunchecked\n",
          "  popup\t&Style\tenabled\tunchecked\n", "  909\t&Create Frame\tgrayed\tunchecked\n"}},
        {"the host's window menu", "shapes.vnt", "", "window",
         {"  579\tTitle Window Options...\tenabled\tunchecked\n"}},
        {"a changed title", "shapes.vnt", "key B\n", "edit", {"  508\t&Undo\tCtrl+Z\tenabled\tunchecked\n"}},
        {"the shadow style", "shapes.vnt", "key TAB\n", "960",
         {"  961\t&Single\tenabled\tchecked\n", "  962\tS&olid\tenabled\tunchecked\n"}},
    };
    for (const Case& c : cases) {
        const std::string title = Copy(c.example, "menus.vnt");
        // Every case is a fresh process on a fresh copy, so no selection or label is left over
        // from the case before.
        const ToolRun run = Run("open " + title + "\n" + c.selecting + "dump-menu " + c.menu + "\n");
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        const std::string dump = MenuDump(run.out, c.menu);
        for (const std::string& line : c.lines)
            EXPECT_NE(dump.find(line), std::string::npos) << c.name << ": expected " << line << "in\n" << dump;
    }
}

// Type and bounds of record `index`.
std::string Describe(const std::string& title, int index) {
    // The type is at offset 0 of the record, left, top, right and bottom are at 50 to 56, and bit
    // 0x40 of byte 69 marks a selected object.
    const std::string record = RecordBytes(title, index);
    return std::to_string(ShortAt(record, 0)) + " (" + std::to_string(ShortAt(record, 50)) + ", " +
           std::to_string(ShortAt(record, 52)) + ", " + std::to_string(ShortAt(record, 54)) + ", " +
           std::to_string(ShortAt(record, 56)) + ")" + ((record[69] & 0x40) != 0 ? " selected" : "");
}

TEST_F(TitleScripts, ARectangleDrawnWithTheToolTakesTheCommandsAndTheirKeys) {
    const std::string path = (scratch_ / "drawn.vnt").string();
    // The framed rectangle tool, then a drag in the title area: the title
    // starts right of the 62-pixel palette.
    const ToolRun run = Run("new\nclick 8 42\npress 100 50\ndrag 130 70\ndrag 160 90\nrelease 160 90\n"
                            "dump-menu 900\ncommand 909\nkey D ctrl\nkey Z ctrl\nkey Z ctrl\n"
                            "command 913\nsaveas " + path + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The dump was taken before command 909 ran, so it shows that the rectangle is already
    // selected once it is drawn: the label is the one for a framed shape.
    EXPECT_NE(MenuDump(run.out, "900").find("  909\tCreate Filled Objec&t\tenabled\tunchecked\n"), std::string::npos)
        << run.out;
    // Create Filled puts a filled copy behind, Ctrl+D duplicates it 15 on;
    // a second undo redoes the duplicate; Send to Back takes it behind both.
    const std::string saved = Bytes(path);
    // An assertion that stops the test, because Describe would otherwise walk past the last
    // record.
    ASSERT_EQ(ObjectCount(saved), 3);
    // Records are stored from back to front. The drag from (100, 50) to (160, 90) loses the
    // 62-pixel palette in x only and becomes (38, 50, 98, 90); the duplicate lies 15 further both
    // ways, at (53, 65, 113, 105). Type 5 is the filled rectangle and type 4 the framed one it was
    // made from.
    EXPECT_EQ(Describe(saved, 0), "5 (53, 65, 113, 105) selected");
    EXPECT_EQ(Describe(saved, 1), "5 (38, 50, 98, 90)");
    EXPECT_EQ(Describe(saved, 2), "4 (38, 50, 98, 90)");
}

TEST_F(TitleScripts, TheTitleMenuIsInTheBarExactlyWhileATitleWindowIsOpen) {
    const std::string title = Copy("shapes.vnt", "bar.vnt");
    const ToolRun run = Run("dump-menu 900\nopen " + title + "\nnew\ndump-menu 900\nclose\nclose\ndump-menu 900\n");
    EXPECT_EQ(run.status, 1) << "the dumps without a window fail";
    EXPECT_NE(run.err.find("run.script:1: menu 900 is not installed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("run.script:7: menu 900 is not installed"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("run.script:4:"), std::string::npos) << run.err;
    EXPECT_NE(MenuDump(run.out, "900").find("  popup\tShado&w\tenabled\tunchecked\n"), std::string::npos) << run.out;
}

// Undo has a single step that a second undo reverses: after "key B" has made the background black,
// one undo restores it and two make it black again.
TEST_F(TitleScripts, UndoTwiceGivesTheTitleBackAsItWas) {
    const std::string original = Bytes(tool_test::Example("shapes.vnt").string());
    struct Case {
        const char* undos;
        int32_t background;
    };
    // The background is the long at offset 18, and 0 is black. The last case mixes the command
    // with Ctrl+Z to show that both work on the same step.
    const Case cases[] = {{"", 0}, {"command 508\n", LongAt(original, 18)}, {"command 508\nkey Z ctrl\n", 0}};
    for (const Case& c : cases) {
        const std::string title = Copy("shapes.vnt", "undo.vnt");
        const ToolRun run = Run("open " + title + "\nkey B\n" + c.undos + "save\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string saved = Bytes(title);
        EXPECT_EQ(LongAt(saved, 18), c.background) << c.undos;
        // Only the case with one undo expects the example's own background, and there the whole
        // file must match, not just the colour. This relies on the example's background not being
        // black itself.
        if (c.background != 0) {
            EXPECT_EQ(saved, original) << c.undos;
        }
    }
}

TEST_F(TitleScripts, CopyAndPasteBetweenTwoWindowsAndAsTextToTheDesktop) {
    const std::string source = Copy("shapes.vnt", "source.vnt");
    const std::string target = Copy("lines-and-polygons.vnt", "target.vnt");
    const ToolRun run = Run("open " + source + "\nkey TAB\nkey C ctrl\nopen " + target +
                            "\ncommand 511\ndump-clipboard\nsave\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string saved = Bytes(target);
    // The target had six objects, so the pasted one is record 6, the last.
    ASSERT_EQ(ObjectCount(saved), 7);
    // The source was never saved, so its file still holds the record as it was copied. Comparing
    // whole records shows that the paste keeps position and style; only the selected bit differs.
    std::string copied = RecordBytes(Bytes(source), 0);
    copied[69] = static_cast<char>(copied[69] | 0x40);   // pasted selected
    EXPECT_EQ(RecordBytes(saved, 6), copied);
    EXPECT_NE(run.out.find("clipboard 1\n  1Tzq\t"), std::string::npos) << "the objects' own format only\n" << run.out;

    const std::string text = Copy("text.vnt", "text.vnt");
    // Return opens the selected text for editing with all its characters selected, so the copy
    // takes characters and not the object, and the clipboard holds TEXT.
    const ToolRun typed = Run("open " + text + "\nkey TAB\nkey RETURN\ncommand 510\ndump-clipboard\n");
    EXPECT_EQ(typed.status, 0) << typed.err;
    EXPECT_NE(typed.out.find("  TEXT\t9\ntext: Vantello\n"), std::string::npos) << typed.out;
}

TEST_F(TitleScripts, PastingDesktopTextIntoAnEditedTextAndUndoingIt) {
    const std::string text = Copy("text.vnt", "paste.vnt");
    // End drops the selection first; otherwise the paste would replace the text instead of adding
    // to it. Select All and Copy stand between the paste and the undo, so the test also shows that
    // neither takes the paste's place as the step to undo.
    const ToolRun run = Run("open " + text +
                            "\nkey TAB\nkey RETURN\nkey END\nclipboard Zo\xC3\xAB\n"
                            "command 511\ncommand 514\ncommand 510\n"
                            "dump-clipboard\ncommand 508\ncommand 514\ncommand 510\ndump-clipboard\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("text: VantelloZo\xC3\xAB\n"), std::string::npos) << run.out;
    // The line break and the row after it are part of the search, because the first dump's
    // "VantelloZo\xC3\xAB" also begins with "Vantello".
    EXPECT_NE(run.out.find("text: Vantello\ntext bytes"), std::string::npos) << "the undo takes the paste back\n"
                                                                             << run.out;
}

TEST_F(TitleScripts, CutAndCopyWithNoTextSelectedKeepTheClipboardAndTheText) {
    const std::string text = Copy("text.vnt", "caret.vnt");
    // Taken before the run, which saves over the same file.
    const std::string before = RecordBytes(Bytes(text), 0);
    const ToolRun run = Run("open " + text + "\nclipboard keep\nkey TAB\nkey RETURN\nkey END\nkey X ctrl\nkey C ctrl\n"
                            "dump-clipboard\nkey TAB\nsave\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("text: keep\n"), std::string::npos) << run.out;
    const std::string after = RecordBytes(Bytes(text), 0);
    // The short at offset 343 of a text record is its number of characters.
    EXPECT_EQ(ShortAt(after, 343), ShortAt(before, 343)) << "no character was cut";
}

TEST_F(TitleScripts, DoubleByteCharactersAreTypedAndPastedAsOneCharacterEach) {
    const std::string text = Copy("text.vnt", "dbcs.vnt");
    // In Shift-JIS "\u65E5" is 93 FA and "\u672C" is 96 7B.
    // Typed all at once: "x" and "y" stay single-byte characters before the pair.
    const ToolRun run = Run("open " + text + "\nkey TAB\nkey RETURN\nkey END\ntype xy\u65E5\nclipboard \u672Ca\n"
                            "command 511\ncommand 514\ncommand 510\ndump-clipboard\nsave\n",
                            {"--dbcs"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string saved = Bytes(text);
    const std::string record = RecordBytes(saved, 0);   // the edited text goes back where it stood
    // The count is in characters, not bytes: x, y, the two double-byte characters and a make five,
    // though they take seven bytes in Shift-JIS.
    const int16_t count = ShortAt(record, 343);
    ASSERT_EQ(count, 8 + 5) << "\"Vantello\" and five characters";
    // A double-byte character is stored lead byte first, and ShortAt takes the first byte as the
    // low one, so 93 FA reads as 0xFA93 and 96 7B as 0x7B96.
    const uint16_t expected[] = {'x', 'y', 0xFA93, 0x7B96, 0x61};
    // Character entries start at offset 440 of the record, 6 bytes apart, with the code in the
    // first two. The first typed character is number 8, at 440 + 6 * 8 = 488.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<uint16_t>(ShortAt(record, 440 + 6 * (8 + i))), expected[i]) << "character " << 8 + i;
    EXPECT_NE(run.out.find("text bytes: 56 61 6e 74 65 6c 6c 6f 78 79 93 fa 96 7b 61\n"), std::string::npos)
        << "copied back as lead and trail bytes\n"
        << run.out;
}

TEST_F(TitleScripts, OptionsShrinkingTheFrameAsksBeforeDeletingObjects) {
    const std::string original = Bytes(tool_test::Example("shapes.vnt").string());
    struct Case {
        const char* answer;
        int16_t objects;
        int16_t width, height;
    };
    // Of the seven shapes four meet (0, 0, 160, 120).
    const Case cases[] = {{"key RETURN\n", 4, 160, 120}, {"key ESCAPE\n", 7, 320, 240}};
    for (const Case& c : cases) {
        const std::string title = Copy("shapes.vnt", "options.vnt");
        // Only the width is typed; the height of 120 follows from the 4:3 ratio the dialog holds.
        // The answer then goes to the question about the objects that would fall outside.
        const ToolRun run = Run("open " + title + "\ncommand 579\ntype 160\nkey RETURN\n" + c.answer + "save\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string saved = Bytes(title);
        // The first, second, fourth and fifth shapes begin left of 160 and above 120 and stay. The
        // third and sixth begin at x = 224 and the last at y = 184, so these three are deleted.
        EXPECT_EQ(ObjectCount(saved), c.objects) << c.answer;
        EXPECT_EQ(ShortAt(saved, 14), c.width) << c.answer;
        EXPECT_EQ(ShortAt(saved, 16), c.height) << c.answer;
        if (c.objects == 7) {
            EXPECT_EQ(saved, original) << "declined: the title as it was";
        }
    }
}

TEST_F(TitleScripts, KeysAndTheirCommandsChangeTheSavedTitleAlike) {
    struct Case {
        const char* byKey;
        // The second pair has no command and compares keys: two Rights with Shift move as far as
        // ten without, five steps each.
        const char* byCommand;
    };
    // Each pair must save the same bytes.
    const Case cases[] = {
        {"key TAB\nkey DELETE\n", "key TAB\ncommand 512\n"},
        {"key TAB\nkey RIGHT shift\nkey RIGHT shift\n", "key TAB\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\n"
                                                        "key RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\n"
                                                        "key RIGHT\n"},
        {"key TAB\nkey D ctrl\n", "key TAB\ncommand 513\n"},
        {"key A ctrl\nkey BACK\n", "command 514\ncommand 512\n"},
        {"key TAB\nkey TAB\nkey C ctrl\nkey V ctrl\n", "key TAB\nkey TAB\ncommand 510\ncommand 511\n"},
        {"key TAB\nkey X ctrl\nkey Z ctrl\nkey Z ctrl\n", "key TAB\ncommand 509\ncommand 508\ncommand 508\n"},
    };
    for (const Case& c : cases) {
        std::string saved[2];
        // Way 0 runs the keys and way 1 the commands, each on its own copy.
        for (int way = 0; way < 2; ++way) {
            const std::string title = Copy("shapes.vnt", "alike" + std::to_string(way) + ".vnt");
            const ToolRun run = Run("open " + title + "\n" + (way == 0 ? c.byKey : c.byCommand) + "save\n");
            EXPECT_EQ(run.status, 0) << run.err;
            saved[way] = Bytes(title);
        }
        EXPECT_EQ(saved[0], saved[1]) << c.byKey;
        // Guards against both ways doing nothing, which would also make the files equal. This is
        // why the cut is undone twice: the second undo cuts again, where a single one would leave
        // the example as it was.
        EXPECT_NE(saved[0], Bytes(tool_test::Example("shapes.vnt").string())) << c.byKey;
    }
}

TEST_F(TitleScripts, KeyCommandsStillWorkWhileAPolygonIsEntered) {
    const std::string path = (scratch_ / "polygon.vnt").string();
    // The framed polygon tool takes a point per click; "B" in the middle
    // makes the background black and the entry goes on to its third point.
    const ToolRun run = Run("new\nclick 38 42\nclick 100 20\nclick 160 30\nkey B\nclick 140 90\nkey ESCAPE\n"
                            "saveas " + path + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string saved = Bytes(path);
    EXPECT_EQ(LongAt(saved, 18), 0) << "the background is black";
    ASSERT_EQ(ObjectCount(saved), 1);
    const std::string polygon = RecordBytes(saved, 0);
    // A polygon record is 80 bytes followed by 4 per point, here 92. A repeated closing point
    // would make it 96.
    ASSERT_EQ(polygon.size(), 80u + 3 * 4) << "three points, left open";
    // The clicks at x = 100, 160 and 140 less the 62-pixel palette, each followed by its unchanged
    // y.
    const int16_t points[] = {38, 20, 98, 30, 78, 90};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ShortAt(polygon, 80 + 2 * i), points[i]) << "coordinate " << i;
}

TEST_F(TitleScripts, SaveAsOntoAnotherTitlesFileAsksFirst) {
    const std::string other = Bytes(tool_test::Example("text.vnt").string());
    struct Case {
        const char* answer;
        bool replaced;
    };
    // Only an explicit Y replaces the file. Return does not count as yes, and neither does a
    // script that ends with the question unanswered.
    const Case cases[] = {{"key Y\n", true}, {"key N\n", false}, {"key RETURN\n", false}, {"", false}};
    for (const Case& c : cases) {
        const std::string title = Copy("shapes.vnt", "mine.vnt");
        const std::string target = Copy("text.vnt", "theirs.vnt");
        const ToolRun run = Run("open " + title + "\nkey B\nsaveas " + target + "\n" + c.answer);
        // A save that was not carried out counts as a failed script line, hence status 1.
        EXPECT_EQ(run.status, c.replaced ? 0 : 1) << c.answer << run.err;
        const std::string after = Bytes(target);
        if (c.replaced) {
            // Seven shapes in place of the three texts, and the black background below, show that
            // the edited title was written and not the one on disk.
            EXPECT_EQ(ObjectCount(after), 7) << c.answer;
            EXPECT_EQ(LongAt(after, 18), 0) << "the black background was saved";
        } else {
            EXPECT_EQ(after, other) << "'" << c.answer << "' keeps the other file";
            EXPECT_NE(run.err.find("not saved over"), std::string::npos) << run.err;
        }
    }
}

}  // namespace
