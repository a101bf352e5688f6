// Host clip items: the item table, the item list in the global record, file
// specs and drag references.
#include <sys/stat.h>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/file_errors.h"
#include "host/globals.h"
#include "host/items.h"
#include "host/memory.h"
#include "services/item_pictures.h"

namespace {

enum class ItemType : uint8_t { Title, Still };

// An item holds one retain on its file ref and owns its list entry; ReleaseItem gives both up when
// retains reaches 0.
struct Item {
    ItemType type = ItemType::Title;
    FileRef file = 0;
    int32_t retains = 0;
    int32_t changes = 0;
    uint8_t record[kItemRecordSize] = {};
    Handle listEntry = nullptr;
    std::unique_ptr<DecodedPicture> picture;   // loaded on first use
    // Remembers a failed decode so that GetItemPicture does not read the file again on each call;
    // FileWritten clears it.
    bool pictureFailed = false;
};

// The mutex guards every other field. Items sit in map nodes, which do not move when others are
// added or erased, so a pointer to one stays good until that item itself is erased.
struct ItemTable {
    std::recursive_mutex mutex;
    std::map<ItemId, Item> items;
    ItemId lastIssued = 0;
    std::map<int32_t, std::string> fileSpecs;
    std::map<int32_t, ItemId> dragRefs;
    int32_t lastSpec = 0;
    int32_t lastDragRef = 0;
};

ItemTable& Table() {
    static ItemTable* table = new ItemTable;   // outlives every static destructor
    return *table;
}

Item* Find(ItemTable& table, ItemId id) {
    auto it = table.items.find(id);
    return it == table.items.end() ? nullptr : &it->second;
}

// The search starts after the last id issued, so a released id is not handed out again at once.
// After 32767 it wraps to 1, skipping 0, which means that no id is free.
ItemId NextFreeId(const ItemTable& table) {
    ItemId candidate = table.lastIssued;
    for (int tries = 0; tries < INT16_MAX; ++tries) {
        candidate = static_cast<ItemId>(candidate >= INT16_MAX ? 1 : candidate + 1);
        if (table.items.count(candidate) == 0) return candidate;
    }
    return 0;
}

// What the file holds, from its first bytes; a missing or empty file is a
// title not yet saved.
bool ClassifyFile(const char* path, ItemType* type) {
    struct stat info {};
    if (stat(path, &info) == 0 && !S_ISREG(info.st_mode)) return false;
    uint8_t head[8] = {};
    size_t got = 0;
    if (FILE* f = std::fopen(path, "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    }
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t kTitleTag[4] = {'1', 'l', 't', 'T'};
    // Each test checks the byte count first, so the zero-filled rest of head is never compared for
    // a short file. A file of one or two bytes matches nothing and is refused.
    if (got == 0) {
        *type = ItemType::Title;
    } else if (got >= 4 && std::memcmp(head, kTitleTag, 4) == 0) {
        *type = ItemType::Title;
    } else if (got == 8 && std::memcmp(head, kPngSignature, 8) == 0) {
        *type = ItemType::Still;
    } else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        *type = ItemType::Still;
    } else {
        return false;
    }
    return true;
}

Handle FirstListEntry() { return GlobalsHandleAt(GetHostGlobals(), kGlobalsItemListOffset); }

void SetFirstListEntry(Handle entry) {
    std::memcpy(GetHostGlobals() + kGlobalsItemListOffset, &entry, sizeof entry);
}

Handle NextOf(Handle entry) { return GlobalsHandleAt(*entry, kItemListNextOffset); }

void SetNextOf(Handle entry, Handle next) { std::memcpy(*entry + kItemListNextOffset, &next, sizeof next); }

// New entries go to the front, so the list runs from newest to oldest. The old head is linked in
// before the head is replaced, which keeps the rest of the list reachable. Without memory the list
// stays as it was.
Handle AddListEntry(ItemId id, FileRef file) {
    Handle entry = NewClearBlock(kItemListEntrySize);
    if (entry == nullptr) return nullptr;
    std::memcpy(*entry + kItemListIdOffset, &id, sizeof id);
    std::memcpy(*entry + kItemListFileOffset, &file, sizeof file);
    SetNextOf(entry, FirstListEntry());
    SetFirstListEntry(entry);
    return entry;
}

// The entry is unlinked before it is disposed of, because its next handle is read from the block
// itself.
void RemoveListEntry(Handle entry) {
    if (FirstListEntry() == entry) {
        SetFirstListEntry(NextOf(entry));
    } else {
        for (Handle at = FirstListEntry(); at != nullptr; at = NextOf(at)) {
            if (NextOf(at) == entry) {
                SetNextOf(at, NextOf(entry));
                break;
            }
        }
    }
    DisposeBlock(entry);
}

// With a still length of 150 and a frame rate of 30 this gives 149 * 600 / 30 = 2980. Both inputs
// are 16-bit values, so the product fits in int32_t, and the rate check prevents a division by
// zero.
int32_t StillDuration() {
    const uint8_t* globals = GetHostGlobals();
    const int32_t still = GlobalsShortAt(globals, kGlobalsStillLengthOffset);
    const int32_t rate = GlobalsShortAt(globals, kGlobalsFrameRateOffset);
    if (rate <= 0 || still <= 1) return 0;
    return (still - 1) * 600 / rate;
}

}  // namespace

// Each call takes a new number, even for a path seen before. Numbers start at 1, which leaves 0
// for a null path.
int32_t MakeFileSpec(const char* path) {
    if (path == nullptr) return 0;
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    table.fileSpecs[++table.lastSpec] = path;
    return table.lastSpec;
}

// The spec stays in the table, so it can be resolved more than once. The last three arguments are
// ignored.
FileRef ResolveFileSpec(int32_t spec, int32_t, int32_t, uint32_t) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto it = table.fileSpecs.find(spec);
    return it == table.fileSpecs.end() ? FileRef{0} : NewFileRef(it->second.c_str());
}

// The name is emptied first, so every error return leaves it empty. When given, it must have room
// for kItemNameSize bytes; a longer file name is cut to fit.
int16_t CheckFile(FileRef ref, char* name, int32_t) {
    if (name != nullptr) name[0] = '\0';
    const char* path = GetFileRefPath(ref);
    if (path == nullptr) return kBadRefError;
    struct stat info {};
    if (stat(path, &info) != 0) return FileErrorOfErrno(errno);   // not found, a loop of links, ...
    // A FIFO or device is no clip (and opening a FIFO would wait for a writer).
    if (!S_ISREG(info.st_mode)) return kNotAFileError;
    if (FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
    } else {
        return kPermissionError;
    }
    if (name != nullptr) {
        const char* slash = std::strrchr(path, '/');
        std::snprintf(name, kItemNameSize, "%s", slash ? slash + 1 : path);
    }
    return 0;
}

namespace {

// A new item of the type, retained once, retaining the file reference.
ItemId AddItem(FileRef ref, ItemType type, const uint8_t* clipRecord) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    const ItemId id = NextFreeId(table);
    if (id == 0) return 0;
    // The list entry is made before the table changes, so a failure here leaves the items, the
    // last id and the file's retain count untouched.
    Handle entry = AddListEntry(id, ref);
    if (entry == nullptr) return 0;
    table.lastIssued = id;
    Item& item = table.items[id];
    item.type = type;
    item.file = ref;
    item.retains = 1;
    item.listEntry = entry;
    if (clipRecord != nullptr) std::memcpy(item.record, clipRecord, kClipRecordSize);
    // The id is written after the clip record is copied, so the copy cannot overwrite it. Without
    // a clip record the other bytes stay zero.
    std::memcpy(item.record + kItemRecordIdOffset, &id, sizeof id);
    std::memcpy(item.record + kItemRecordNumberOffset, &id, sizeof id);
    RetainFileRef(ref);
    return id;
}

}  // namespace

ItemId NewItemForFile(FileRef ref, const uint8_t* clipRecord) {
    const char* path = GetFileRefPath(ref);
    ItemType type;
    if (path == nullptr || !ClassifyFile(path, &type)) return 0;
    return AddItem(ref, type, clipRecord);
}

// Unlike NewItemForFile, this does not look at the contents: even a PNG file becomes a title. A
// path where nothing exists yet is accepted too.
ItemId NewTitleItemForFile(FileRef ref, const uint8_t* clipRecord) {
    const char* path = GetFileRefPath(ref);
    struct stat info {};
    if (path == nullptr || (::stat(path, &info) == 0 && !S_ISREG(info.st_mode))) return 0;
    return AddItem(ref, ItemType::Title, clipRecord);
}

void RetainItem(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    if (Item* item = Find(table, id)) ++item->retains;
}

void ReleaseItem(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    Item* item = Find(table, id);
    if (item == nullptr || --item->retains > 0) return;
    RemoveListEntry(item->listEntry);
    // The ref is copied out first because erasing the item destroys the field it is read from.
    const FileRef file = item->file;
    table.items.erase(id);
    ReleaseFileRef(file);
}

bool ItemExists(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    return Find(table, id) != nullptr;
}

// The ref is not retained for the caller; it is the item's own.
FileRef GetItemFile(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    const Item* item = Find(table, id);
    return item ? item->file : FileRef{0};
}

void GetItemName(ItemId id, char* name) {
    name[0] = '\0';
    const FileRef file = GetItemFile(id);
    if (file == 0) return;
    const char* path = GetFileRefPath(file);
    if (path == nullptr) return;
    const char* slash = std::strrchr(path, '/');
    std::snprintf(name, kItemNameSize, "%s", slash ? slash + 1 : path);
}

// An unknown item gives -1. A still's length is worked out from the globals on each call, so it
// follows changes to them, while a title's length comes from its record, with the bits outside
// kClipDurationMask dropped.
int32_t GetItemTime(ItemId id, int16_t which) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    const Item* item = Find(table, id);
    if (item == nullptr) return -1;
    if (which == kItemTimeIn) return 0;
    if (item->type == ItemType::Still) return StillDuration();
    int32_t length;
    std::memcpy(&length, item->record + kClipRecordLengthOffset, sizeof length);
    return length & kClipDurationMask;
}

int32_t GetItemKind(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    const Item* item = Find(table, id);
    if (item == nullptr) return 0;
    return kItemHasPicture | (item->type == ItemType::Title ? kItemIsTitle : kItemIsStill);
}

// The pointer leads into the table itself, so writes change the item, and it is good only until
// the item's last release.
uint8_t* GetItemRecord(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    Item* item = Find(table, id);
    return item ? item->record : nullptr;
}

// Only the id is stored and the item is not retained, so a drag reference can outlast its item.
int32_t MakeDragRef(ItemId item) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    table.dragRefs[++table.lastDragRef] = item;
    return table.lastDragRef;
}

ItemId ItemFromDragRef(int32_t dragRef) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto it = table.dragRefs.find(dragRef);
    return it == table.dragRefs.end() ? ItemId{-1} : it->second;
}

// Several items may share one ref, so the whole table is searched. Dropping the picture makes the
// next GetItemPicture decode the file anew, and ends the life of pixel pointers given out earlier.
void FileWritten(FileRef ref) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    for (auto& [id, item] : table.items) {
        if (item.file != ref) continue;
        ++item.changes;
        item.picture.reset();
        item.pictureFailed = false;
    }
}

int32_t GetItemChangeCount(ItemId id) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    const Item* item = Find(table, id);
    return item ? item->changes : 0;
}

int32_t QueryFileCommand(FileRef ref) {
    const char* path = GetFileRefPath(ref);
    struct stat info {};
    return path != nullptr && stat(path, &info) == 0 ? 1 : 0;
}

// The first call decodes the file while holding the lock, and later calls reuse the result. The
// pixels still belong to the item: they last until FileWritten for its file or the item's last
// release. On false, out is not touched.
bool GetItemPicture(ItemId id, ItemPicture* out) {
    ItemTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    Item* item = Find(table, id);
    if (item == nullptr || item->type != ItemType::Still) return false;
    if (!item->picture && !item->pictureFailed) {
        item->picture = DecodePictureFile(GetFileRefPath(item->file));
        item->pictureFailed = !item->picture;
    }
    if (!item->picture) return false;
    out->width = item->picture->width;
    out->height = item->picture->height;
    out->pixels = item->picture->pixels.data();
    return true;
}
