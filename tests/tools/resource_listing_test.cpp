// The resource listing of vantello-info --resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include <vector>

#include "image_writer.h"
#include "resource_listing.h"

namespace {

// Runs the listing into a memory stream and returns what it printed.
std::string Listing(const char* path, int* status) {
    // open_memstream fills in these two variables, and they can be relied on after a flush or
    // close of the stream.
    char* text = nullptr;
    size_t size = 0;
    FILE* out = ::open_memstream(&text, &size);
    *status = ListModuleResources(path, out);
    // Closing comes before the copy, since it brings text and size up to date.
    std::fclose(out);
    std::string printed(text, size);
    // The stream's buffer belongs to the caller even after the close, so it is freed here once the
    // string has its own copy.
    std::free(text);
    return printed;
}

TEST(ResourceListing, ShowsEveryResourceWithItsBytes) {
    // Starts at a value other than the expected one, so that a 0 must come from the call.
    int status = -1;
    const std::string printed = Listing(VT_MODULE_PATH, &status);
    EXPECT_EQ(status, 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(printed.rfind("module \"R-AZOD\", description \"r-azod.vlx\", ", 0), 0u) << printed;
    // Type, id, size, then the bytes.
    EXPECT_NE(printed.find("\nTYPE      1000     32: 00 00 52 4C 44 48 00"), std::string::npos) << printed;
    // The newline at each end ties the match to a whole line: five bytes, with no NUL or padding
    // after them.
    EXPECT_NE(printed.find("\nSTRING   10035      5: 41 72 69 61 6C\n"), std::string::npos) << printed;
    // An empty string is still listed, with size 0 and nothing after the colon.
    EXPECT_NE(printed.find("\nSTRING   10002      0:\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\nRCDATA     100   1209: "), std::string::npos) << printed;
    size_t lines = 0;
    for (char c : printed) lines += c == '\n';
    // Seven menus (the host's window menu by the name "TITL"), the key
    // table, the help table and the menu-flag list.
    EXPECT_NE(printed.find("\nMENU     \"TITL\"     96: 00 00 00 00 00 00 43 02 26 4F 70 74 69 6F 6E 73 2E 2E 2E 00 "),
              std::string::npos)
        << printed;
    // The 29 bytes are the word 3, "TITL" with its NUL, and eleven more words: 2 + 5 + 22.
    EXPECT_NE(printed.find("\nMFLG         1     29: 03 00 54 49 54 4C 00 F5 01 1E 02 1D 02 23 02 22 02 F6 01 14 02 34 02 "
                           "00 80 43 02 00 00\n"),
              std::string::npos)
        << printed;
    // The two dialog frames: style, no items, 180 dialog units across, the
    // caption and the 8-point "Helv".
    EXPECT_NE(printed.find("\nDIALOG     201     32: C0 00 C8 80 00 00 00 00 00 B4 00 82 00 00 00 46 6F 6E 74 20 53 69 7A "
                           "65 00 08 00 48 65 6C 76 00\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("\nDIALOG     200     44: C0 00 C8 80 00 00 00 00 00 B4 00 58 00 "), std::string::npos) << printed;
    const size_t registration = 11, templates = 12, strings = 36 + 11, layouts = 4 + 2, menus = 10, dialogs = 2;
    // One heading line and one line per resource: 1 + 11 + 12 + 47 + 6 + 10 + 2 = 89. Adding a
    // resource to the module means raising the matching count above.
    EXPECT_EQ(lines, 1 + registration + templates + strings + layouts + menus + dialogs);
}

TEST(ResourceListing, NamedResourcesShowTheirNames) {
    std::vector<uint8_t> image;
    vtrc::SourceError error;
    // The named resource comes first in the source and the numbered one second, the reverse of the
    // order expected from the listing. The name is in mixed case, while the listing is expected to
    // show it in capitals.
    ASSERT_TRUE(vtrc::CompileToImage("resource MFLG \"Titl\" { word 3 }\nresource MFLG 1 { word 4 }\n", "n.vrc",
                                     &image, &error))
        << error.Describe();
    char path[] = "/tmp/vt-named-XXXXXX";
    // mkstemp writes the real name over the X's, so path must be a writable array and is used
    // afterwards to list and remove the file.
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, image.data(), image.size()), static_cast<ssize_t>(image.size()));
    ::close(fd);
    int status = -1;
    const std::string printed = Listing(path, &status);
    ::unlink(path);
    EXPECT_EQ(status, 0);
    // Both resources stand on adjacent lines in one search text, so their order is checked too.
    // The word 4 shows as 04 00.
    EXPECT_NE(printed.find("\nMFLG         1      2: 04 00\nMFLG     \"TITL\"      2: 03 00\n"), std::string::npos)
        << printed;
}

TEST(ResourceListing, UnreadableFilesFailWithAMessage) {
    // A path that does not exist and a directory stand for two ways in which reading can fail.
    for (const char* path : {"/nonexistent/file.vlx", "/tmp"}) {
        int status = 0;
        ::testing::internal::CaptureStderr();
        const std::string printed = Listing(path, &status);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(status, 0) << path;
        // The complaint goes to stderr, and the listing's own stream must stay empty even in part.
        EXPECT_TRUE(printed.empty()) << path;
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
}

}  // namespace
