// Test support: a small tmpfs mounted on a folder of the test's own, for
// saves on a full or a read-only disk. Only root may mount; a test skips
// with Why() when Mounted() is false.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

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
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace vt_test
