// Finding the text objects' faces that are not installed, and the warning.
#include "window/missing_fonts.h"

#include <cstring>

#include "document/title_format.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/user.h"
#include "text/missing_font_list.h"
#include "window/window_constants.h"

namespace title {
namespace {

int FoundFamily(const LOGFONT*, const TEXTMETRIC*, int, LPARAM data) {
    *static_cast<int*>(LParamToPointer(data)) = 1;
    return 0;   // one is enough
}

bool FamilyInstalled(HDC screen, const char* face) {
    int found = 0;
    const LPARAM token = PointerToLParam(&found);
    EnumFontFamilies(screen, face, FoundFamily, token);
    ReleaseLParamPointer(token);
    return found != 0;
}

}  // namespace

std::string MissingFontsText(Handle title) {
    if (title == nullptr || GetBlockSize(title) < kHeaderSize) return {};
    char separator[256] = {};
    char overflow[256] = {};
    GetIndexedString(separator, kStringList, kMissingSeparatorString);
    GetIndexedString(overflow, kStringList, kMissingOverflowString);
    text::MissingFontList list;
    const HDC screen = GetDC(0);
    const uint8_t* bytes = *title;
    const int32_t size = GetBlockSize(title);
    const int16_t count = ReadShort(bytes + kHdrObjectCount);
    int32_t offset = kHeaderSize;
    for (int16_t i = 0; i < count && size - offset >= kCommonSize; ++i) {
        const uint8_t* object = bytes + offset;
        const int32_t length = ReadLong(object + kObjLength);
        if (length < kCommonSize || length > size - offset) break;
        const int16_t type = ReadShort(object + kObjType);
        if ((type == kTypeText || type == kTypeAnimatedText) && length >= kTextFontName + kTextFontNameSize) {
            char face[kTextFontNameSize + 1] = {};
            std::memcpy(face, object + kTextFontName, kTextFontNameSize);
            if (!FamilyInstalled(screen, face)) text::AddMissingFace(&list, face, separator, overflow);
        }
        offset += length;
    }
    ReleaseDC(0, screen);
    return list.anyMissing ? std::string(list.text) : std::string();
}

void CheckMissingFonts(HWND window, Handle title) {
    const std::string missing = MissingFontsText(title);
    if (missing.empty()) return;
    Handle text = GetTextResource(kMissingFontsText, 0, {missing.c_str()});
    if (text == nullptr) return;
    const std::string message(reinterpret_cast<const char*>(*text), static_cast<size_t>(GetBlockSize(text)));
    DisposeBlock(text);
    MessageBox(window, message.c_str(), "", MB_ICONEXCLAMATION);
}

}  // namespace title
