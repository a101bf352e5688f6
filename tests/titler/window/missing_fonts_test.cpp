// The warning about fonts a title names that are not installed.
#include <cstring>

#include <gtest/gtest.h>

#include "document/title_format.h"
#include "platform/display.h"
#include "platform/user.h"
#include "window/missing_fonts.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// Builds titles whose text objects name chosen fonts and checks what is reported as missing. One
// test reads the list of missing faces directly from the title block. The other two open the title
// from a file with a Return key waiting in the input queue, and tell from whether the key was used
// up if a warning box appeared.
class MissingFonts : public TitleWindowTest {
protected:
    // The sample title with every text object's face replaced.
    static Handle SampleWithFaces(const std::vector<std::string>& faces) {
        Handle title = title_test::SampleTitle();
        // The sample supplies the text object for the first face, so three faces need two copies.
        for (size_t i = 1; i < faces.size(); ++i) {
            // More text objects: copies of the first one appended.
            uint8_t* bytes = *title;
            int32_t offset = title::kHeaderSize;
            // Steps from object to object by their lengths and relies on the sample holding a text
            // object, as nothing else ends the search.
            while (title::ReadShort(bytes + offset + title::kObjType) != title::kTypeText) {
                offset += title::ReadLong(bytes + offset + title::kObjLength);
            }
            const int32_t length = title::ReadLong(bytes + offset + title::kObjLength);
            const int32_t size = GetBlockSize(title);
            // The record is copied out before the block grows, because resizing may move the
            // block; for the same reason the pointer is fetched again afterwards.
            std::vector<uint8_t> record(bytes + offset, bytes + offset + length);
            EXPECT_EQ(SetBlockSize(title, size + length), 0);
            bytes = *title;
            std::memcpy(bytes + size, record.data(), static_cast<size_t>(length));
            // The header's total size and object count must grow with the block, or the appended
            // object would not be seen by a walk over the title.
            title::WriteLong(bytes + title::kHdrTotalSize, size + length);
            title::WriteShort(bytes + title::kHdrObjectCount,
                              static_cast<int16_t>(title::ReadShort(bytes + title::kHdrObjectCount) + 1));
        }
        uint8_t* bytes = *title;
        int32_t offset = title::kHeaderSize;
        size_t next = 0;
        for (int16_t i = 0; i < title::ReadShort(bytes + title::kHdrObjectCount); ++i) {
            // Faces go to text objects in file order; other kinds are stepped over without using
            // up a face.
            if (title::ReadShort(bytes + offset + title::kObjType) == title::kTypeText && next < faces.size()) {
                // Zeroing the whole field removes the rest of a longer old name and supplies the
                // terminator, since the copy below leaves it out. A face must therefore be shorter
                // than the field.
                std::memset(bytes + offset + title::kTextFontName, 0, title::kTextFontNameSize);
                std::memcpy(bytes + offset + title::kTextFontName, faces[next].c_str(), faces[next].size());
                ++next;
            }
            offset += title::ReadLong(bytes + offset + title::kObjLength);
        }
        return title;
    }
};

// Missing faces are joined with a comma and a space in object order, installed ones are left out,
// and a repeated face is listed again: two objects in "Gone" give "Gone, Gone".
TEST_F(MissingFonts, ListsEachMissingFaceOncePerObject) {
    struct Case { std::vector<std::string> faces; std::string listed; };
    for (const Case& c : {Case{{"Arial"}, ""}, Case{{"No Such Face"}, "No Such Face"},
                          Case{{"No Such Face", "Arial", "Other Missing"}, "No Such Face, Other Missing"},
                          Case{{"Gone", "Gone"}, "Gone, Gone"}}) {
        Handle title = SampleWithFaces(c.faces);
        EXPECT_EQ(title::MissingFontsText(title), c.listed) << c.faces.size() << " faces, first " << c.faces[0];
        DisposeBlock(title);
    }
}

TEST_F(MissingFonts, OpeningSuchATitleWarnsAndStillOpensIt) {
    Handle title = SampleWithFaces({"No Such Face"});
    const auto path = WriteTitle("missing-font.vnt", title);
    DisposeBlock(title);
    // The key is queued beforehand to dismiss the warning, which would otherwise wait for input
    // while the file opens.
    QueueKey(VK_RETURN);
    const size_t queued = PendingInputCount();
    const HWND window = OpenFile(path);
    EXPECT_NE(window, 0);
    EXPECT_LT(PendingInputCount(), queued) << "no warning was shown";
}

TEST_F(MissingFonts, InstalledFacesOpenWithoutAWarning) {
    Handle title = SampleWithFaces({"Arial"});
    const auto path = WriteTitle("fonts-present.vnt", title);
    DisposeBlock(title);
    // Here the key is a probe: any box shown during the opening would take it and lower the count.
    QueueKey(VK_RETURN);
    const size_t queued = PendingInputCount();
    EXPECT_NE(OpenFile(path), 0);
    EXPECT_EQ(PendingInputCount(), queued) << "a box took the key";
}

}  // namespace
}  // namespace window_test
