// The list of missing faces with its separator and overflow text.
#include "text/missing_font_list.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Builds a text of missing face names in a list of limited size. Faces are appended with a
// separator between them until one no longer fits, and then the overflow text is added in its
// place. The overflow text begins with its own comma, so no separator goes before it.
constexpr const char* kSeparator = ", ";
constexpr const char* kOverflow = ", and more";

TEST(MissingFontListTest, FacesAreJoinedBySeparators) {
    text::MissingFontList list;
    EXPECT_FALSE(list.anyMissing);
    text::AddMissingFace(&list, "Foo", kSeparator, kOverflow);
    EXPECT_STREQ(list.text, "Foo");
    text::AddMissingFace(&list, "Bar Sans", kSeparator, kOverflow);
    text::AddMissingFace(&list, "Foo", kSeparator, kOverflow); // listed once per object
    EXPECT_STREQ(list.text, "Foo, Bar Sans, Foo");
    EXPECT_TRUE(list.anyMissing);
    EXPECT_FALSE(list.moreAdded);
}

TEST(MissingFontListTest, SixtyObjectsOfAThreeLetterFaceOverflowOnce) {
    text::MissingFontList list;
    for (int i = 0; i < 60; ++i)
        text::AddMissingFace(&list, "Abc", kSeparator, kOverflow);
    // 48 faces take 3 + 47 × 5 = 238 characters, and the overflow text brings them to 248. The
    // 49th face triggers it, and the remaining 11 leave the list unchanged.
    std::string expected = "Abc";
    for (int i = 1; i < 48; ++i)
        expected += ", Abc";
    expected += ", and more";
    EXPECT_EQ(std::string(list.text), expected);
    EXPECT_EQ(std::strlen(list.text), 248u);
    EXPECT_TRUE(list.moreAdded);
}

TEST(MissingFontListTest, AFaceTooLongForTheListGivesOnlyTheOverflowText) {
    text::MissingFontList list;
    // The name is refused whole, not cut, and the overflow text then stands first in the list.
    const std::string huge(245, 'x');
    text::AddMissingFace(&list, huge.c_str(), kSeparator, kOverflow);
    EXPECT_STREQ(list.text, ", and more");
    text::AddMissingFace(&list, "Abc", kSeparator, kOverflow);
    // Short faces still fit after the overflow text.
    EXPECT_STREQ(list.text, ", and more, Abc");
}

} // namespace
