// The registration resources as the built module carries them, byte for byte,
// read from the module file without running it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Expected contents, written out from the table of registration resources:
// words and longs little-endian, codes as longs (so reversed), zero-filled to
// a multiple of 32 bytes.
Bytes Padded(Bytes bytes) {
    while (bytes.size() % 32 != 0) bytes.push_back(0);
    return bytes;
}
// The low byte goes first, so 0xE010 is appended as 10 E0.
void Word(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The array reference takes exactly five characters, four and the closing NUL, so a literal of
// another length does not compile. Counting down from index 3 turns "HDLR" into 52 4C 44 48.
void Code(Bytes& b, const char (&c)[5]) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(c[i]));
}
// The + 1 copies the closing NUL as well, so "Title" adds six bytes.
void Text(Bytes& b, const char* s) {
    b.insert(b.end(), s, s + std::strlen(s) + 1);
}

struct Expected {
    const char* type;
    WORD id;
    Bytes bytes;
};

// Builds each row from an emptied buffer, so nothing carries over from the row before. The rows
// must match the module's resources in content and padding, since the test compares whole
// resources.
std::vector<Expected> RegistrationTable() {
    std::vector<Expected> table;
    Bytes b;
    b = {}; Word(b, 0); Code(b, "HDLR"); table.push_back({"TYPE", 1000, Padded(b)});
    b = {}; Word(b, 0); Code(b, "DRAW"); table.push_back({"TYPE", 1001, Padded(b)});
    // 2 + 2 + 4 + 4 + 4 + 2 = 18 bytes, which padding brings to 32.
    b = {}; Word(b, 0); Word(b, 1); Code(b, "Ttl1"); Code(b, "TITL"); Code(b, "TITL"); Word(b, 0xE010);
    table.push_back({"XREF", 1000, Padded(b)});
    // The one row that outgrows 32 bytes: 2 + 4 + 23 + 6 = 35, with both NULs counted, so padding
    // takes it to 64.
    b = {}; Word(b, 0); Code(b, "Ttl1"); Text(b, "Vantello Title (*.vnt)"); Text(b, "*.vnt");
    table.push_back({"XRFF", 1000, Padded(b)});
    b = {}; Word(b, 0); Word(b, 1); Code(b, "TITL"); Word(b, 0); Text(b, "Title");
    table.push_back({"OVRD", 1000, Padded(b)});
    b = {}; Word(b, 0); Text(b, "TITL*"); table.push_back({"HDLR", 1000, Padded(b)});
    // These four characters are stored in reading order, 31 46 49 4C. Code() would reverse them,
    // so they are inserted directly.
    b = {}; Word(b, 0); b.insert(b.end(), {'1', 'F', 'I', 'L'}); table.push_back({"SUBT", 1000, Padded(b)});
    b = {}; Word(b, 0); Text(b, "Title"); table.push_back({"TEXT", 1000, Padded(b)});
    b = {}; Word(b, 0); Word(b, 1); Word(b, 19000); Word(b, 100); table.push_back({"STR#", 1000, Padded(b)});
    b = {}; Word(b, 0); Word(b, 2); table.push_back({"HDVS", 1000, Padded(b)});
    b = {}; Word(b, 0); Word(b, 2); table.push_back({"DRVS", 1000, Padded(b)});
    return table;
}

// Turns bytes into text so that a failed comparison prints both sides readably. With n = 0 the
// pointer is not read, so the data() of an empty vector may be passed.
std::string Hex(const uint8_t* p, size_t n) {
    std::string out;
    char two[4];
    for (size_t i = 0; i < n; ++i) {
        // Two digits, a space and the NUL fill the four characters of the buffer exactly.
        std::snprintf(two, sizeof two, "%02X ", p[i]);
        out += two;
    }
    return out;
}

class ModuleResources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryEx(VT_MODULE_PATH, 0, LOAD_LIBRARY_AS_DATAFILE);
        // A failed load gives a small error number rather than zero, hence the comparison with
        // HINSTANCE_ERROR. The fatal assertion keeps the test body from running without a module.
        ASSERT_GE(module_, HINSTANCE_ERROR) << VT_MODULE_PATH;
    }
    void TearDown() override { FreeLibrary(module_); }
    // Returns a copy of the resource's bytes. A resource that is not found gives an empty vector,
    // which then shows up as a mismatch against the expected bytes; a resource of size zero looks
    // the same here.
    Bytes Resource(const char* type, WORD id) const {
        const HRSRC found = FindResource(module_, MAKEINTRESOURCE(id), type);
        if (found == 0) return {};
        const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(module_, found)));
        return Bytes(p, p + SizeofResource(module_, found));
    }
    HINSTANCE module_ = 0;
};

TEST_F(ModuleResources, RegistrationResourcesHoldExactlyTheirBytes) {
    for (const Expected& e : RegistrationTable()) {
        const Bytes actual = Resource(e.type, e.id);
        // EXPECT rather than ASSERT, so one wrong resource does not hide the others. The type and
        // id in the message tell which row failed.
        EXPECT_EQ(Hex(actual.data(), actual.size()), Hex(e.bytes.data(), e.bytes.size())) << e.type << " " << e.id;
    }
}

TEST_F(ModuleResources, ModuleNameAndDescription) {
    // Looking the name up must lead back to the handle that SetUp got, although the module was
    // loaded as a data file.
    EXPECT_EQ(GetModuleHandle("R-AZOD"), module_);
    EXPECT_STREQ(GetModuleDescription(module_), "r-azod.vlx");
}

TEST_F(ModuleResources, MessageTemplatesStartWithTheirVersionAndCode) {
    struct Template { WORD id; const char* message; };
    const Template templates[] = {
        {19000, "Title: /0 [^1]"},
        {19002, "No shadow"},
        {19003, "^0 x ^1"},
        {19004, "^0%%"},
        {19005, "Cursor at: x = ^0, y = ^1"},
        {19006, "No objects selected"},
        {19007, "^0 objects selected"},
        {19008, "Type: /0.\rLocation: x = ^1, y = ^2.\rWidth = ^3, height = ^4."},
        {19009, "Type: /0.\rStart:x = ^1, y = ^2.\rEnd: x = ^3, y = ^4.\rLength: ^5."},
        {19010, "Type: polygon point.\rLocation: x = ^0, y = ^1."},
        {19011, "Out of memory!\n\nPlease save this document and close the window immediately."},
        {19012, "This title has text objects that use fonts that are currently not installed in your system. "
                "Fonts not found:  \n\n/0."},
    };
    for (const Template& t : templates) {
        Bytes expected;
        // A template is the word 3, the code as NUL-ended text (not reversed as Code() would have
        // it), then the message. For 19002 that is 2 + 5 + 10 = 17 bytes, padded to 32.
        Word(expected, 3);
        Text(expected, "TITL");
        Text(expected, t.message);
        expected = Padded(expected);
        const Bytes actual = Resource("TEXT", t.id);
        EXPECT_EQ(Hex(actual.data(), actual.size()), Hex(expected.data(), expected.size())) << "TEXT " << t.id;
    }
    EXPECT_TRUE(Resource("TEXT", 19001).empty()) << "there is no template 19001";
}

TEST_F(ModuleResources, StringTableCoversTheWholeList) {
    struct Entry { UINT id; const char* text; };
    const Entry quoted[] = {
        {10001, "Not enough memory to create Title document."},
        {10004, "How razorback-jumping frogs can level six piqued gymnasts!"},
        {10010, "Clear"}, {10011, "Opacity"}, {10012, "clr"}, {10013, "clr"},
        {10018, "Choose a color:"}, {10022, "Draft"}, {10023, "Title Window Options..."},
        {10026, ", "}, {10027, ", and more"}, {10028, "&Title"}, {10029, "&Font..."},
        {10035, "Arial"}, {10101, "text"}, {10106, "framed rounded rectangle"}, {10111, "filled polygon"},
    };
    char buffer[256];
    for (const Entry& e : quoted) {
        // LoadString returns the length without the NUL, so both the count and the text are
        // checked.
        EXPECT_EQ(LoadString(module_, e.id, buffer, sizeof buffer), static_cast<int>(std::strlen(e.text))) << e.id;
        EXPECT_STREQ(buffer, e.text) << e.id;
    }
    // Looks for the resource instead of loading the text, because LoadString returns 0 for an
    // empty string as well as for a missing one. Each string is a resource under its own id here,
    // 36 in this range and 11 in the next.
    for (UINT id = 10001; id <= 10036; ++id)
        EXPECT_NE(FindResource(module_, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING), 0) << id;
    for (UINT id = 10101; id <= 10111; ++id)
        EXPECT_NE(FindResource(module_, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING), 0) << id;
    // The ids just past the two ranges must be absent, which fixes where the ranges end.
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(10037), RT_STRING), 0);
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(10112), RT_STRING), 0);
}

}  // namespace
