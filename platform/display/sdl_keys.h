// Private to the SDL display: SDL key codes as Windows virtual keys, and
// SDL's UTF-8 text as Windows-1252 characters.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace display {

// 0 for keys that have no virtual key here.
int VirtualKeyFromSdl(SDL_Keycode key);
// Whether SDL delivers the key's character as text input (printable keys
// without Ctrl or Alt), so the key down must not make one as well.
bool SdlKeyMakesText(SDL_Keycode key, Uint16 modifiers);
// The Windows-1252 codes of the characters that have one.
std::vector<uint8_t> Windows1252FromUtf8(const std::string& text);

}  // namespace display
