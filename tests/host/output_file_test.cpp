// Output files: regular files replaced whole, devices and FIFOs written
// directly, links kept, read-only files refused, owners and modes kept,
// names at the file system's limits, and stale temporaries cleared.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/files.h"
#include "host/output_file.h"
#include "private_mount.h"

namespace fs = std::filesystem;

namespace {

// Checks OutputFile against real files, links, FIFOs and devices in a scratch folder that SetUp
// makes and TearDown removes. Most tests go through Save, which opens, writes and commits, and
// gives 0 or the code of the step that failed. Contents then shows which bytes the target holds,
// and Names shows whether a temporary was left beside it. Tests that need a half-finished save
// drive Open, Descriptor, Commit and Discard themselves. Tests that need root or a mount of their
// own skip where they can't have it.
class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vt-output-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // Owner permissions come back first, since an ordinary user cannot delete entries from a
        // folder without write and search permission. The error_code overloads keep a failed
        // clean-up from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    void Put(const std::string& path, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Reads to the end of the input: for a FIFO that means until its writers have closed. A file
    // that cannot be opened gives an empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Directory order is unspecified, so the names are sorted to be compared with a fixed list.
    // "." and ".." are not among them.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Opens, writes and commits; the first failing step's result.
    static int16_t Save(const std::string& path, const std::string& bytes) {
        OutputFile output;
        // Any non-zero result counts as failure and is returned as it is. After a short write the
        // object is destroyed without a commit, so the target should stay as it was.
        if (const int16_t opened = output.Open(path)) return opened;
        if (::write(output.Descriptor(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return -1;
        return output.Commit();
    }
    static bool Root() { return ::geteuid() == 0; }

    fs::path dir_;
};

TEST_F(OutputFiles, ARegularFileIsReplacedOnlyAtTheCommit) {
    Put(At("t.vnt"), "old");
    {
        OutputFile output;
        ASSERT_EQ(output.Open(At("t.vnt")), 0);
        ASSERT_EQ(::write(output.Descriptor(), "new!", 4), 4);
        EXPECT_EQ(Contents(At("t.vnt")), "old");   // written aside so far
        // The two names are t.vnt and the temporary, which therefore lies in the same folder as
        // its target.
        EXPECT_EQ(Names(dir_).size(), 2u);
    }   // not committed: thrown away
    EXPECT_EQ(Contents(At("t.vnt")), "old");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"t.vnt"});
    ASSERT_EQ(Save(At("t.vnt"), "new!"), 0);
    EXPECT_EQ(Contents(At("t.vnt")), "new!");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"t.vnt"});
}

TEST_F(OutputFiles, DevicesAreWrittenAndStayDevices) {
    if (!Root()) GTEST_SKIP() << "making a device node needs root";
    const std::string null = At("null");
    // Device 1, 3 is the null device on Linux, so the write succeeds and nothing piles up.
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0) << std::strerror(errno);
    ASSERT_EQ(Save(null, "frame bytes"), 0);
    struct stat info;
    // The node itself must still be a character device with the same numbers. Renaming a temporary
    // over it would have left a regular file.
    ASSERT_EQ(::lstat(null.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, ::makedev(1, 3));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"null"});
}

TEST_F(OutputFiles, AFifoIsWrittenDirectlyToItsReader) {
    const std::string fifo = At("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening one end of a FIFO normally waits for the other end, so the reader needs a thread of
    // its own.
    std::thread reader([&] { got = Contents(fifo); });
    // The result is only checked after the join. A failed ASSERT here would return with the thread
    // still joinable, and its destructor would end the whole process.
    const int16_t saved = Save(fifo, "streamed");
    reader.join();
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(got, "streamed");
    struct stat info;
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"pipe"});
}

TEST_F(OutputFiles, AFifoWithoutAReaderFailsAtOnceWhenOneIsRequired) {
    const std::string fifo = At("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    OutputFile output;
    // Nothing has the FIFO open for reading, so a plain blocking open for writing would wait here
    // for good.
    EXPECT_EQ(output.Open(fifo, FifoReader::kRequired), kFileBusyError);
    struct stat info;
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(OutputFiles, ALinkStaysAndTheFileItNamesGetsTheBytes) {
    fs::create_directory(dir_ / "real");
    struct Case {
        const char* name;
        // The first link is the one saved through; any others carry the chain on to the target.
        std::vector<std::pair<std::string, std::string>> links;   // link -> what it holds
        std::string target;                                       // the file that gets the bytes
        bool targetExists;
    };
    const std::string absolute = At("real/a.vnt");
    // Relative link text counts from the folder holding the link, not from the working directory:
    // rel.vnt holding real/a.vnt leads to real/a.vnt inside the scratch folder.
    for (const Case& c : {Case{"absolute", {{"abs.vnt", absolute}}, absolute, true},
                          Case{"relative", {{"rel.vnt", "real/a.vnt"}}, absolute, true},
                          Case{"chain", {{"one.vnt", "two.vnt"}, {"two.vnt", "real/a.vnt"}}, absolute, true},
                          Case{"dangling", {{"new.vnt", "real/b.vnt"}}, At("real/b.vnt"), false}}) {
        Put(absolute, "old");
        fs::remove(At("real/b.vnt"));
        for (const auto& [link, holds] : c.links) ASSERT_EQ(::symlink(holds.c_str(), At(link).c_str()), 0) << c.name;
        EXPECT_EQ(Save(At(c.links.front().first), "new"), 0) << c.name;
        for (const auto& [link, holds] : c.links) {
            EXPECT_TRUE(fs::is_symlink(At(link))) << c.name << " " << link;
            EXPECT_EQ(fs::read_symlink(At(link)).string(), holds) << c.name;
        }
        EXPECT_EQ(Contents(c.target), "new") << c.name;
        // The dangling case must create b.vnt and leave its neighbour a.vnt alone, which makes two
        // names in the folder instead of one.
        if (!c.targetExists) {
            EXPECT_EQ(Contents(absolute), "old") << c.name;
        }
        EXPECT_EQ(Names(dir_ / "real").size(), c.targetExists ? 1u : 2u) << c.name;   // no temporaries
        // fs::remove deletes the link and not the file it names, so the next case starts without
        // old links.
        for (const auto& link : c.links) fs::remove(At(link.first));
    }
}

// File permissions do not stop root, and a rename over a file only needs write access to its
// folder. The refusal therefore has to come from looking at the file's own mode.
TEST_F(OutputFiles, AReadOnlyFileRefusesTheSaveEvenForRoot) {
    Put(At("locked.vnt"), "old");
    ::chmod(At("locked.vnt").c_str(), 0444);
    EXPECT_EQ(Save(At("locked.vnt"), "new"), kFileLockedError);
    EXPECT_EQ(Contents(At("locked.vnt")), "old");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"locked.vnt"});
}

TEST_F(OutputFiles, AReplacedFileKeepsItsModeAndItsOwnerWherePossible) {
    Put(At("t.vnt"), "old");
    ASSERT_EQ(::chmod(At("t.vnt").c_str(), 0640), 0);
    // Only root may give files away, so root uses ids unlike its own, which a newly made file
    // would not get by itself. Other users can only check that their own ids stay.
    const uid_t owner = Root() ? 4321 : ::geteuid();
    const gid_t group = Root() ? 8765 : ::getegid();
    ASSERT_EQ(::chown(At("t.vnt").c_str(), owner, group), 0);
    ASSERT_EQ(Save(At("t.vnt"), "new"), 0);
    struct stat info;
    ASSERT_EQ(::stat(At("t.vnt").c_str(), &info), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(Contents(At("t.vnt")), "new");
}

TEST_F(OutputFiles, NamesAtTheFileSystemsLimitsCanBeSaved) {
    // With NAME_MAX at 255 this is 251 characters plus ".vnt", exactly the limit. A temporary
    // named by adding to the target's name would not fit.
    const std::string longest(NAME_MAX - 4, 'n');
    ASSERT_EQ(Save(At(longest + ".vnt"), "x"), 0);
    EXPECT_EQ(Contents(At(longest + ".vnt")), "x");
    ASSERT_EQ(Save(At(longest + ".vnt"), "again"), 0);
    EXPECT_EQ(Contents(At(longest + ".vnt")), "again");
    // A path of 4090 characters: folders of 200 characters, then a short name.
    fs::path deep = dir_;
    while (deep.string().size() + 201 < 4080) deep /= std::string(200, 'd');
    fs::create_directories(deep);
    // Fills the path up to exactly 4090. The scratch folder has 26 characters and 20 folders add
    // 201 each, giving 4046, so the name gets 4090 - 4046 - 1 = 43.
    const std::string name(4090 - deep.string().size() - 1, 'f');
    const std::string path = (deep / name).string();
    ASSERT_EQ(path.size(), 4090u);
    ASSERT_EQ(Save(path, "deep"), 0);
    EXPECT_EQ(Contents(path), "deep");
    EXPECT_EQ(Names(deep), std::vector<std::string>{name});
}

TEST_F(OutputFiles, TargetsThatCannotBeWrittenSayWhy) {
    fs::create_directory(dir_ / "folder");
    Put(At("file"), "x");
    struct Case {
        std::string path;
        int16_t expected;
    };
    // A file used as a folder (file/t.vnt) gives the same error as a missing folder, and a name
    // one character over NAME_MAX is a bad name.
    for (const Case& c : {Case{At("folder"), kNotAFileError}, Case{At("folder/"), kNotAFileError},
                          Case{At("gone/t.vnt"), kFileNotFoundError}, Case{At("file/t.vnt"), kFileNotFoundError},
                          Case{At(std::string(NAME_MAX + 1, 'n')), kBadNameError}}) {
        EXPECT_EQ(Save(c.path, "x"), c.expected) << c.path.substr(dir_.string().size());
    }
    // No refused save may leave anything behind. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"file", "folder"}));
}

TEST_F(OutputFiles, AKilledSavesTemporaryGoesWithTheNextSave) {
    Put(At("t.vnt"), "old");
    // A separate process is needed because in this one the destructor would clear the temporary
    // away.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        OutputFile output;
        if (output.Open(At("t.vnt")) == 0) (void)!::write(output.Descriptor(), "half", 4);
        ::_exit(0);   // as if killed: no commit, no clean-up
    }
    int status = 0;
    // Waiting makes sure the child is gone, so its temporary is stale and not that of a save still
    // running.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(Names(dir_).size(), 2u) << "the killed save left its temporary";
    ASSERT_EQ(Save(At("t.vnt"), "new"), 0);
    EXPECT_EQ(Contents(At("t.vnt")), "new");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"t.vnt"});
}

TEST_F(OutputFiles, ASecondSaveOfAFileStillBeingSavedIsRefused) {
    Put(At("t.vnt"), "old");
    OutputFile first;
    ASSERT_EQ(first.Open(At("t.vnt")), 0);
    // Both saves run in one process, so the check must tell apart two objects and not just two
    // processes. The refused one must also leave the first one's temporary intact, as the commit
    // below shows.
    EXPECT_EQ(Save(At("t.vnt"), "second"), kFileBusyError);
    ASSERT_EQ(::write(first.Descriptor(), "first", 5), 5);
    EXPECT_EQ(first.Commit(), 0);
    EXPECT_EQ(Contents(At("t.vnt")), "first");
}

TEST_F(OutputFiles, FullAndReadOnlyDisksSayWhy) {
    vt_test::PrivateMount disk(dir_ / "disk", "size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string path = At("disk/t.vnt");
    Put(path, "old");
    OutputFile output;
    ASSERT_EQ(output.Open(path), 0);
    const std::string big(256 * 1024, 'x');
    // 256 KB cannot fit on a 64 KB disk. The write returns a short count or -1, and the signed
    // cast lets both compare as less.
    EXPECT_LT(::write(output.Descriptor(), big.data(), big.size()), static_cast<ssize_t>(big.size()));
    // The temporary has to go while the disk can still be written; the list of names at the end
    // would show it otherwise.
    output.Discard();
    EXPECT_EQ(Contents(path), "old");
    ASSERT_TRUE(disk.MakeReadOnly());
    // Replacing an existing file and creating a new one must both blame the volume, not the file.
    EXPECT_EQ(Save(path, "new"), kVolumeLockedError);
    EXPECT_EQ(Save(At("disk/other.vnt"), "new"), kVolumeLockedError);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Names(dir_ / "disk"), std::vector<std::string>{"t.vnt"});
}

}  // namespace

namespace {

// A name through /proc (/dev/stdout, /dev/fd/N) is the open file itself: the
// bytes go into this process's descriptor, not beside whatever the link
// text says; a descriptor open for reading only is refused.
TEST(OutputFilesByDescriptor, ADescriptorNamedThroughProcGetsTheBytes) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        OutputFile output;
        // The link text of a pipe's descriptor names no file in any folder, so following it as a
        // path would not reach the pipe.
        ASSERT_EQ(output.Open("/dev/fd/" + std::to_string(ends[1])), 0);
        ASSERT_EQ(::write(output.Descriptor(), "frame", 5), 5);
        EXPECT_EQ(output.Commit(), 0);
    }
    ::close(ends[1]);
    // The write end is closed before the read, so missing bytes give 0 instead of a wait. The
    // zeroed buffer ends the five characters as a string.
    char got[16] = {};
    EXPECT_EQ(::read(ends[0], got, sizeof got), 5);
    EXPECT_STREQ(got, "frame");
    OutputFile reading;
    EXPECT_EQ(reading.Open("/proc/self/fd/" + std::to_string(ends[0])), kFileLockedError);
    ::close(ends[0]);
}

TEST_F(OutputFiles, ALoopOfLinksIsRefusedAsOne) {
    // Each link names the other, so following them never reaches a file.
    fs::create_symlink("b", At("a"));
    fs::create_symlink("a", At("b"));
    EXPECT_EQ(Save(At("a"), "x"), kLinkLoopError);
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
