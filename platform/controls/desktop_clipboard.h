// Private to the controls part: the desktop's clipboard as the clipboard
// sees it (UTF-8 text), SDL's while the SDL display is open. Tests put a
// stand-in of their own in its place.
#pragma once

#include <string>

namespace controls {

class DesktopClipboard {
public:
    virtual ~DesktopClipboard() = default;
    virtual bool Available() const = 0;
    virtual bool HasText() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& utf8) = 0;
};

// The desktop clipboard in use; null restores SDL's.
DesktopClipboard& CurrentDesktopClipboard();
void ReplaceDesktopClipboard(DesktopClipboard* replacement);

}  // namespace controls
