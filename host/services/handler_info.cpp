// Handler registrations: which open resource file's HDLR 1000 names a
// handler code, and the texts of that file's registration resources.
#include "host/handler_info.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "host/resource_files.h"
#include "platform/kernel.h"

namespace {

constexpr size_t kCodeLength = 4;
constexpr char kCodeListEnd = '*';
constexpr size_t kVersionWordSize = 2;

// Handed-out records live as long as the host, so a pointer never dangles;
// one record per (file, code) keeps the table as small as the plug-ins.
struct HandlerTable {
    std::mutex mutex;
    std::deque<HandlerInfo> records;
};

HandlerTable& TheTable() {
    static HandlerTable* table = new HandlerTable;   // outlives every static destructor
    return *table;
}

const HandlerInfo* RecordFor(int16_t resFile, uint32_t handlerCode) {
    HandlerTable& table = TheTable();
    std::lock_guard lock(table.mutex);
    for (const HandlerInfo& record : table.records)
        if (record.resFile == resFile && record.handlerCode == handlerCode) return &record;
    table.records.push_back(HandlerInfo{handlerCode, resFile});
    return &table.records.back();
}

// The bytes of resource (type, 1000) in one file only; no chain search, as a
// registration belongs to the module that carries it.
const uint8_t* RegistrationBytes(int16_t resFile, const char* type, size_t* size) {
    *size = 0;
    const HINSTANCE module = GetResFileModule(resFile);
    if (module == 0) return nullptr;
    const HRSRC found = FindResource(module, MAKEINTRESOURCE(kHandlerRegistrationId), type);
    if (found == 0) return nullptr;
    const void* bytes = LockResource(LoadResource(module, found));
    if (bytes == nullptr) return nullptr;
    *size = SizeofResource(module, found);
    return static_cast<const uint8_t*>(bytes);
}

// The registration text after the version word; null when it has no
// terminating zero inside the resource.
const char* RegistrationText(int16_t resFile, const char* type, size_t* length) {
    size_t size = 0;
    const uint8_t* bytes = RegistrationBytes(resFile, type, &size);
    if (bytes == nullptr || size <= kVersionWordSize) return nullptr;
    const uint8_t* text = bytes + kVersionWordSize;
    const void* zero = std::memchr(text, 0, size - kVersionWordSize);
    if (zero == nullptr) return nullptr;
    *length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - text);
    return reinterpret_cast<const char*>(text);
}

bool CodeMatches(const char* text, uint32_t handlerCode) {
    for (size_t i = 0; i < kCodeLength; ++i) {
        const auto expected = static_cast<char>((handlerCode >> (8 * (kCodeLength - 1 - i))) & 0xFF);
        if (text[i] != expected) return false;
    }
    return true;
}

// HDLR's text is the handler codes one after another, ended by '*'.
bool NamesHandler(int16_t resFile, uint32_t handlerCode) {
    size_t length = 0;
    const char* text = RegistrationText(resFile, "HDLR", &length);
    if (text == nullptr) return false;
    for (size_t at = 0; at + kCodeLength <= length && text[at] != kCodeListEnd; at += kCodeLength)
        if (CodeMatches(text + at, handlerCode)) return true;
    return false;
}

}  // namespace

const HandlerInfo* FindHandlerInfo(uint32_t handlerCode) {
    for (const int16_t resFile : ListResFiles())
        if (NamesHandler(resFile, handlerCode)) return RecordFor(resFile, handlerCode);
    return nullptr;
}

Handle GetHandlerText(const HandlerInfo* info, const char* type) {
    if (info == nullptr || type == nullptr) return nullptr;
    size_t length = 0;
    const char* text = RegistrationText(info->resFile, type, &length);
    if (text == nullptr) return nullptr;
    const auto size = static_cast<int32_t>(length + 1);
    Handle block = NewBlock(size);
    if (block != nullptr) CopyBytes(text, *block, size);
    return block;
}
