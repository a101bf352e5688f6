// Loading modules, their exports, names and resource lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/memory.h"
#include "platform/kernel.h"

namespace {

// Runs first in this program: nothing has loaded the sample module yet.
TEST(KernelModules, DataFileLoadReadsResourcesWithoutRunningTheModule) {
    ::unsetenv("VT_SAMPLE_MODULE_RAN");
    // The module's constructor sets the variable in this process's own environment, so it has to
    // be cleared before the load for its absence to prove anything. Unloading the module would not
    // clear it again.
    const HINSTANCE data = LoadLibraryEx(VT_SAMPLE_MODULE, 0, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_GE(data, HINSTANCE_ERROR);
    EXPECT_NE(FindResource(data, MAKEINTRESOURCE(100), RT_RCDATA), 0);
    // A data load gives access to the resources but has no code to call, so even an export that
    // exists is not found.
    EXPECT_EQ(GetProcAddress(data, "SampleAnswer"), nullptr);
    EXPECT_EQ(std::getenv("VT_SAMPLE_MODULE_RAN"), nullptr) << "the module's code ran";

    // The data load is still open here. Loading the same file as code must not hand back the data
    // handle, since that one has no exports; it gives a second handle, and only now does the
    // constructor run.
    const HINSTANCE loaded = LoadLibrary(VT_SAMPLE_MODULE);
    ASSERT_GE(loaded, HINSTANCE_ERROR);
    EXPECT_NE(loaded, data);
    EXPECT_NE(std::getenv("VT_SAMPLE_MODULE_RAN"), nullptr);
    FreeLibrary(loaded);
    FreeLibrary(data);
}

class SampleModule : public ::testing::Test {
protected:
    void SetUp() override {
        // LoadLibrary reports failure as a value below HINSTANCE_ERROR rather than as zero, which
        // is why the check compares instead of testing for 0.
        module_ = LoadLibrary(VT_SAMPLE_MODULE);
        ASSERT_GE(module_, HINSTANCE_ERROR);
    }
    void TearDown() override {
        // Zero means the test has already given up its use of the module. A test that frees
        // module_ itself must reset it, or the module would be freed once too often here.
        if (module_ != 0) FreeLibrary(module_);
    }
    HINSTANCE module_ = 0;
};

TEST_F(SampleModule, ExportsAreFoundByName) {
    // The cast must match the exported function's real signature; GetProcAddress knows only the
    // name, so nothing checks it.
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module_, "SampleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module_, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(module_, nullptr), nullptr);
}

TEST_F(SampleModule, BlocksMadeInTheModuleBelongToTheOneHostHeap) {
    auto make = reinterpret_cast<Handle (*)(int32_t)>(GetProcAddress(module_, "SampleNewBlock"));
    ASSERT_NE(make, nullptr);
    // The count is compared as a difference, because other blocks may already be live when the
    // test starts.
    const int32_t before = LiveBlockCount();
    Handle block = make(24);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetBlockSize(block), 24);
    // SampleNewBlock stores 0x5A in the first byte, so reading it here shows that module and host
    // see the same memory through the handle.
    EXPECT_EQ((*block)[0], 0x5A);
    EXPECT_EQ(LiveBlockCount(), before + 1);
    // The block was made by code in the module but is given back from the test program. This works
    // only if both use one heap, and the count returning to its old value shows it.
    DisposeBlock(block);
    EXPECT_EQ(GetMemoryError(), 0);
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST_F(SampleModule, LoadingAgainCountsAndTheLastFreeUnloads) {
    // SetUp has loaded the module once, so this makes two uses. The first FreeLibrary leaves one
    // and the module stays usable; the second leaves none and unloads it, and a third is refused.
    const HINSTANCE again = LoadLibrary(VT_SAMPLE_MODULE);
    EXPECT_EQ(again, module_);
    EXPECT_TRUE(FreeLibrary(again));
    // Looked up while the module is still loaded and kept past the unload, to show below that the
    // old handle no longer leads to any bytes.
    const HRSRC found = FindResource(module_, MAKEINTRESOURCE(100), RT_RCDATA);
    EXPECT_NE(found, 0) << "one use is left";
    EXPECT_TRUE(FreeLibrary(module_));
    EXPECT_EQ(GetProcAddress(module_, "SampleAnswer"), nullptr);
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(100), RT_RCDATA), 0);
    EXPECT_EQ(LockResource(found), nullptr) << "a resource handle dies with its module";
    EXPECT_FALSE(FreeLibrary(module_));
    // Both uses are gone, so TearDown must not free the module again.
    module_ = 0;
}

TEST_F(SampleModule, NamesAndPaths) {
    // A module answers to its own name in either case and also to its file name without folder and
    // extension.
    EXPECT_EQ(GetModuleHandle("SAMPLE-MOD"), module_);
    EXPECT_EQ(GetModuleHandle("sample-mod"), module_);
    EXPECT_EQ(GetModuleHandle("kernel_sample_module"), module_);
    EXPECT_EQ(GetModuleHandle("NO-SUCH-MODULE"), 0);
    EXPECT_STREQ(GetModuleDescription(module_), "sample.vlx");
    char path[4096];
    ASSERT_GT(GetModuleFileName(module_, path, sizeof path), 0);
    EXPECT_NE(std::string(path).find("kernel_sample_module.vlx"), std::string::npos) << path;
    char tiny[5];
    // The size counts the terminator: 5 bytes hold 4 characters and the zero. The result is the
    // number of characters copied, not the length of the full path.
    EXPECT_EQ(GetModuleFileName(module_, tiny, sizeof tiny), 4);
    EXPECT_EQ(std::strlen(tiny), 4u);
}

TEST(KernelModules, FilesThatAreNoModulesFailWithAnErrorBelow32) {
    struct Case { const char* path; DWORD flags; HINSTANCE expected; };
    // The result depends on the flags as well as the file. The sample image is refused here with
    // flags 0, yet loads in the next test with LOAD_LIBRARY_AS_DATAFILE.
    const Case cases[] = {
        {"/nonexistent/module.vlx", 0, kModuleFileNotFound},
        {"", 0, kModuleFileNotFound},
        {"/tmp", 0, kModuleFileNotFound},
        {VT_SAMPLE_IMAGE, 0, kModuleBadFormat},   // an image is data, not code
        {VT_PLAIN_LIBRARY, LOAD_LIBRARY_AS_DATAFILE, kModuleBadFormat},   // no resources to read
    };
    for (const Case& c : cases) EXPECT_EQ(LoadLibraryEx(c.path, 0, c.flags), c.expected) << c.path;
    EXPECT_EQ(LoadLibrary(nullptr), kModuleFileNotFound);
}

TEST(KernelModules, ABareImageLoadsAsData) {
    const HINSTANCE image = LoadLibraryEx(VT_SAMPLE_IMAGE, 0, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_GE(image, HINSTANCE_ERROR);
    char text[16];
    // The returned length leaves out the terminator, so "Hello" gives 5 although 6 bytes are
    // written.
    EXPECT_EQ(LoadString(image, 1, text, sizeof text), 5);
    EXPECT_STREQ(text, "Hello");
    FreeLibrary(image);
}

TEST_F(SampleModule, FindResourceTakesNumbersTextNumbersAndStandardTypes) {
    struct Case { const char* name; const char* type; bool found; };
    // A name is either a number carried in the pointer or text such as "#100", which means the
    // same number. Everything after the sign must be digits, so "#" and "#7x" find nothing. A
    // standard type is also found by its text, "RCDATA".
    const Case cases[] = {
        {MAKEINTRESOURCE(100), RT_RCDATA, true},
        {MAKEINTRESOURCE(100), "RCDATA", true},
        {"#100", RT_RCDATA, true},
        {"#100", "#10", false},   // an unknown numeric type is not a name
        {MAKEINTRESOURCE(101), RT_RCDATA, false},
        {MAKEINTRESOURCE(100), RT_MENU, false},
        {MAKEINTRESOURCE(7), "XHLP", true},
        {MAKEINTRESOURCE(7), "xhlp", false},   // type names are exact
        {"help", "XHLP", false},
        {"#", "XHLP", false},
        {"#7x", "XHLP", false},
        {nullptr, "XHLP", false},
        {MAKEINTRESOURCE(7), nullptr, false},
    };
    for (const Case& c : cases) {
        // A number carried in the pointer is no address, so building a string from it would read
        // invalid memory. It is printed as a number instead, 100 as "#100".
        const std::string name = IS_INTRESOURCE(c.name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(c.name))
                                                         : std::string(c.name);
        // Null is tested first so that a missing type shows as "(null)" and not as the number 0.
        const std::string type = c.type == nullptr ? "(null)"
                                 : IS_INTRESOURCE(c.type) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(c.type))
                                                          : std::string(c.type);
        EXPECT_EQ(FindResource(module_, c.name, c.type) != 0, c.found) << name << " of type " << type;
    }
    EXPECT_EQ(FindResource(0, MAKEINTRESOURCE(100), RT_RCDATA), 0);
}

TEST_F(SampleModule, ResourceBytesAndSizes) {
    const HRSRC found = FindResource(module_, MAKEINTRESOURCE(100), RT_RCDATA);
    ASSERT_NE(found, 0);
    EXPECT_EQ(SizeofResource(module_, found), 6u);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module_, found)));
    ASSERT_NE(bytes, nullptr);
    const uint8_t expected[6] = {1, 0, 2, 0, 3, 0};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 6));
    // Looking the resource up again must not make a new handle, so callers may compare handles to
    // tell whether two lookups found the same resource.
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(100), RT_RCDATA), found) << "one handle per resource";

    // A second loaded module is needed to show that a handle is checked against the module passed
    // with it. The handle is valid, but not for this one, so the size and the loaded handle are
    // both 0.
    const HINSTANCE other = LoadLibraryEx(VT_SAMPLE_IMAGE, 0, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_GE(other, HINSTANCE_ERROR);
    EXPECT_EQ(SizeofResource(other, found), 0u) << "a handle belongs to its own module";
    EXPECT_EQ(LoadResource(other, found), 0);
    FreeLibrary(other);
    EXPECT_EQ(LockResource(0), nullptr);
}

TEST_F(SampleModule, LoadStringCopiesWhatFits) {
    struct Case { UINT id; int size; int length; const char* text; };
    // The size includes the terminator: "Hello" fits in 6 bytes, is cut to "Hel" in 4, and with 1
    // byte only the terminator is written. Ids 2 and 3 both give length 0 and an empty string, so
    // the result alone does not tell a caller more.
    const Case cases[] = {
        {1, 16, 5, "Hello"}, {1, 6, 5, "Hello"}, {1, 4, 3, "Hel"}, {1, 1, 0, ""},
        {2, 16, 0, ""}, {65535, 16, 4, "last"}, {3, 16, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Filled with a visible character so that a terminator LoadString failed to write would
        // show up in the text comparison.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(module_, c.id, buffer, c.size), c.length) << "string " << c.id << " size " << c.size;
        EXPECT_STREQ(buffer, c.text) << "string " << c.id << " size " << c.size;
    }
    // With size 0 there is no room even for the terminator, so nothing at all may be written. One
    // char is enough to notice a stray zero.
    char untouched = 'x';
    EXPECT_EQ(LoadString(module_, 1, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

// Passed through the enumeration's context pointer to collect what the callbacks are given. The
// default stopAfter is larger than any list here, so a walk runs to its end unless a test lowers
// it.
struct Listing {
    std::vector<std::string> items;
    size_t stopAfter = 100;
};

BOOL CollectType(HINSTANCE, const char* type, void* context) {
    auto* listing = static_cast<Listing*>(context);
    listing->items.push_back(type);
    // The item is stored before the test. With stopAfter 2 the first call returns 1 < 2, TRUE, and
    // the second 2 < 2, FALSE, so two items are kept.
    return listing->items.size() < listing->stopAfter;
}

BOOL CollectName(HINSTANCE, const char* type, const char* name, void* context) {
    auto* listing = static_cast<Listing*>(context);
    // The type arrives as text, but the name is a number in the pointer and is turned into digits
    // rather than read. This suits numbered resources only.
    listing->items.push_back(std::string(type) + " " + std::to_string(reinterpret_cast<uintptr_t>(name)));
    return listing->items.size() < listing->stopAfter;
}

TEST_F(SampleModule, EnumerationFollowsTheDirectory) {
    Listing types;
    EXPECT_TRUE(EnumResourceTypes(module_, CollectType, &types));
    EXPECT_EQ(types.items, (std::vector<std::string>{"RCDATA", "STRING", "XHLP"}));
    Listing names;
    EXPECT_TRUE(EnumResourceNames(module_, "XHLP", CollectName, &names));
    EXPECT_EQ(names.items, (std::vector<std::string>{"XHLP 7", "XHLP 9"}));
    Listing strings;
    strings.stopAfter = 2;
    // The walk still returns TRUE when the callback ends it early; stopping is not a failure.
    // String 65535 exists too and would be listed if FALSE were ignored.
    EXPECT_TRUE(EnumResourceNames(module_, RT_STRING, CollectName, &strings));
    EXPECT_EQ(strings.items, (std::vector<std::string>{"STRING 1", "STRING 2"})) << "FALSE stops the walk";
    EXPECT_FALSE(EnumResourceTypes(0, CollectType, &types));
}

}  // namespace

namespace {

TEST_F(SampleModule, ModuleNameCopiesWhatFits) {
    char name[32];
    EXPECT_EQ(GetModuleName(module_, name, sizeof name), 10);
    EXPECT_STREQ(name, "SAMPLE-MOD");
    // Four bytes hold three characters and the terminator, and the result is again the count
    // copied.
    char cut[4];
    EXPECT_EQ(GetModuleName(module_, cut, sizeof cut), 3);
    EXPECT_STREQ(cut, "SAM");
    EXPECT_EQ(GetModuleName(0, name, sizeof name), 0);
}

}  // namespace

namespace {

TEST(KernelModules, BareNamesAreFoundBesideTheProgramInAnyCase) {
    // Held open through the loop so that each bare name has to lead to this same handle, not to a
    // second copy of the module.
    const HINSTANCE byPath = LoadLibrary(VT_SAMPLE_MODULE);
    ASSERT_GE(byPath, HINSTANCE_ERROR);
    for (const char* name : {"kernel_sample_module.vlx", "KERNEL_SAMPLE_MODULE.VLX"}) {
        const HINSTANCE byName = LoadLibrary(name);
        EXPECT_EQ(byName, byPath) << name;
        // A value below HINSTANCE_ERROR is an error code and holds no use to give back. A
        // successful load by name added one, which is freed here so that the last line drops the
        // final use.
        if (byName >= HINSTANCE_ERROR) FreeLibrary(byName);
    }
    EXPECT_EQ(LoadLibrary("no_such_module.vlx"), kModuleFileNotFound);
    FreeLibrary(byPath);
}

}  // namespace
