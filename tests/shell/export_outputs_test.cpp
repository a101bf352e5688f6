// Export Frame's outputs that are not plain files: a link stays and the
// file it names gets the PNG; a device stays a device; a read-only file is
// refused with its reason and kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "shell_test_support.h"

namespace {

using shelltest::ReadBytes;

// Exports a title's frame onto paths that already exist as something special, then looks at both
// the path and its contents. The exporter cannot simply rename a finished picture over such a
// path, since that would replace the link or the device with a plain file.
class ExportOutputs : public shelltest::ShellTest {
protected:
    HWND OpenSquare() {
        const std::string path = scratch / "a.vnt";
        shelltest::WriteBytes(path, shelltest::TitleBytes(0));
        return shell->OpenTitle(path);
    }
};

// Byte 0 of a PNG is not a letter, so the check starts at byte 1; more than 8 bytes means that
// something follows the signature.
bool IsPng(const std::vector<uint8_t>& bytes) { return bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N'; }

TEST_F(ExportOutputs, ALinkStaysAndItsTargetGetsThePng) {
    const HWND title = OpenSquare();
    ASSERT_NE(title, 0);
    shelltest::WriteBytes(scratch / "target.png", {'o', 'l', 'd'});
    // The relative target resolves from the link's own folder, so it names the file written just
    // above.
    std::filesystem::create_symlink("target.png", scratch / "link.png");
    std::string error;
    ASSERT_TRUE(shell->ExportFrame(title, scratch / "link.png", 32, 24, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(scratch / "link.png"));
    EXPECT_TRUE(IsPng(ReadBytes(scratch / "target.png")));
}

TEST_F(ExportOutputs, ADeviceStaysADevice) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const HWND title = OpenSquare();
    ASSERT_NE(title, 0);
    const std::string null = scratch / "null";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    std::string error;
    ASSERT_TRUE(shell->ExportFrame(title, null, 32, 24, &error)) << error;
    struct stat info;
    // lstat looks at the node itself and does not follow a link put in its place.
    ASSERT_EQ(::lstat(null.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(ExportOutputs, AReadOnlyFileIsRefusedWithItsReason) {
    const HWND title = OpenSquare();
    ASSERT_NE(title, 0);
    const std::string locked = scratch / "locked.png";
    shelltest::WriteBytes(locked, {'o', 'l', 'd'});
    ::chmod(locked.c_str(), 0444);
    std::string error;
    // Root can open a 0444 file for writing, so under root this refusal cannot rest on a failed
    // open.
    EXPECT_FALSE(shell->ExportFrame(title, locked, 32, 24, &error));
    EXPECT_EQ(error, "cannot write " + locked + ": the file is read-only");
    EXPECT_EQ(ReadBytes(locked), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
