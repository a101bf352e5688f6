// The Title window's caption, from the TEXT template 19000 with the item's
// name and number.
#include "window/title_caption.h"

#include <string>

#include "document/title_format.h"
#include "host/dispatch.h"
#include "host/items.h"
#include "host/strings.h"
#include "platform/user.h"
#include "window/text_resource.h"
#include "window/window_constants.h"

namespace title {

// Builds a window's caption from an item's name and number and passes it to the host. RenewCaption
// sets the window text first, because AnnounceCaption reads the caption back from the window, at
// most 255 characters of it.
void AnnounceCaption(HWND window, int32_t command) {
    char caption[256] = {};
    GetWindowText(window, caption, sizeof caption);
    HostDispatch(kHostSelector, command, {HostPointerArg(caption)});
}

void RenewCaption(HWND window, int16_t item) {
    char name[kItemNameSize] = {};
    GetItemName(item, name);
    const uint8_t* itemRecord = GetItemRecord(item);
    // An item without a record is shown with number 0.
    const int32_t number = itemRecord != nullptr ? ReadShort(itemRecord + kItemRecordNumberOffset) : 0;
    const std::optional<std::string> caption = TextResourceString(kTitleChangedCode, {name, number});
    // Without a text the old caption stays and nothing is announced.
    if (!caption) return;
    SetWindowText(window, caption->c_str());
    AnnounceCaption(window, kAnnounceCaption);
}

}  // namespace title
