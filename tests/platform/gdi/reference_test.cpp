// Pixel-for-pixel comparison of our GDI with the Wine reference bitmaps of
// every case in tests/fixtures/gdi/cases.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/gdi.h"
#include "reference_support.h"

namespace {

// Draws every case of the table with our GDI and compares it with the reference bitmap of the same
// name. known_differences.txt splits the cases into three groups: unstable ones are not judged by
// their pixels, listed ones must still differ, and the rest must match exactly. A second test
// checks a device capability against the value recorded at the head of the bitmap file.
const std::string kFixtures = std::string(VT_SOURCE_DIR) + "/tests/fixtures/gdi/";

struct KnownDifferences {
    std::set<std::string> differing;   // must still differ
    std::set<std::string> unstable;    // not compared
};

// Reads one case name per line, skipping blank lines and those starting with #. If the file can't
// be opened both sets stay empty, and every case must match.
KnownDifferences ReadKnownDifferences() {
    KnownDifferences known;
    std::ifstream in(kFixtures + "known_differences.txt");
    const std::string unstablePrefix = "unstable ";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind(unstablePrefix, 0) == 0) known.unstable.insert(line.substr(unstablePrefix.size()));
        else known.differing.insert(line);
    }
    return known;
}

TEST(GdiReference, EveryCaseMatchesTheWineBitmap) {
    const KnownDifferences known = ReadKnownDifferences();
    const auto reference = gdireftest::ReadReferenceBitmaps(kFixtures + "wine_bitmaps.txt");
    const auto ours = gdireftest::RunCaseTable(kFixtures + "cases.txt");
    // An empty table would otherwise let the test pass without comparing anything.
    ASSERT_FALSE(ours.empty());
    const bool verbose = std::getenv("VT_GDI_DIFF") != nullptr;
    for (const auto& c : ours) {
        SCOPED_TRACE(c.name + ":" + c.ops);
        EXPECT_EQ(c.error, "");
        const auto found = reference.find(c.name);
        // This ends the whole test, not just this case, because found is dereferenced below.
        ASSERT_NE(found, reference.end()) << "no reference bitmap for " << c.name;
        const auto d = gdireftest::Compare(found->second, c.bitmap);
        if (known.unstable.count(c.name)) continue;
        if (known.differing.count(c.name)) {
            // A listed case that matches fails on purpose, which keeps the list current. A size
            // mismatch has count -1 and so still passes as a difference.
            EXPECT_NE(d.count, 0) << c.name << " now matches Wine: remove it from "
                                  << "known_differences.txt";
            continue;
        }
        EXPECT_EQ(d.count, 0) << c.name << ": " << d.count << " pixels differ, first at ("
                              << d.firstX << ", " << d.firstY << ") where Wine has "
                              << (d.expected ? "white" : "black") << "\n"
                              << (verbose && d.count > 0
                                      ? gdireftest::DiffPicture(found->second, c.bitmap, d.firstX,
                                                                d.firstY, 12)
                                      : std::string());
    }
}

TEST(GdiReference, MemoryDcDeviceCapsMatchTheReference) {
    // The reference run records what a memory DC reports for BITSPIXEL.
    std::ifstream in(kFixtures + "wine_bitmaps.txt");
    std::string word, name;
    int value = -1;
    // The fact has to be the first line of the file, as nothing is skipped here.
    ASSERT_TRUE(in >> word >> name >> value);
    ASSERT_EQ(word + " " + name, "fact bitspixel_memdc");
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), value);
    DeleteDC(dc);
}

}  // namespace
