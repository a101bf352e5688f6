// Preference records in $XDG_CONFIG_HOME/vantello (or ~/.config/vantello),
// written to a temporary file, synced and renamed over the old one.
#include "services/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dispatch.h"

namespace {

// "Ttl1" → "Ttl1"; bytes outside letters and digits become '_', so a type
// never leaves the folder.
std::string TypeName(uint32_t type) {
    std::string name;
    // Highest byte first, so 0x54746C31 gives "Ttl1"; the result always has four characters.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((type >> shift) & 0xFF);
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        name += safe ? c : '_';
    }
    return name;
}

std::string RecordPath(uint32_t type, int32_t listNumber) {
    return PreferencesFolder() + "/prefs-" + TypeName(type) + "-" + std::to_string(listNumber) + ".bin";
}

// write() may take fewer bytes than asked, so the loop resumes at `done`. A result of 0 counts as
// failure, which keeps the loop from spinning.
bool WriteAll(int fd, const uint8_t* bytes, int32_t size) {
    int32_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, static_cast<size_t>(size - done));
        if (n <= 0) return false;
        done += static_cast<int32_t>(n);
    }
    return true;
}

}  // namespace

std::string PreferencesFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and HOME is used; without HOME the folder lies under
    // the current directory.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/vantello";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.config/vantello";
}

int32_t StorePreferenceRecord(uint32_t type, int32_t listNumber, const uint8_t* record, int32_t size) {
    if (record == nullptr || size < 0) return 1;
    std::error_code error;
    // The error is not checked here, because a folder that couldn't be made shows up when open()
    // fails.
    std::filesystem::create_directories(PreferencesFolder(), error);
    const std::string path = RecordPath(type, listNumber);
    // Kept in the same folder as the record, so the rename stays within one file system and swaps
    // the file in one step.
    const std::string temporary = path + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = WriteAll(fd, record, size) && fsync(fd) == 0;
    // Closed in its own statement so the descriptor is released even when writing failed.
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return 1;
    }
    return 0;
}

int32_t FetchPreferenceRecord(uint32_t type, int32_t listNumber, uint8_t* record, int32_t size) {
    if (record == nullptr || size < 0) return 1;
    FILE* f = std::fopen(RecordPath(type, listNumber).c_str(), "rb");
    if (f == nullptr) return 1;
    // The spare byte exposes a record that is too long: with size 16 and a 20-byte file, fread
    // returns 17 and the fetch fails. `record` is written only after the length matches.
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != static_cast<size_t>(size)) return 1;
    std::copy(bytes.begin(), bytes.begin() + size, record);
    return 0;
}
