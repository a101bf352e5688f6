// DIALOG template bytes built in memory (see dialog_template_writer.h).
#include "platform/dialog_template_writer.h"

#include <cstring>

#include "platform/dialogs.h"
#include "platform/user.h"

namespace {
// Appends a dialog template to a byte vector, low byte first. The constructor writes the whole
// header with an item count of zero, and each Item call then adds one record: the head, the class
// as a code byte or a string, and the tail. ItemTail raises the count in place, so no closing call
// is needed.
constexpr size_t kItemCountOffset = 4;   // after the style long
}  // namespace

DialogTemplateWriter::DialogTemplateWriter(DWORD style, int x, int y, int cx, int cy, const char* caption,
                                           int pointSize, const char* face) {
    // The font fields are written below in every case, so DS_SETFONT has to be set whatever the
    // caller passed, or a reader would take them for the first item.
    Long(style | DS_SETFONT);
    bytes_.push_back(0);   // the item count, counted as items are added
    for (int v : {x, y, cx, cy}) Word(static_cast<WORD>(v));
    Text("");   // no menu
    Text("");   // the standard dialog class
    Text(caption);
    Word(static_cast<WORD>(pointSize));
    Text(face);
}

DialogTemplateWriter& DialogTemplateWriter::Item(BYTE classCode, WORD id, DWORD style, int x, int y, int cx, int cy,
                                                 const char* text) {
    ItemHead(id, style, x, y, cx, cy);
    bytes_.push_back(classCode);
    ItemTail(text);
    return *this;
}

DialogTemplateWriter& DialogTemplateWriter::Item(const char* className, WORD id, DWORD style, int x, int y, int cx,
                                                 int cy, const char* text) {
    ItemHead(id, style, x, y, cx, cy);
    Text(className);
    ItemTail(text);
    return *this;
}

void DialogTemplateWriter::ItemHead(WORD id, DWORD style, int x, int y, int cx, int cy) {
    for (int v : {x, y, cx, cy}) Word(static_cast<WORD>(v));
    Word(id);
    Long(style | WS_CHILD | WS_VISIBLE);
}

void DialogTemplateWriter::ItemTail(const char* text) {
    Text(text);
    bytes_.push_back(0);   // no creation bytes
    ++bytes_[kItemCountOffset];
}

void DialogTemplateWriter::Word(WORD value) {
    bytes_.push_back(static_cast<BYTE>(value & 0xFF));
    bytes_.push_back(static_cast<BYTE>(value >> 8));
}

void DialogTemplateWriter::Long(DWORD value) {
    Word(static_cast<WORD>(value & 0xFFFF));
    Word(static_cast<WORD>(value >> 16));
}

// The + 1 copies the terminating zero too, so an empty string still takes one byte.
void DialogTemplateWriter::Text(const char* text) { bytes_.insert(bytes_.end(), text, text + std::strlen(text) + 1); }
