// What vantello-render and vantello-info say about files that are not
// drawable titles: one line each, naming the fault with its numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tool_run_support.h"

using tool_test::Fixture;
using tool_test::RunTool;
using tool_test::Scratch;

namespace {

// Writes the low byte first, so 4000 (0x0FA0) becomes A0 0F and -1 becomes FF FF. It changes bytes
// in place and never lengthens the string: at + 1 must lie inside it.
void PutShort(std::string& bytes, size_t at, int16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The low half goes first, so 20 becomes 14 00 00 00. The casts keep the bits of each half
// whatever its sign.
void PutLong(std::string& bytes, size_t at, int32_t value) {
    PutShort(bytes, at, static_cast<int16_t>(value & 0xFFFF));
    PutShort(bytes, at + 2, static_cast<int16_t>(value >> 16));
}

struct MessageCase {
    const char* name;
    // A function and not a path, because the scratch folder exists only once the test runs the
    // case.
    std::function<std::string(const Scratch&)> file;   // makes the file, gives its path
    // The text after "program: path: ", without the line's newline. Both programs must word it
    // alike.
    std::string message;
    bool infoDrawsIt;   // vantello-info draws into one pixel: the title's frame does not matter
};

std::function<std::string(const Scratch&)> FixtureFile(const char* name) {
    // Gives the path of the fixture itself, not a copy, so a test must only read it. The scratch
    // folder is ignored.
    return [name](const Scratch&) { return Fixture(name).string(); };
}

// square.vnt (a header and one 80-byte record) with one change.
std::function<std::string(const Scratch&)> ChangedSquare(const char* name, std::function<void(std::string&)> change) {
    // Both values are captured by copy, since the returned function outlives this call; name is
    // still only a pointer and must be a literal or last as long. The fixture is read anew on each
    // call, so changes never add up.
    return [name, change](const Scratch& scratch) {
        std::string bytes = tool_test::ReadText(Fixture("square.vnt"));
        change(bytes);
        const std::string path = (scratch / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
}

const std::vector<MessageCase>& Cases() {
    // Built on first use and shared by both tests that call Cases. Returning the one vector by
    // reference matters: begin() and end() taken from separate calls must belong to the same
    // container. The changes patch the header: size at 4, object count at 8, frame width at 14 and
    // height at 16. Record numbers in the messages count from 1.
    static const std::vector<MessageCase> cases = {
        {"missing", [](const Scratch& s) { return (s / "gone.vnt").string(); }, "not found", false},
        {"folder", [](const Scratch& s) { return s.path().string(); }, "a folder, not a title file", false},
        {"empty", FixtureFile("empty.vnt"), "not a title: it is empty", false},
        {"not a title", FixtureFile("not-a-title.vnt"),
         "not a title: it begins with 47 49 46 38 (\"GIF8\"), not 31 6C 74 54 (\"1ltT\")", false},
        {"short header", FixtureFile("short.vnt"), "shorter than a title header: 30 of 40 bytes", false},
        {"version", FixtureFile("version-0.vnt"), "unknown title format version 0 (version 1 is read)", false},
        {"size above file", FixtureFile("size-above-file.vnt"), "shorter than its stated size: 120 of 121 bytes",
         false},
        {"size in gigabytes", FixtureFile("size-gigabytes.vnt"),
         "shorter than its stated size: 120 of 2147483632 bytes", false},
        {"size below header", ChangedSquare("small.vnt", [](std::string& b) { PutLong(b, 4, 20); }),
         "states a size of 20 bytes, less than its 40-byte header", false},
        {"negative count", ChangedSquare("count.vnt", [](std::string& b) { PutShort(b, 8, -1); }),
         "a negative object count (-1)", false},
        {"record too short", FixtureFile("records-do-not-tile.vnt"),
         "record 1 at offset 40: a record shorter than its type needs", false},
        {"record past the end", FixtureFile("count-too-large.vnt"),
         "record 2 at offset 120: a record running past the end", false},
        {"bytes after the records", ChangedSquare("trailing.vnt", [](std::string& b) { PutShort(b, 8, 0); }),
         "bytes after the last record, from offset 40", false},
        {"frame beyond the limits", ChangedSquare("tall.vnt", [](std::string& b) {
             // A width of 4000 is within its limit of 4095, so the height alone puts this frame
             // over. The next case is the reverse, one pixel too wide.
             PutShort(b, 14, 4000);
             PutShort(b, 16, 32767);
         }),
         "its frame of 4000 x 32767 is beyond the limits of 4095 x 8175 (give --size)", true},
        {"frame too wide", ChangedSquare("wide.vnt", [](std::string& b) { PutShort(b, 14, 4096); }),
         "its frame of 4096 x 6 is beyond the limits of 4095 x 8175 (give --size)", true},
        {"empty frame", ChangedSquare("flat.vnt", [](std::string& b) { PutShort(b, 16, 0); }),
         "its frame of 8 x 0 is empty (give --size)", true},
    };
    return cases;
}

TEST(TitleMessages, EachFaultIsNamedOnOneLine) {
    for (const MessageCase& c : Cases()) {
        // A new folder for each case, so that an out.png from an earlier one cannot upset the
        // check that none was written.
        Scratch scratch;
        const std::string path = c.file(scratch);
        const std::string out = (scratch / "out.png").string();
        const tool_test::ToolRun render = RunTool("vantello-render", {path, "-o", out});
        EXPECT_EQ(render.status, 1) << c.name;
        // The whole error output is compared, so a second line would fail too.
        EXPECT_EQ(render.err, "vantello-render: " + path + ": " + c.message + "\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
        const tool_test::ToolRun info = RunTool("vantello-info", {path});
        // Frame faults stop only vantello-render; vantello-info must succeed on the same file.
        if (c.infoDrawsIt) {
            EXPECT_EQ(info.status, 0) << c.name << ": " << info.err;
        } else {
            EXPECT_EQ(info.status, 1) << c.name;
            EXPECT_EQ(info.err, "vantello-info: " + path + ": " + c.message + "\n") << c.name;
        }
    }
}

// A title in a pipe (a FIFO, or <(cat title.vnt)) or a device cannot be read
// by the plug-in: said so, without waiting for a writer or calling it short.
TEST(TitleMessages, APipeOrDeviceIsNoTitleFile) {
    Scratch scratch;
    const std::string fifo = (scratch / "title.vnt").string();
    // The pipe is given a valid title, so the refusal can only come from its being a pipe.
    // Declared after scratch, the writer is destroyed before the folder object that holds its
    // FIFO.
    const tool_test::FifoWriter writer(fifo, tool_test::ReadText(Fixture("square.vnt")));
    ASSERT_TRUE(writer.Made());
    const std::string message = ": a pipe, device or socket, not a title file (titles are read from files)\n";
    // /dev/zero never ends, so a program that tried to read it whole would not come back. The
    // explicit std::string gives both list elements one type, which the braced list needs.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        const tool_test::ToolRun render = RunTool("vantello-render", {path, "-o", (scratch / "out.png").string()});
        EXPECT_EQ(render.status, 1) << path;
        EXPECT_EQ(render.err, "vantello-render: " + path + message);
        const tool_test::ToolRun info = RunTool("vantello-info", {path});
        EXPECT_EQ(info.status, 1) << path;
        EXPECT_EQ(info.err, "vantello-info: " + path + message);
    }
    // The FIFO is the only entry left: neither program made an out.png.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"title.vnt"});
}

TEST(TitleMessages, AGivenSizeDrawsATitleWhoseOwnFrameIsTooLarge) {
    Scratch scratch;
    // Reuses the 4000 x 32767 case from the table, found by its name; renaming it there makes the
    // assertion below fail before the iterator is used.
    const auto tall = std::find_if(Cases().begin(), Cases().end(),
                                   [](const MessageCase& c) { return std::string(c.name) == "frame beyond the limits"; });
    ASSERT_NE(tall, Cases().end());
    const std::string path = tall->file(scratch);
    // The given size takes the place of the title's own frame, so the file refused in the table is
    // drawn here.
    const tool_test::ToolRun run = RunTool("vantello-render", {path, "--size", "32x24", "-o", (scratch / "o.png").string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
