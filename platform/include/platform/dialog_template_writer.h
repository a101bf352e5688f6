// DIALOG template bytes built in memory, laid out as the resource compiler
// lays out DIALOG resources, for DialogBoxIndirectParam and
// CreateDialogIndirectParam: dialogs a program makes without a resource.
#pragma once

#include <vector>

#include "platform/types.h"

// Class codes of the predefined item classes.
constexpr BYTE kDialogButtonCode = 0x80;
constexpr BYTE kDialogEditCode = 0x81;
constexpr BYTE kDialogStaticCode = 0x82;

class DialogTemplateWriter {
public:
    // The dialog, in dialog units; DS_SETFONT is added, with the font given.
    DialogTemplateWriter(DWORD style, int x, int y, int cx, int cy, const char* caption, int pointSize = 8,
                         const char* face = "MS Sans Serif");
    // An item of a predefined class (one of the codes above), or of a class
    // named by the program; WS_CHILD | WS_VISIBLE are added to its style.
    DialogTemplateWriter& Item(BYTE classCode, WORD id, DWORD style, int x, int y, int cx, int cy, const char* text);
    DialogTemplateWriter& Item(const char* className, WORD id, DWORD style, int x, int y, int cx, int cy,
                               const char* text = "");
    const std::vector<BYTE>& Bytes() const { return bytes_; }
    DWORD Size() const { return static_cast<DWORD>(bytes_.size()); }

private:
    void ItemHead(WORD id, DWORD style, int x, int y, int cx, int cy);
    void ItemTail(const char* text);
    void Word(WORD value);
    void Long(DWORD value);
    void Text(const char* text);
    std::vector<BYTE> bytes_;
};
