// Host clip items: files and file specs, retain counts, the item list in
// the global record, times, kinds and still pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <filesystem>

#include "host/globals.h"
#include "host/items.h"
#include "host_test_support.h"

namespace {

// The clip record as the plug-in builds it for a new title item.
std::vector<uint8_t> TitleClipRecord(int32_t length) {
    // Fields that are not set below read as -1, not as 0.
    std::vector<uint8_t> record(kClipRecordSize, 0xFF);
    const int16_t zero = 0, sixtyFour = 64;
    std::memcpy(record.data(), &zero, 2);
    std::memcpy(record.data() + 2, &sixtyFour, 2);
    // The length sits at offset 4 as a 32-bit value; NewItemForFile takes the title's out time
    // from it.
    std::memcpy(record.data() + 4, &length, 4);
    return record;
}

// (id, file) of every item-list entry, walking from offset 44 of the globals.
std::vector<std::pair<int16_t, int16_t>> ItemList() {
    std::vector<std::pair<int16_t, int16_t>> entries;
    // The globals hold the first entry's handle at offset 44, and each entry holds its id at 0,
    // its file at 2 and the next handle at 4. A null handle ends the list, and the limit of 1000
    // stops the walk if the links ever form a circle.
    for (Handle at = GlobalsHandleAt(GetHostGlobals(), 44); at != nullptr && entries.size() < 1000;
         at = GlobalsHandleAt(*at, 4)) {
        int16_t id, file;
        std::memcpy(&id, *at, 2);
        std::memcpy(&file, *at + 2, 2);
        entries.emplace_back(id, file);
    }
    return entries;
}

uint32_t Quadrants(int x, int y) {
    static const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // The right half adds 1 and the lower half adds 2: (6, 1) gives index 1, green, (1, 6) gives
    // 2, blue, and (6, 6) gives 3, white.
    return colours[(x >= 4 ? 1 : 0) + (y >= 4 ? 2 : 0)];
}

class HostItems : public ::testing::Test {
protected:
    HostItems() : scratch_("items") {}
    void SetUp() override {
        // Both values live in the global record, which other tests change, so they are set anew
        // for each test. Expected still times rely on them.
        SetHostFrameRate(30);
        SetHostStillLength(150);
    }
    // The default length is a duration of 4980 plus the 0x00400000 that the clip record carries on
    // top.
    ItemId Title(const std::string& name, int32_t length = 0x00400000 + 4980) {
        const std::string path = scratch_.File(name);
        EXPECT_TRUE(hosttest::WriteTitleStub(path));
        const FileRef ref = NewFileRef(path.c_str());
        const ItemId item = NewItemForFile(ref, TitleClipRecord(length).data());
        // From here on only the item's own reference keeps the file known, which lets a test see
        // that reference end together with the item.
        ReleaseFileRef(ref);
        return item;
    }
    hosttest::ScratchFolder scratch_;
};

TEST_F(HostItems, FileSpecResolvesToTheFileAndCheckFileNamesIt) {
    const std::string path = scratch_.File("opening.ttl");
    ASSERT_TRUE(hosttest::WriteTitleStub(path));
    const int32_t spec = MakeFileSpec(path.c_str());
    // The reference returned here belongs to the caller and is released below like one from
    // NewFileRef.
    const FileRef ref = ResolveFileSpec(spec, 0, 0, 0x54746C31);
    ASSERT_NE(ref, 0);
    EXPECT_STREQ(GetFileRefPath(ref), path.c_str());
    char name[kItemNameSize];
    EXPECT_EQ(CheckFile(ref, name, 0), 0);
    EXPECT_STREQ(name, "opening.ttl");
    ReleaseFileRef(ref);
    EXPECT_EQ(ResolveFileSpec(spec + 1000, 0, 0, 0), 0) << "an unknown file spec";
}

TEST_F(HostItems, CheckFileReportsWhyAFileCannotBeOpened) {
    struct Case { const char* what; std::string path; int16_t error; };
    const std::string folder = scratch_.File("folder");
    std::filesystem::create_directories(folder);
    for (const Case& c : {Case{"missing", scratch_.File("none.ttl"), kFileNotFoundError},
                          Case{"folder", folder, kNotAFileError}}) {
        const FileRef ref = NewFileRef(c.path.c_str());
        // The buffer starts with text in it, so the empty string checked below proves that
        // CheckFile clears the name even when it fails.
        char name[kItemNameSize] = "stale";
        EXPECT_EQ(CheckFile(ref, name, 0), c.error) << c.what;
        EXPECT_STREQ(name, "") << c.what;
        ReleaseFileRef(ref);
    }
    EXPECT_EQ(CheckFile(12345, nullptr, 0), kBadRefError);
}

TEST_F(HostItems, ItemListFollowsRetainsAndReleases) {
    const ItemId a = Title("a.ttl");
    const ItemId b = Title("b.ttl");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(a, b);
    // The file numbers are fetched while the items live, because GetItemFile returns 0 once an
    // item is gone and the later checks still need them.
    const FileRef fileA = GetItemFile(a), fileB = GetItemFile(b);
    EXPECT_NE(fileA, fileB);
    EXPECT_NE(GetFileRefPath(fileA), nullptr) << "the item keeps its file reference alive";
    {
        const auto list = ItemList();
        EXPECT_TRUE(std::find(list.begin(), list.end(), std::make_pair(a, fileA)) != list.end());
        EXPECT_TRUE(std::find(list.begin(), list.end(), std::make_pair(b, fileB)) != list.end());
    }
    // A new item already has one retain. This makes two, so the first release leaves one and the
    // second removes the item.
    RetainItem(a);
    ReleaseItem(a);
    EXPECT_TRUE(ItemExists(a)) << "one retain is left";
    ReleaseItem(a);
    EXPECT_FALSE(ItemExists(a));
    EXPECT_EQ(GetItemFile(a), 0);
    EXPECT_EQ(GetItemRecord(a), nullptr);
    const auto list = ItemList();
    for (const auto& entry : list) EXPECT_NE(entry.first, a) << "released item still listed";
    // Taking one entry out must keep the links to the others intact.
    EXPECT_TRUE(std::find(list.begin(), list.end(), std::make_pair(b, fileB)) != list.end());
    EXPECT_EQ(GetFileRefPath(fileA), nullptr) << "the last release gives the file reference back";
    ReleaseItem(b);
    ReleaseItem(b);   // more releases than retains do nothing
    EXPECT_FALSE(ItemExists(b));
}

TEST_F(HostItems, TitleTimesComeFromTheClipRecordLength) {
    // The plug-in's length: ((still length - 1) * 600 / rate) + 0x00400000.
    struct Case { int16_t still, rate; };
    for (const Case c : {Case{150, 30}, Case{1, 30}, Case{100, 25}, Case{301, 60}}) {
        // Whole-number division with 600 units to the second: 150 frames at 30 give 149 * 600 / 30
        // = 2980, 100 at 25 give 2376, 301 at 60 give 3000, and a single frame gives 0.
        const int32_t duration = (c.still - 1) * 600 / c.rate;
        // The 0x00400000 goes into the record but must not appear in the out time that is read
        // back.
        const ItemId item = Title("t.ttl", duration + 0x00400000);
        ASSERT_NE(item, 0);
        EXPECT_EQ(GetItemTime(item, kItemTimeIn), 0);
        EXPECT_EQ(GetItemTime(item, kItemTimeOut), duration) << "still " << c.still << " rate " << c.rate;
        EXPECT_EQ(GetItemKind(item), kItemHasPicture | kItemIsTitle);
        ReleaseItem(item);
    }
    // An unknown item gives -1 because 0 is a real out time, as the case with a still length of 1
    // shows.
    EXPECT_EQ(GetItemTime(9999, kItemTimeOut), -1);
    EXPECT_EQ(GetItemKind(9999), 0);
}

TEST_F(HostItems, ItemRecordCarriesTheCaptionNumberAndName) {
    const ItemId item = Title("My Title.ttl");
    ASSERT_NE(item, 0);
    const uint8_t* record = GetItemRecord(item);
    ASSERT_NE(record, nullptr);
    int16_t number;
    // The number is copied out of the raw record, at the fixed offset where a reader of the record
    // expects it.
    std::memcpy(&number, record + 74, 2);
    EXPECT_EQ(number, item);
    char name[kItemNameSize];
    GetItemName(item, name);
    EXPECT_STREQ(name, "My Title.ttl");
    ReleaseItem(item);
    // The name still holds "My Title.ttl", so the call has to overwrite it with an empty string
    // for an item that is gone.
    GetItemName(item, name);
    EXPECT_STREQ(name, "");
}

TEST_F(HostItems, StillPicturesDecodeOnDemand) {
    // Both writers have the same signature, so PNG and JPEG pass through identical checks.
    struct Case { const char* name; bool (*write)(const std::string&, int, int, hosttest::ColorAt); };
    for (const Case c : {Case{"q.png", hosttest::WritePng}, Case{"q.jpg", hosttest::WriteJpeg}}) {
        const std::string path = scratch_.File(c.name);
        ASSERT_TRUE(c.write(path, 8, 8, Quadrants)) << c.name;
        const FileRef ref = NewFileRef(path.c_str());
        // Without a clip record the out time comes from the still length and rate of SetUp: 149 *
        // 600 / 30 = 2980.
        const ItemId item = NewItemForFile(ref, nullptr);
        ReleaseFileRef(ref);
        ASSERT_NE(item, 0) << c.name;
        EXPECT_EQ(GetItemKind(item), kItemHasPicture | kItemIsStill) << c.name;
        EXPECT_EQ(GetItemTime(item, kItemTimeOut), 149 * 600 / 30) << c.name;
        ItemPicture picture;
        ASSERT_TRUE(GetItemPicture(item, &picture)) << c.name;
        EXPECT_EQ(picture.width, 8);
        EXPECT_EQ(picture.height, 8);
        for (auto [x, y] : {std::pair{1, 1}, std::pair{6, 1}, std::pair{1, 6}, std::pair{6, 6}}) {
            // Pixels are four bytes each, blue first, then green and red, in packed rows from the
            // top: (6, 1) starts at (8 + 6) * 4 = 56.
            const uint8_t* p = picture.pixels + (y * 8 + x) * 4;
            const uint32_t want = Quadrants(x, y);
            // JPEG loses a little even at quality 100, hence the tolerance of 8 per channel.
            EXPECT_NEAR(p[0], want & 0xFF, 8) << c.name << " blue at " << x << "," << y;
            EXPECT_NEAR(p[1], (want >> 8) & 0xFF, 8) << c.name << " green at " << x << "," << y;
            EXPECT_NEAR(p[2], (want >> 16) & 0xFF, 8) << c.name << " red at " << x << "," << y;
        }
        ReleaseItem(item);
    }
}

TEST_F(HostItems, FilesThatAreNeitherTitlesNorPicturesMakeNoItem) {
    const std::string path = scratch_.File("notes.txt");
    ASSERT_TRUE(hosttest::WriteBytes(path, {'h', 'e', 'l', 'l', 'o'}));
    const FileRef ref = NewFileRef(path.c_str());
    EXPECT_EQ(NewItemForFile(ref, nullptr), 0);
    ReleaseFileRef(ref);
    EXPECT_EQ(NewItemForFile(4321, nullptr), 0) << "unknown reference";
    // The folder is named like a title, so the ending alone must not be enough to make an item.
    const std::string folder = scratch_.File("a-folder.ttl");
    std::filesystem::create_directories(folder);
    const FileRef folderRef = NewFileRef(folder.c_str());
    EXPECT_EQ(NewItemForFile(folderRef, nullptr), 0) << "a folder";
    ReleaseFileRef(folderRef);
    // Nothing was written under this name, so its ending is all that marks it as a title. Unlike
    // the folder above, a missing file is accepted.
    const FileRef unsaved = NewFileRef(scratch_.File("untitled.ttl").c_str());
    const ItemId fresh = NewItemForFile(unsaved, nullptr);
    ReleaseFileRef(unsaved);
    EXPECT_EQ(GetItemKind(fresh), kItemHasPicture | kItemIsTitle) << "a title not yet saved";
    ReleaseItem(fresh);
}

TEST_F(HostItems, DamagedPictureFailsToDecodeWithoutHarm) {
    const std::string path = scratch_.File("broken.png");
    // The PNG signature is complete, but the data stops after the first letter of the header
    // chunk's type. That is enough for an item to be made, since decoding waits until the picture
    // is asked for, and the failure shows only there.
    ASSERT_TRUE(hosttest::WriteBytes(path, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I'}));
    const FileRef ref = NewFileRef(path.c_str());
    const ItemId item = NewItemForFile(ref, nullptr);
    ReleaseFileRef(ref);
    ASSERT_NE(item, 0);
    ItemPicture picture;
    EXPECT_FALSE(GetItemPicture(item, &picture));
    ReleaseItem(item);
}

TEST_F(HostItems, DragReferencesAndFileWrites) {
    const ItemId item = Title("d.ttl");
    const int32_t drag = MakeDragRef(item);
    EXPECT_EQ(ItemFromDragRef(drag), item);
    // An unknown drag reference gives -1, whereas GetItemFile answers 0 for an unknown item.
    EXPECT_EQ(ItemFromDragRef(drag + 777), -1);
    const int32_t before = GetItemChangeCount(item);
    // The call names the file while the count is kept per item, so it has to reach the item made
    // from that file. The count is compared with its earlier value, so its starting point does not
    // matter.
    FileWritten(GetItemFile(item));
    EXPECT_EQ(GetItemChangeCount(item), before + 1);
    EXPECT_EQ(QueryFileCommand(GetItemFile(item)), 1);
    // A reference can be made for a file that does not exist; the query tells the two apart, 1 for
    // the title on disk and 0 for this one.
    const FileRef missing = NewFileRef(scratch_.File("unsaved.ttl").c_str());
    EXPECT_EQ(QueryFileCommand(missing), 0);
    ReleaseFileRef(missing);
    ReleaseItem(item);
}

}  // namespace
