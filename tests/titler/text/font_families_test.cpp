// Installed and missing font families of the platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/title_format.h"
#include "host/strings.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "text/font_families.h"

namespace {

// Checks font lookup against the faces the platform really has: whether a family exists, which
// missing faces a title's text objects name, and which face is the default. The tests build title
// blocks by hand: TextRecord packs one record, TitleOf joins records behind a header, and the
// collector gets the result together with a DC. MemoryDC owns that DC and deletes it at the end of
// its scope, so the handle from get() must not be kept beyond the test.
class MemoryDC {
public:
  MemoryDC() : dc_(CreateCompatibleDC(0)) {}
  ~MemoryDC() { DeleteDC(dc_); }
  HDC get() const { return dc_; }

private:
  HDC dc_;
};

// The record starts zero-filled and strlen leaves out the terminator, so the zeros after the
// copied name end it; the face must therefore be shorter than its field.
std::vector<uint8_t> TextRecord(const char *face,
                                int16_t type = title::kTypeText) {
  std::vector<uint8_t> r(title::kTextFixedSize, 0);
  title::WriteShort(r.data() + title::kObjType, type);
  title::WriteLong(r.data() + title::kObjLength, title::kTextFixedSize);
  std::memcpy(r.data() + title::kTextFontName, face, std::strlen(face));
  return r;
}

TEST(FontFamiliesTest, InstalledAndMissingFamilies) {
  MemoryDC dc;
  EXPECT_TRUE(text::FontFamilyExists(dc.get(), "Arial"));
  EXPECT_FALSE(text::FontFamilyExists(dc.get(), "Qwxz Nonexistent Grotesk"));
  // The Japanese faces of Windows titles are installed as the IPA faces.
  for (const char *face : {"MS Gothic", "MS Mincho", "MS PGothic"})
    EXPECT_TRUE(text::FontFamilyExists(dc.get(), face)) << face;
}

// The header is filled in after the records are appended, because only then is the total size
// known and the vector's storage settled.
std::vector<uint8_t> TitleOf(const std::vector<std::vector<uint8_t>> &records) {
  std::vector<uint8_t> block(title::kHeaderSize, 0);
  for (const auto &r : records)
    block.insert(block.end(), r.begin(), r.end());
  title::WriteLong(block.data() + title::kHdrTag, title::kTitleTag);
  title::WriteLong(block.data() + title::kHdrTotalSize,
                   static_cast<int32_t>(block.size()));
  title::WriteShort(block.data() + title::kHdrObjectCount,
                    static_cast<int16_t>(records.size()));
  return block;
}

TEST(FontFamiliesTest, OnlyTextObjectsWithMissingFacesAreListed) {
  MemoryDC dc;
  const auto animated = TextRecord("Qwxz Sans", title::kTypeAnimatedText);
  // The shape is cut to the common part, so it has no face of its own and has to be passed over by
  // type.
  std::vector<uint8_t> shape(title::kCommonSize, 0);
  title::WriteShort(shape.data() + title::kObjType, title::kTypeFilledRect);
  title::WriteLong(shape.data() + title::kObjLength, title::kCommonSize);
  const auto block =
      TitleOf({TextRecord("Arial"), shape, TextRecord("Qwxz Serif"), animated});
  const text::MissingFontList list =
      text::CollectMissingFonts(dc.get(), block.data());
  EXPECT_TRUE(list.anyMissing);
  // The separator comes from the plug-in's strings; both faces are there.
  const std::string text = list.text;
  // Position 0 shows that neither Arial nor the shape put anything in front, and that the list
  // keeps the title's order.
  EXPECT_EQ(text.find("Qwxz Serif"), 0u) << text;
  EXPECT_NE(text.find("Qwxz Sans"), std::string::npos) << text;

  const auto installed = TitleOf({TextRecord("Arial")});
  EXPECT_FALSE(
      text::CollectMissingFonts(dc.get(), installed.data()).anyMissing);
}

TEST(FontFamiliesTest, DefaultFaceOfAnAnsiSystemIsTheStringListsFace) {
  LOGFONT systemFont{};
  ASSERT_EQ(
      GetObject(GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), &systemFont),
      static_cast<int>(sizeof(LOGFONT)));
  // The face expected below holds for an ANSI or OEM system font, so the test stops here on any
  // other character set.
  ASSERT_TRUE(systemFont.lfCharSet == ANSI_CHARSET ||
              systemFont.lfCharSet == OEM_CHARSET);
  char expected[256];
  GetIndexedString(expected, text::kPluginStringList, text::kDefaultFaceString);
  // Both outputs start with recognisable values; 77 is not ANSI_CHARSET (0), so a call that leaves
  // it alone fails.
  char face[64] = "unchanged";
  uint8_t charSet = 77;
  text::FindDefaultFace(face, &charSet);
  EXPECT_STREQ(face, expected);
  EXPECT_EQ(charSet, ANSI_CHARSET);
}

} // namespace
