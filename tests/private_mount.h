// Test support: a small tmpfs mounted on a folder of the test's own, for
// saves on a full or a read-only disk. Only root may mount; a test skips
// with Why() when Mounted() is false.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vt_test {

class PrivateMount {
public:
    // `options` as tmpfs takes them: "size=64k".
    PrivateMount(const std::filesystem::path& where, const std::string& options) : where_(where) {
        std::error_code ignored;
        std::filesystem::create_directories(where, ignored);
        if (::mount("vt-test", where.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = "cannot mount a tmpfs here (" + std::string(std::strerror(errno)) + "); needs root";
        }
    }
    ~PrivateMount() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;
    // Mounted again read-only, keeping what was written on it.
    bool MakeReadOnly() {
        return mounted_ && ::mount("vt-test", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills the disk with one file ("filler") until nothing more fits.
    void FillUp() const {
        const int filler = ::open((where_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        if (filler < 0) return;
        const std::vector<char> block(4096, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {}
        ::close(filler);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
    std::string why_;
};

// Where a save is to fail: a read-only disk, a full one, a name that is a folder.
enum class FailingTarget { kReadOnlyDisk, kFullDisk, kFolder };

// Makes `folder` hold such a target and answers the name to save as; empty
// with a reason in `skip` when the disk cannot be had (not root). The disk
// stays mounted while `disk` lives.
inline std::string ArrangeFailingTarget(FailingTarget target, const std::filesystem::path& folder,
                                        std::unique_ptr<PrivateMount>* disk, std::string* skip) {
    const std::filesystem::path name = folder / "new.vnt";
    if (target == FailingTarget::kFolder) {
        std::filesystem::create_directories(name);
        return name.string();
    }
    *disk = std::make_unique<PrivateMount>(folder, "size=256k");
    if (!(*disk)->Mounted()) return *skip = (*disk)->Why(), std::string();
    if (target == FailingTarget::kReadOnlyDisk) {
        if (!(*disk)->MakeReadOnly()) return *skip = "cannot make the disk read-only", std::string();
    } else {
        (*disk)->FillUp();
    }
    return name.string();
}

}  // namespace vt_test
