// A fake plug-in for the host tests: it uses the host only through its
// services, as the real plug-in does. A pen panel (layout template 100 with
// a slider and a numeric field kept in step, a host icon, and a colour
// swatch chosen with the host's colour picker) and a "Font Size" dialog
// (dialog 201 with the dialog-unit template 105).
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace fakeplugin {

constexpr int16_t kPanelTemplate = 100;
constexpr int16_t kSliderItem = 2;
constexpr int16_t kNumberItem = 3;
constexpr int16_t kSizeDialog = 201;
constexpr int16_t kSizeTemplate = 105;
constexpr int16_t kSizeField = 100;
constexpr int16_t kSampleItem = 101;
constexpr int16_t kBoldBox = 103;
constexpr int16_t kSizeHelp = 1201;
constexpr int16_t kMinSize = 4;
constexpr int16_t kMaxSize = 400;

// Compiles fake_plugin.vrc into `folder` and opens it (it becomes current);
// -1 on failure.
int16_t OpenResources(const std::string& folder);

// ---- The pen panel ----
// Under the items: the host's pen wedge icon, and a colour swatch that a
// press opens the host's colour picker on.
constexpr int16_t kPenIcon = 86;
constexpr POINT kPenIconAt{8, 88};
constexpr RECT kColourSwatch{120, 84, 150, 104};
constexpr COLORREF kStartColour = 0x00336699;
constexpr int kColourStopSize = 8;
// A top-level window at (x, y) holding the panel's items; 0 when the
// template could not be built. The slider runs from 1 to 16.
HWND CreatePenPanel(int16_t resFile, int x, int y, int16_t penWidth);
int16_t PanelPenWidth(HWND panel);
// Times the slider reported its release.
int PanelReleases(HWND panel);
COLORREF PanelColour(HWND panel);

// The thumb as the real palette draws it: white frames, then a black one
// around a grey knob.
void DrawPenThumb(HWND thumb, HDC dc);

// ---- The font size dialog ----
struct SizeDialogResult {
    int ended = 0;      // what RunModalDialog returned
    int16_t size = 0;   // the record's size afterwards
    int16_t bold = 0;
    int samplesDrawn = 0;   // sample redraws at sizes from 4 to 400
    int16_t lastSample = 0;
};
// Called once the dialog is set up (at the end of WM_INITDIALOG), so a test
// can queue the user's answer where the dialog stands.
using DialogShown = void (*)(HWND dialog);
SizeDialogResult RunSizeDialog(HWND owner, int16_t resFile, int16_t size, int16_t bold, DialogShown shown = nullptr);

}  // namespace fakeplugin
