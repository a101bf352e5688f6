// The scrap on the platform clipboard: "TEXT" as CF_TEXT, other types as
// registered formats holding a 32-bit length and then the bytes.
#include "host/scrap.h"

#include <cstring>

#include "host/globals.h"
#include "platform/clipboard.h"

namespace {

constexpr size_t kCodeLength = 4;
constexpr DWORD kLengthPrefixSize = 4;

UINT FormatOf(uint32_t type) {
    if (type == kScrapTextType) return CF_TEXT;
    char name[kCodeLength + 1];
    for (size_t i = 0; i < kCodeLength; ++i)
        name[i] = static_cast<char>((type >> (8 * (kCodeLength - 1 - i))) & 0xFF);
    name[kCodeLength] = '\0';
    return RegisterClipboardFormat(name);
}

// The clipboard for the length of one call: opened for the host's frame
// window, or, when it is open already, the caller's opening used as it is
// and left open.
class ScrapSession {
public:
    ScrapSession() : openedHere_(OpenClipboard(GetHostFrameWindow()) != FALSE) {}
    ~ScrapSession() {
        if (openedHere_) CloseClipboard();
    }
    ScrapSession(const ScrapSession&) = delete;
    ScrapSession& operator=(const ScrapSession&) = delete;

private:
    bool openedHere_;
};

// An item's bytes inside the clipboard's memory, read while it is locked.
class ScrapItem {
public:
    explicit ScrapItem(UINT format) : memory_(GetClipboardData(format)) {
        const auto* bytes = static_cast<const uint8_t*>(memory_ != 0 ? GlobalLock(memory_) : nullptr);
        if (bytes == nullptr) return;
        locked_ = true;
        const DWORD size = GlobalSize(memory_);
        if (format == CF_TEXT) {
            data_ = bytes;
            length_ = static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(bytes), size));
        } else if (size >= kLengthPrefixSize) {
            uint32_t stored = 0;
            for (DWORD i = 0; i < kLengthPrefixSize; ++i) stored |= static_cast<uint32_t>(bytes[i]) << (8 * i);
            data_ = bytes + kLengthPrefixSize;
            // A length past the memory is never trusted.
            length_ = static_cast<int32_t>(stored <= size - kLengthPrefixSize ? stored : size - kLengthPrefixSize);
        }
    }
    ~ScrapItem() {
        if (locked_) GlobalUnlock(memory_);
    }
    ScrapItem(const ScrapItem&) = delete;
    ScrapItem& operator=(const ScrapItem&) = delete;
    const uint8_t* Data() const { return data_; }
    int32_t Length() const { return length_; }

private:
    HANDLE memory_;
    bool locked_ = false;
    const uint8_t* data_ = nullptr;
    int32_t length_ = 0;
};

// The clipboard memory for an item; 0 when there is none to be had.
HGLOBAL NewItemMemory(UINT format, int32_t size, const void* bytes) {
    size_t length = static_cast<size_t>(size);
    DWORD total = 0;
    if (format == CF_TEXT) {
        if (length > 0) length = strnlen(static_cast<const char*>(bytes), length);
        total = static_cast<DWORD>(length + 1);
    } else {
        total = static_cast<DWORD>(length + kLengthPrefixSize);
    }
    const HGLOBAL memory = GlobalAlloc(GHND, total);
    auto* out = static_cast<uint8_t*>(memory != 0 ? GlobalLock(memory) : nullptr);
    if (out == nullptr) {
        if (memory != 0) GlobalFree(memory);
        return 0;
    }
    if (format != CF_TEXT) {
        for (DWORD i = 0; i < kLengthPrefixSize; ++i) out[i] = static_cast<uint8_t>(length >> (8 * i));
        out += kLengthPrefixSize;
    }
    if (length > 0) std::memcpy(out, bytes, length);
    if (format == CF_TEXT) out[length] = 0;
    GlobalUnlock(memory);
    return memory;
}

}  // namespace

int16_t ClearScrap() {
    ScrapSession session;
    return EmptyClipboard() ? 0 : kNoScrapError;
}

int16_t PutScrapData(int32_t size, uint32_t type, const void* bytes) {
    if (size < 0 || (size > 0 && bytes == nullptr)) return kScrapParamError;
    const UINT format = FormatOf(type);
    if (format == 0) return kNoScrapError;
    ScrapSession session;
    const HGLOBAL memory = NewItemMemory(format, size, bytes);
    if (memory == 0) return kMemFullError;
    if (SetClipboardData(format, memory) == 0) {
        GlobalFree(memory);
        return kNoScrapError;
    }
    return 0;
}

int32_t GetScrapData(Handle block, uint32_t type, int32_t* offset) {
    if (offset != nullptr) *offset = 0;
    const UINT format = FormatOf(type);
    if (format == 0) return 0;
    ScrapSession session;
    const ScrapItem item(format);
    if (item.Data() == nullptr) return 0;
    if (block == nullptr) return item.Length();
    if (const int16_t error = SetBlockSize(block, item.Length()); error != 0) return error;
    CopyBytes(item.Data(), *block, item.Length());
    return item.Length();
}
