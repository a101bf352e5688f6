// Font calls in a child process left too little address space: made before
// fontconfig has started, they answer their failure values without letting
// fontconfig begin a start it could not finish (nothing "Fontconfig error"
// on stderr); made on a face whose file cannot be mapped, they fail too.
// Once memory is back the same font works as it does without any limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "font_test_fonts_support.h"
#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

#if !defined(__SANITIZE_ADDRESS__)
// (AddressSanitizer needs more address space than the limit leaves.)

// What the process has mapped, in KB.
long MappedKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmSize:" && status >> value) return value;
        status.ignore(4096, '\n');
    }
    return -1;
}

// The child's own folder for fontconfig's caches, removed as it leaves.
std::filesystem::path cacheFolder;

[[noreturn]] void Leave(int code) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0) {   // room to remove it, if it left under the limit
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_AS, &limit);
    }
    std::error_code ignored;
    if (!cacheFolder.empty()) std::filesystem::remove_all(cacheFolder, ignored);
    std::_Exit(code);
}

// fontconfig's caches go to a folder of the child's own, so a start that
// did run under the limit could not rewrite the system's.
void UsePrivateFontCaches() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-fontstart-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::_Exit(101);
    cacheFolder = pattern;
    const std::filesystem::path& folder = cacheFolder;
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>"
                                         << (folder / "cache").string()
                                         << "</cachedir>\n  <include ignore_missing=\"yes\">"
                                            "/etc/fonts/fonts.conf</include>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
}

int familiesReported = 0;

int CountFamily(const LOGFONT*, const TEXTMETRIC*, int, LPARAM) {
    ++familiesReported;
    return 1;
}

constexpr long kRoomKb = 256;

// Leaves with the text height the font has once memory is back, or with
// a code of 200 and up for the step that went wrong.
[[noreturn]] void UseAFontFirstWithTooLittleMemory() {
    UsePrivateFontCaches();
    testing::MonoCanvas canvas(200, 60);
    const LOGFONT arial = testing::TestLogFont("Arial", 23);
    const HFONT font = CreateFontIndirect(&arial);
    if (font == 0) Leave(200);
    SelectObject(canvas.Dc(), font);
    rlimit saved{};
    if (getrlimit(RLIMIT_AS, &saved) != 0) Leave(201);
    // A little above what is mapped now: room for the calls' own small
    // allocations, but less than fontconfig's start takes (about 400 KB
    // with valid caches), so that it would run out part way through.
    const rlimit tight{static_cast<rlim_t>(MappedKb() + kRoomKb) * 1024, saved.rlim_max};
    if (MappedKb() < 0 || setrlimit(RLIMIT_AS, &tight) != 0) Leave(202);
    TEXTMETRIC metrics{};
    if (GetTextMetrics(canvas.Dc(), &metrics) != 0) Leave(203);
    if (EnumFontFamilies(canvas.Dc(), "Arial", CountFamily, 0) != 0 || familiesReported != 0)
        Leave(204);
    if (GetTextExtent(canvas.Dc(), "Text", 4) != 0) Leave(205);
    if (setrlimit(RLIMIT_AS, &saved) != 0) Leave(206);
    if (GetTextMetrics(canvas.Dc(), &metrics) == 0) Leave(207);
    if (EnumFontFamilies(canvas.Dc(), "Arial", CountFamily, 0) == 0 || familiesReported == 0)
        Leave(208);
    Leave(metrics.tmHeight > 0 && metrics.tmHeight < 200 ? metrics.tmHeight : 209);
}

// The font's text height in this process, without a limit.
int HeightWithoutALimit(const LOGFONT& logFont) {
    testing::MonoCanvas canvas(200, 60);
    if (!canvas.UseFont(logFont)) return -1;
    TEXTMETRIC metrics{};
    return GetTextMetrics(canvas.Dc(), &metrics) ? metrics.tmHeight : -1;
}

LOGFONT JapaneseFont() { return testing::TestLogFont("MS Gothic", 23, SHIFTJIS_CHARSET); }

// With the fonts started, a face whose file there is no room left to map
// (the Japanese face: 6 MB against a megabyte to spare): the call fails,
// and the same font object realises once memory is back. Leaves as above.
[[noreturn]] void OpenAFaceWithTooLittleMemory() {
    UsePrivateFontCaches();
    testing::MonoCanvas canvas(200, 60);
    if (!canvas.UseFont(testing::TestLogFont("Arial", 23))) Leave(210);
    TEXTMETRIC metrics{};
    if (GetTextMetrics(canvas.Dc(), &metrics) == 0) Leave(211);
    const LOGFONT japanese = JapaneseFont();
    const HFONT font = CreateFontIndirect(&japanese);
    if (font == 0) Leave(212);
    SelectObject(canvas.Dc(), font);
    rlimit saved{};
    if (getrlimit(RLIMIT_AS, &saved) != 0) Leave(213);
    const rlimit tight{static_cast<rlim_t>(MappedKb() + 1024) * 1024, saved.rlim_max};
    if (MappedKb() < 0 || setrlimit(RLIMIT_AS, &tight) != 0) Leave(214);
    if (GetTextMetrics(canvas.Dc(), &metrics) != 0) Leave(215);
    if (setrlimit(RLIMIT_AS, &saved) != 0) Leave(216);
    if (GetTextMetrics(canvas.Dc(), &metrics) == 0) Leave(217);
    Leave(metrics.tmHeight > 0 && metrics.tmHeight < 200 ? metrics.tmHeight : 218);
}

TEST(FontStart, TooLittleMemoryFailsTheCallsAndALaterCallStartsTheFonts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Asked only here in the parent, once the child has exited: the child
    // runs this test from its start and must not start the fonts first.
    const auto exitedWithTheUnlimitedHeight = [](int status) {
        return WIFEXITED(status) && WEXITSTATUS(status) == HeightWithoutALimit(testing::TestLogFont("Arial", 23));
    };
    EXPECT_EXIT(UseAFontFirstWithTooLittleMemory(), exitedWithTheUnlimitedHeight,
                ::testing::Not(::testing::HasSubstr("Fontconfig")));
}

TEST(FontStart, AFaceFileWithNoRoomToMapItIsOpenedByALaterCall) {
    if (!testing::ReferenceFontsInstalled())
        GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitedWithTheUnlimitedHeight = [](int status) {
        return WIFEXITED(status) && WEXITSTATUS(status) == HeightWithoutALimit(JapaneseFont());
    };
    EXPECT_EXIT(OpenAFaceWithTooLittleMemory(), exitedWithTheUnlimitedHeight, "");
}

#endif

}  // namespace
}  // namespace vt::font
