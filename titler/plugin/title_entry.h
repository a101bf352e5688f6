// The document entry points: XNEW opens a title in a new Title window,
// XMESSAGE passes the host's requests to it, XDISPOSE closes it, WEP ends
// the library.
#pragma once

#include <cstdint>

#include "host/plugin_messages.h"
#include "plugin/export.h"
#include "platform/types.h"

// XNEW's results.
constexpr uint8_t kNewOpened = 0;
constexpr uint8_t kNewNoWindow = 1;
constexpr uint8_t kNewNoTitle = 2;

VT_EXPORT uint8_t XNEW(int32_t fileSpec, int16_t item, int32_t ignored, HWND* windowOut);
VT_EXPORT int32_t XDISPOSE(HWND window);
VT_EXPORT int16_t XMESSAGE(HWND window, PluginMessage* message);
VT_EXPORT int16_t WEP(int16_t exitCode);

namespace title {

enum class StorePrefs : uint8_t { kNo, kYes };
// Closes the window and frees everything it owns, storing the window's
// settings as the next title's preferences when asked.
void CloseTitleWindow(HWND window, StorePrefs store);

// Waits for the host's drawing to finish: the first non-zero value of
// `done`, or 0 once `limitMs` have passed on `clock`.
int32_t WaitForDrawing(int32_t (*done)(), uint32_t (*clock)(), uint32_t limitMs);

}  // namespace title
