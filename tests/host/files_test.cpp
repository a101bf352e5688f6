// Host files: references, reading, short reads, positions and safe saving.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/files.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a new folder of its own. References made through Ref are released by
// TearDown, so a test that releases one itself has to get it from NewFileRef; otherwise it would
// be released once too often.
class HostFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vt-host-files-XXXXXX";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array, and dir_ is set only afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Failures a test switched on end first, so that they cannot carry over into the next
        // test. The references are released before the folder is removed, which also throws away
        // saves a failed test left open.
        StopFailingFileWrites();
        for (FileRef ref : refs_) ReleaseFileRef(ref);
        // With an error code passed in, the filesystem calls report failure instead of throwing
        // out of TearDown.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    FileRef Ref(const std::string& name) {
        const FileRef ref = NewFileRef(PathOf(name).c_str());
        // A result of 0 means that no reference was made, so there is nothing to release later.
        if (ref != 0) refs_.push_back(ref);
        return ref;
    }
    void Put(const std::string& name, const std::string& bytes) const {
        // The temporary stream is destroyed at the end of this statement, so the bytes are in the
        // file before the test goes on.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    // A missing file also reads as an empty string; where the difference matters, the tests look
    // at Names as well.
    std::string Contents(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder, to see that no half-written file is left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to make them
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives back the result only. Tests that need to know how many bytes went through call
    // WriteFile themselves and look at the count.
    int16_t Write(int16_t number, const std::string& bytes) {
        int32_t count = static_cast<int32_t>(bytes.size());
        return WriteFile(number, &count, bytes.data());
    }
    static bool RunningAsRoot() { return ::geteuid() == 0; }

    fs::path dir_;
    std::vector<FileRef> refs_;
};

TEST_F(HostFiles, SaveReplacesTheFileWithExactlyWhatWasWritten) {
    Put("t.vnt", "an old title that is longer than the new one");
    const FileRef ref = Ref("t.vnt");
    const int16_t number = OpenFile(ref, kOpenForWriting);
    ASSERT_GE(number, 0);
    EXPECT_EQ(Contents("t.vnt"), "an old title that is longer than the new one") << "nothing changes before the close";
    ASSERT_EQ(Write(number, "new"), 0);
    // The writes follow one another, so the file ends as "new title". That is shorter than the old
    // text, so any of the old tail left behind would show.
    ASSERT_EQ(Write(number, " title"), 0);
    ASSERT_EQ(CloseFile(ref), 0);
    EXPECT_EQ(Contents("t.vnt"), "new title");
    // The new content is kept apart until the close, and nothing of it may remain in the folder
    // under another name.
    EXPECT_EQ(Names(), std::vector<std::string>{"t.vnt"});
}

TEST_F(HostFiles, FailedWriteKeepsTheOldFile) {
    Put("t.vnt", "the old title");
    const FileRef ref = Ref("t.vnt");
    const int16_t number = OpenFile(ref, kOpenForWriting);
    ASSERT_GE(number, 0);
    ASSERT_EQ(Write(number, "0123456789"), 0);
    // Four more bytes may be written, so the next write of ten gets "abcd" through and then fails.
    // The count goes in as the number of bytes asked for and comes back as the number written.
    FailFileWritesAfter(4);
    int32_t count = 10;
    EXPECT_EQ(WriteFile(number, &count, "abcdefghij"), kDiskFullError);
    EXPECT_EQ(count, 4) << "the write stops where the disk filled up";
    StopFailingFileWrites();
    EXPECT_EQ(Write(number, "more"), 0) << "later writes cannot save the file any more";
    // The failure is remembered although the last write succeeded, so a caller that checks nothing
    // but the close still learns that the save failed. The old file is then left in place.
    EXPECT_EQ(CloseFile(ref), kDiskFullError);
    EXPECT_EQ(Contents("t.vnt"), "the old title");
    EXPECT_EQ(Names(), std::vector<std::string>{"t.vnt"});
}

TEST_F(HostFiles, ReleasingAReferenceThrowsAnUnfinishedSaveAway) {
    Put("t.vnt", "kept");
    const FileRef ref = NewFileRef(PathOf("t.vnt").c_str());
    const int16_t number = OpenFile(ref, kOpenForWriting);
    ASSERT_GE(number, 0);
    ASSERT_EQ(Write(number, "lost"), 0);
    ReleaseFileRef(ref);
    EXPECT_EQ(Contents("t.vnt"), "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"t.vnt"});
    // The missing count is reported as a parameter error even though the number is no longer open,
    // so the arguments are checked before the number is looked up.
    EXPECT_EQ(WriteFile(number, nullptr, nullptr), kParameterError);
    int32_t count = 1;
    EXPECT_EQ(WriteFile(number, &count, "x"), kFileNotOpenError) << "the number is gone with its reference";
}

TEST_F(HostFiles, SaveCreatesAMissingFileAndKeepsTheModeOfAnExistingOne) {
    const FileRef fresh = Ref("new.vnt");
    int16_t number = OpenFile(fresh, kOpenForWriting);
    ASSERT_GE(number, 0);
    ASSERT_EQ(Write(number, "abc"), 0);
    ASSERT_EQ(CloseFile(fresh), 0);
    EXPECT_EQ(Contents("new.vnt"), "abc");

    Put("old.vnt", "x");
    ::chmod(PathOf("old.vnt").c_str(), 0640);
    const FileRef old = Ref("old.vnt");
    number = OpenFile(old, kOpenForWriting);
    ASSERT_GE(number, 0);
    // Opened and closed without a write: the save still takes place and leaves an empty file,
    // which the size check below confirms.
    ASSERT_EQ(CloseFile(old), 0);
    struct stat info;
    ASSERT_EQ(::stat(PathOf("old.vnt").c_str(), &info), 0);
    // st_mode also holds the kind of file, so only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(info.st_size, 0);
}

// The save has to follow the link to its target. Putting the new file in the link's own place
// would turn the link into a plain file and leave real.vnt with the old content.
TEST_F(HostFiles, SaveThroughALinkReplacesTheFileItNames) {
    Put("real.vnt", "old");
    fs::create_symlink(PathOf("real.vnt"), PathOf("link.vnt"));
    const FileRef ref = Ref("link.vnt");
    const int16_t number = OpenFile(ref, kOpenForWriting);
    ASSERT_GE(number, 0);
    ASSERT_EQ(Write(number, "new"), 0);
    ASSERT_EQ(CloseFile(ref), 0);
    EXPECT_TRUE(fs::is_symlink(PathOf("link.vnt")));
    EXPECT_EQ(Contents("real.vnt"), "new");
}

TEST_F(HostFiles, FilesThatCannotBeOpenedGiveNegativeResults) {
    fs::create_directory(dir_ / "folder");
    Put("file", "x");
    struct Case { const char* name; int16_t mode; int16_t expected; };
    // The cases part a missing file from a folder given as a file. A missing folder on the way, or
    // a plain file used as one, counts as not found, and a mode that is neither reading nor
    // writing is a parameter error.
    for (const Case c : {Case{"missing.vnt", kOpenForReading, kFileNotFoundError},
                         Case{"folder", kOpenForReading, kNotAFileError},
                         Case{"folder", kOpenForWriting, kNotAFileError},
                         Case{"no/such/folder/t.vnt", kOpenForWriting, kFileNotFoundError},
                         Case{"file/t.vnt", kOpenForWriting, kFileNotFoundError},
                         Case{"file", 7, kParameterError}}) {
        EXPECT_EQ(OpenFile(Ref(c.name), c.mode), c.expected) << c.name << " mode " << c.mode;
    }
    EXPECT_EQ(OpenFile(0, kOpenForReading), kBadRefError);
    // The refused opens for writing must not have created anything, so only the two entries made
    // by the test are there.
    EXPECT_EQ(Names(), (std::vector<std::string>{"file", "folder"}));
}

TEST_F(HostFiles, PermissionsAreHonoured) {
    if (RunningAsRoot()) GTEST_SKIP() << "root reads and writes anything";
    Put("secret", "x");
    ::chmod(PathOf("secret").c_str(), 0);
    EXPECT_EQ(OpenFile(Ref("secret"), kOpenForReading), kPermissionError);
    fs::create_directory(dir_ / "locked");
    // The file is put in place before the folder is locked. Its own mode still allows writing, so
    // it is the folder's mode, which permits no new entries, that makes the open fail.
    Put("locked/t.vnt", "old");
    ::chmod((dir_ / "locked").c_str(), 0555);
    EXPECT_EQ(OpenFile(Ref("locked/t.vnt"), kOpenForWriting), kPermissionError);
    EXPECT_EQ(Contents("locked/t.vnt"), "old");
}

TEST_F(HostFiles, ShortReadFailsAndTellsWhatItGot) {
    Put("ten", "0123456789");
    const FileRef ref = Ref("ten");
    const int16_t number = OpenFile(ref, kOpenForReading);
    ASSERT_GE(number, 0);
    char buffer[16] = {};
    int32_t count = 4;
    ASSERT_EQ(ReadFile(number, &count, buffer), 0);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Six bytes are left after the first four, so a request for 16 delivers those six and still
    // reports the end of the file. The next read starts at the end and gets none.
    count = 16;
    EXPECT_EQ(ReadFile(number, &count, buffer), kEndOfFileError);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    count = 1;
    EXPECT_EQ(ReadFile(number, &count, buffer), kEndOfFileError);
    EXPECT_EQ(count, 0);
    int32_t length = 0;
    EXPECT_EQ(GetFileLength(number, &length), 0);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(CloseFile(ref), 0);
    // The reference itself is still valid here; it just has no open file left to close.
    EXPECT_EQ(CloseFile(ref), kFileNotOpenError);
}

TEST_F(HostFiles, PositionsFromStartEndAndCurrent) {
    Put("ten", "0123456789");
    const FileRef ref = Ref("ten");
    const int16_t number = OpenFile(ref, kOpenForReading);
    ASSERT_GE(number, 0);
    struct Case { int16_t mode; int32_t offset; int16_t result; char next; };
    // Each case reads one byte after positioning, which moves on by one.
    for (const Case c : {Case{kFromStart, 3, 0, '3'}, Case{kFromCurrent, 2, 0, '6'}, Case{kFromEnd, -1, 0, '9'},
                         Case{kFromCurrent, -10, 0, '0'}, Case{kFromStart, -1, kPositionError, '1'},
                         Case{kFromCurrent, -3, kPositionError, '2'}, Case{9, 0, kParameterError, '3'}}) {
        // Reading '3' at offset 3 leaves the position at 4, and 2 further on is '6'. One before
        // the end is '9', which leaves 10, and 10 back is '0'. The three refused moves leave the
        // position alone, so the reads go on with '1', '2' and '3'.
        EXPECT_EQ(SetFilePosition(number, c.mode, c.offset), c.result) << "mode " << c.mode << " offset " << c.offset;
        char byte = 0;
        int32_t count = 1;
        EXPECT_EQ(ReadFile(number, &count, &byte), 0);
        EXPECT_EQ(byte, c.next) << "mode " << c.mode << " offset " << c.offset;
    }
    EXPECT_EQ(SetFilePosition(-1, kFromStart, 0), kFileNotOpenError);
    EXPECT_EQ(CloseFile(ref), 0);
}

TEST_F(HostFiles, ReadOnlyFilesRefuseWrites) {
    Put("t", "old");
    const FileRef ref = Ref("t");
    const int16_t number = OpenFile(ref, kOpenForReading);
    ASSERT_GE(number, 0);
    EXPECT_EQ(Write(number, "x"), kWritePermissionError);
    EXPECT_EQ(CloseFile(ref), 0);
    EXPECT_EQ(Contents("t"), "old");
}

// CloseFile takes a reference and not a number, so with two files open on one reference the order
// decides: the first close ends the writing and completes the save, the second ends the reading.
TEST_F(HostFiles, CloseTakesTheFileTheReferenceOpenedLast) {
    Put("t", "old");
    const FileRef ref = Ref("t");
    const int16_t reading = OpenFile(ref, kOpenForReading);
    const int16_t writing = OpenFile(ref, kOpenForWriting);
    ASSERT_GE(reading, 0);
    ASSERT_GE(writing, 0);
    ASSERT_NE(reading, writing);
    ASSERT_EQ(Write(writing, "new"), 0);
    ASSERT_EQ(CloseFile(ref), 0);
    EXPECT_EQ(Contents("t"), "new");
    char buffer[3];
    int32_t count = 3;
    EXPECT_EQ(ReadFile(reading, &count, buffer), 0) << "the earlier file is still open";
    EXPECT_EQ(std::string(buffer, 3), "old") << "it reads the file as it was when opened";
    EXPECT_EQ(CloseFile(ref), 0);
}

TEST_F(HostFiles, OnePathOneReferenceAndOneRecord) {
    const FileRef a = Ref("t.vnt");
    // The folder "sub" does not exist, so the path is tidied as text. Both spellings lead to one
    // reference, which is now held twice.
    const FileRef b = NewFileRef((dir_ / "sub" / ".." / "t.vnt").c_str());
    ASSERT_NE(a, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::string(GetFileRefPath(a)), PathOf("t.vnt"));
    uint8_t* record = GetFileInfo(a);
    ASSERT_NE(record, nullptr);
    for (int i = 0; i < kHostFileRecordSize; ++i) ASSERT_EQ(record[i], 0) << "byte " << i;
    // Bytes a caller stores in the record must last as long as the reference does, at the same
    // address.
    record[292] = 7;
    ReleaseFileRef(b);   // one retain is left
    ASSERT_EQ(GetFileInfo(a), record);
    EXPECT_EQ(record[292], 7);
    EXPECT_NE(Ref("other"), a);
    EXPECT_EQ(NewFileRef(""), 0);
    EXPECT_EQ(NewFileRef(nullptr), 0);
}

// The reference is held once when made and twice after the retain. The first release leaves one
// hold and the record stays; the second drops the last one, and every lookup then fails.
TEST_F(HostFiles, LastReleaseForgetsTheReference) {
    const FileRef ref = NewFileRef(PathOf("t").c_str());
    RetainFileRef(ref);
    ReleaseFileRef(ref);
    EXPECT_NE(GetFileInfo(ref), nullptr);
    ReleaseFileRef(ref);
    EXPECT_EQ(GetFileInfo(ref), nullptr);
    EXPECT_EQ(GetFileRefPath(ref), nullptr);
    EXPECT_EQ(OpenFile(ref, kOpenForReading), kBadRefError);
}

}  // namespace
