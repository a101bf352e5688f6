// Resources known by a name instead of a number: compiled from the source
// language into the image, found by FindResource and LoadMenu by name (case
// ignored) beside the numbered ones, and enumerated by name.
#include <algorithm>

#include "controls_test_support.h"
#include "platform/kernel.h"
#include "resource_image_support.h"
#include "source_compiler.h"

namespace ctltest {
namespace {

// Compiles named_resources.vrc and loads the image before each test, so the lookups run on what
// the resource compiler really writes. SetUp fills module_, the tests search it, and TearDown
// gives it back before the base fixture is taken down.
class NamedResources : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        std::string error;
        module_ = LoadCompiledResources(std::string(VT_SOURCE_DIR) + "/tests/platform/controls/named_resources.vrc",
                                        std::string(VT_BINARY_DIR) + "/named_resources.vtres", &error);
        ASSERT_NE(module_, 0) << error;
    }
    void TearDown() override {
        // When loading fails, the assertion in SetUp skips the test body but TearDown still runs,
        // with module_ at 0 and nothing to free.
        if (module_) FreeCompiledResources(module_);
        ControlsTest::TearDown();
    }
    // The first word of a resource, -1 when it is not found.
    int FirstWord(const char* name, const char* type) {
        const HRSRC found = FindResource(module_, name, type);
        // A resource shorter than two bytes counts as not found, so the two reads below stay
        // inside its data.
        if (found == 0 || SizeofResource(module_, found) < 2) return -1;
        const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module_, found)));
        // The low byte comes first: 7 and 0 give 7. The result lies in 0 to 65535, so -1 cannot be
        // mistaken for a stored word.
        return bytes[0] | (bytes[1] << 8);
    }
    HINSTANCE module_ = 0;
};

TEST_F(NamedResources, FindResourceTellsNamesFromNumbers) {
    struct Case {
        const char* name;
        int word;
    };
    // Three spellings of one name give 7. "#1000" is the number 1000 written as text and finds the
    // same resource as MAKEINTRESOURCE(1000), while "1000" is a name that nothing has. "Topic"
    // shows that a prefix is no match.
    for (const Case& c : {Case{"Topics", 7}, Case{"TOPICS", 7}, Case{"topics", 7}, Case{MAKEINTRESOURCE(1000), 8},
                          Case{"#1000", 8}, Case{"1000", -1}, Case{"Topic", -1}, Case{MAKEINTRESOURCE(0), -1}}) {
        EXPECT_EQ(FirstWord(c.name, "XHLP"), c.word)
            << (IS_INTRESOURCE(c.name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(c.name)) : c.name);
    }
}

TEST_F(NamedResources, LoadMenuByNameGivesTheNamedMenu) {
    const HMENU named = LoadMenu(module_, "titl");
    ASSERT_NE(named, 0);
    EXPECT_EQ(GetMenuItemCount(named), 3);
    EXPECT_EQ(GetMenuItemID(named, 0), 579);
    EXPECT_EQ(GetMenuItemID(named, 2), 61536);
    DestroyMenu(named);
    const HMENU numbered = LoadMenu(module_, MAKEINTRESOURCE(900));
    ASSERT_NE(numbered, 0);
    EXPECT_EQ(GetMenuItemID(numbered, 0), 1);
    DestroyMenu(numbered);
}

BOOL CollectNames(HINSTANCE, const char*, const char* name, void* context) {
    auto* names = static_cast<std::vector<std::string>*>(context);
    // A numbered resource arrives as a small integer in the pointer, not as an address, so it is
    // written out as "#900" without being read.
    names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name);
    return TRUE;
}

TEST_F(NamedResources, NamesAreEnumeratedAfterTheNumbers) {
    std::vector<std::string> menus, topics;
    EnumResourceNames(module_, RT_MENU, CollectNames, &menus);
    EnumResourceNames(module_, "XHLP", CollectNames, &topics);
    // Comparing whole vectors checks the order as well as the contents, and shows that names come
    // back in upper case.
    EXPECT_EQ(menus, (std::vector<std::string>{"#900", "TITL"}));
    EXPECT_EQ(topics, (std::vector<std::string>{"#1000", "TOPICS"}));
}

TEST(NamedResourceSource, BadAndRepeatedNamesAreRefused) {
    struct Case {
        const char* source;
        const char* says;
    };
    // The third name has 26 letters and 7 digits, 33 characters, two over the limit. The last pair
    // differs in case alone, which makes it a repeat.
    const Case cases[] = {
        {"resource XHLP \"\" { word 1 }", "1 to 31 characters"},
        {"resource XHLP \"has space\" { word 1 }", "letters, digits and _"},
        {"resource XHLP \"abcdefghijklmnopqrstuvwxyz0123456\" { word 1 }", "1 to 31 characters"},
        {"resource XHLP \"Dup\" { word 1 }\nresource XHLP \"DUP\" { word 2 }", "XHLP \"DUP\" is already defined"},
    };
    for (const Case& c : cases) {
        vtrc::CompiledResources compiled;
        vtrc::SourceError error;
        EXPECT_FALSE(vtrc::CompileSource(c.source, "bad.vrc", &compiled, &error)) << c.source;
        EXPECT_NE(error.Describe().find(c.says), std::string::npos) << c.source << " -> " << error.Describe();
    }
    // The same name under another type, and a name beside the same number, are fine.
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    EXPECT_TRUE(vtrc::CompileSource("resource XHLP \"A\" { word 1 }\nresource KEYS \"A\" { word 1 }\n"
                                    "resource KEYS 0 { word 1 }",
                                    "good.vrc", &compiled, &error))
        << error.Describe();
}

}  // namespace
}  // namespace ctltest
