// XGETINFO: the clip information and host file record bytes of good titles,
// and the failure results of every kind of unusable file.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "document/title_format.h"
#include "plugin/import_exports.h"
#include "title_test_support.h"

using title::ReadLong;
using title::ReadShort;
using title_test::Hex;

namespace {

// A marker written into every output byte beforehand. A byte that still holds it afterwards was
// not written, which a prefill of 0 could not show, since 0 is a frequent result.
constexpr uint8_t kUntouched = 0xAB;

// Holds copies of both outputs, so they can be examined after the file reference has been
// released.
struct InfoRun {
    int16_t result;
    std::array<uint8_t, 22> info;
    std::vector<uint8_t> hostRecord;   // empty when there was none
};

// Runs XGETINFO on the path with a clip record and a host record prefilled.
InfoRun RunInfo(const std::filesystem::path& path) {
    title_test::ScopedFileRef file(path);
    // The host record is reached through the file reference, and some references have none. It is
    // therefore filled only when present, and copied out before the reference is released on
    // return.
    uint8_t* host = GetFileInfo(file.ref());
    for (int i = 0; host != nullptr && i < kHostFileRecordSize; ++i) host[i] = kUntouched;
    InfoRun run{};
    run.info.fill(kUntouched);
    run.result = XGETINFO(file.ref(), run.info.data());
    if (host != nullptr) run.hostRecord.assign(host, host + kHostFileRecordSize);
    return run;
}

// Turns the fixed array into the vector type that Hex and the expected values use.
std::vector<uint8_t> InfoBytes(const InfoRun& run) { return {run.info.begin(), run.info.end()}; }

// Of the 22 bytes of clip information the first 16 are written and the last 6 keep the marker. The
// frame's right edge 320 is 0x0140, stored as 40 01.
TEST(XGETINFO, ReportsAGoodTitle) {
    title_test::TempFolder folder;
    const InfoRun run = RunInfo(folder.Write("good.vnt", title_test::SampleTitleBytes()));
    ASSERT_EQ(run.result, kInfoDone);
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0, 0x40, 0x01, 0xF0, 0x00,   // frame (0, 0, 320, 240)
        0xFF, 0xFF, 0xFF, 0x00,               // long at 8
        32, 0, 1, 0,                          // shorts at 12 and 14
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(InfoBytes(run), expected) << Hex(InfoBytes(run));
    ASSERT_EQ(run.hostRecord.size(), size_t{kHostFileRecordSize});
    // The host record receives all 22 bytes at 292 to 313, markers included. Bytes 291 and 314,
    // checked below, show that the copy does not spill over on either side.
    EXPECT_EQ(std::vector<uint8_t>(run.hostRecord.begin() + 292, run.hostRecord.begin() + 314), InfoBytes(run));
    EXPECT_EQ(run.hostRecord[322], 1);
    EXPECT_EQ(run.hostRecord[325], 0);
    // The lowest bit is cleared and the other seven are kept: 0xAB becomes 0xAA.
    EXPECT_EQ(run.hostRecord[331], kUntouched & 0xFE);
    EXPECT_EQ(run.hostRecord[291], kUntouched);
    EXPECT_EQ(run.hostRecord[314], kUntouched);
}

// The byte at kHdrReservedByte decides two places in the host record. With 0 there, as in the test
// above, byte 322 is 1 and byte 325 is 0; with 5, byte 322 is 0 and byte 325 is 5.
TEST(XGETINFO, CopiesTheReservedHeaderByte) {
    title_test::TempFolder folder;
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    bytes[title::kHdrReservedByte] = 5;
    const InfoRun run = RunInfo(folder.Write("odd.vnt", bytes));
    ASSERT_EQ(run.result, kInfoDone);
    EXPECT_EQ(run.hostRecord[322], 0);
    EXPECT_EQ(run.hostRecord[325], 5);
}

// Patches the frame alone and leaves the records as they were, so the reported size must come from
// the header. Right and bottom sit at 4 and 6 of the clip information.
TEST(XGETINFO, ReportsTheFrameOfAnyTitleSize) {
    title_test::TempFolder folder;
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    title::WriteRect(bytes.data() + title::kHdrFrame, RECT{0, 0, 720, 486});
    const InfoRun run = RunInfo(folder.Write("d1.vnt", bytes));
    ASSERT_EQ(run.result, kInfoDone);
    EXPECT_EQ(ReadShort(run.info.data() + 4), 720);
    EXPECT_EQ(ReadShort(run.info.data() + 6), 486);
}

using Maker = std::function<std::filesystem::path(const title_test::TempFolder&)>;

// Starts from a good title, so the one change made by the caller is the reason for the outcome.
// Every call overwrites the same file.
std::filesystem::path WriteMutated(const title_test::TempFolder& folder,
                                   const std::function<void(std::vector<uint8_t>&)>& mutate) {
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    mutate(bytes);
    return folder.Write("bad.vnt", bytes);
}

// Pairs a label for failure messages with a function that makes the file on demand, because the
// temporary folder exists only while a test runs.
struct Unreadable {
    const char* name;
    Maker make;
};

// Files that open but do not start with a title header.
const Unreadable kNoTitleHeader[] = {
    {"not a title", [](auto& f) { return f.Write("text.vnt", {'h', 'e', 'l', 'l', 'o', '\n'}); }},
    {"empty file", [](auto& f) { return f.Write("empty.vnt", {}); }},
    {"short file", [](auto& f) { return WriteMutated(f, [](auto& b) { b.resize(30); }); }},
    {"wrong tag", [](auto& f) { return WriteMutated(f, [](auto& b) { b[3] = 'X'; }); }},
};

// Files whose header is a title's but whose contents XGETVIDEO refuses:
// XGETINFO reads only the header, so it reports them as titles.
const Unreadable kTitleHeaderBadContents[] = {
    {"wrong version", [](auto& f) { return WriteMutated(f, [](auto& b) { title_test::PutShort(b, 32, 0); }); }},
    {"stated size above the file", [](auto& f) { return WriteMutated(f, [](auto& b) { title_test::PutLong(b, 4, 900); }); }},
    {"size of gigabytes", [](auto& f) { return WriteMutated(f, [](auto& b) { title_test::PutLong(b, 4, 0x7FFFFFFF); }); }},
    {"records that do not tile", [](auto& f) { return WriteMutated(f, [](auto& b) { title_test::PutLong(b, 42, 84); }); }},
};

// A file that opens but has no title header still gets a defined answer: the first 14 bytes are
// zero and the short at 14 is 1. The host record receives this copy as well, but bytes 322 and 331
// keep the marker, unlike after a success.
TEST(XGETINFO, FailsOnFilesThatHoldNoTitleHeader) {
    title_test::TempFolder folder;
    for (const Unreadable& bad : kNoTitleHeader) {
        const InfoRun run = RunInfo(bad.make(folder));
        EXPECT_EQ(run.result, kInfoFailed) << bad.name;
        const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                                               kUntouched, kUntouched, kUntouched, kUntouched,
                                               kUntouched, kUntouched};
        EXPECT_EQ(InfoBytes(run), expected) << bad.name << ": " << Hex(InfoBytes(run));
        ASSERT_FALSE(run.hostRecord.empty());
        EXPECT_EQ(std::vector<uint8_t>(run.hostRecord.begin() + 292, run.hostRecord.begin() + 314), expected)
            << bad.name;
        EXPECT_EQ(run.hostRecord[322], kUntouched) << bad.name;
        EXPECT_EQ(run.hostRecord[331], kUntouched) << bad.name;
    }
}

// The patches hit the version at 32, the total size at 4 and the first record's length at 42. None
// touches the tag or the frame, so the answer matches that of a good title.
TEST(XGETINFO, ReportsTheHeaderOfATitleWhoseContentsAreBroken) {
    title_test::TempFolder folder;
    for (const Unreadable& bad : kTitleHeaderBadContents) {
        const InfoRun run = RunInfo(bad.make(folder));
        EXPECT_EQ(run.result, kInfoDone) << bad.name;
        EXPECT_EQ(ReadShort(run.info.data() + 4), 320) << bad.name;
        EXPECT_EQ(ReadShort(run.info.data() + 6), 240) << bad.name;
        EXPECT_EQ(ReadShort(run.info.data() + 12), 32) << bad.name;
        EXPECT_EQ(run.hostRecord[322], 1) << bad.name;
    }
}

// Here the short at 14 is not written, which separates this case from a file that opens without a
// title header. The host record keeps all its markers.
TEST(XGETINFO, FailsOnFilesThatCannotBeOpenedLeavingTheHostRecord) {
    title_test::TempFolder folder;
    // The empty name yields the path of the folder itself, so the second case tries to open a
    // directory.
    const std::filesystem::path paths[] = {folder.Path("missing.vnt"), folder.Path("")};
    for (const auto& path : paths) {
        const InfoRun run = RunInfo(path);
        EXPECT_EQ(run.result, kInfoFailed) << path;
        EXPECT_EQ(ReadLong(run.info.data()), 0) << path;
        EXPECT_EQ(ReadLong(run.info.data() + 8), 0) << path;
        EXPECT_EQ(ReadShort(run.info.data() + 12), 0) << path;
        EXPECT_EQ(run.info[14], kUntouched) << path;
        for (size_t i = 0; i < run.hostRecord.size(); ++i)
            ASSERT_EQ(run.hostRecord[i], kUntouched) << path << " byte " << i;
    }
}

// Without a host record the call must stop before its first write: even the fields that are zeroed
// for a missing file keep the marker.
TEST(XGETINFO, FailsWithoutAHostFileRecordTouchingNothing) {
    std::array<uint8_t, 22> info;
    info.fill(kUntouched);
    for (int16_t ref : {int16_t{0}, int16_t{-1}, int16_t{31000}}) {
        EXPECT_EQ(XGETINFO(ref, info.data()), kInfoFailed) << "reference " << ref;
        for (uint8_t b : info) ASSERT_EQ(b, kUntouched) << "reference " << ref;
    }
}

// Success, a bad header and bad contents take different ways through the call, and each must
// dispose of what it allocated. The count is compared once, after all of them.
TEST(XGETINFO, LeavesNoBlockBehind) {
    title_test::TempFolder folder;
    const auto good = folder.Write("good.vnt", title_test::SampleTitleBytes());
    const int32_t before = LiveBlockCount();
    RunInfo(good);
    for (const Unreadable& bad : kNoTitleHeader) RunInfo(bad.make(folder));
    for (const Unreadable& bad : kTitleHeaderBadContents) RunInfo(bad.make(folder));
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST(ImportStubs, AnswerWithTheirFixedResultsWhateverTheArguments) {
    // The list ends at INT32_MIN + 1 because negating INT32_MIN below would overflow. The 16-bit
    // parameters get the low half of each value.
    for (int32_t argument : {0, 1, -1, 0x7FFF, -0x8000, INT32_MAX, INT32_MIN + 1}) {
        const auto a = static_cast<int16_t>(argument);
        EXPECT_EQ(XOPEN(a), 0) << argument;
        EXPECT_EQ(XCLOSE(a), 0) << argument;
        EXPECT_EQ(XQUIET(a), 0) << argument;
        EXPECT_EQ(XGETFILEPREF(a, ~argument), 0) << argument;
        EXPECT_EQ(XSETFILEPREF(a, ~argument), 0) << argument;
        // XGETAUDIO is the one that answers 1; the other five answer 0.
        EXPECT_EQ(XGETAUDIO(a, argument, -argument), 1) << argument;
    }
}

}  // namespace
