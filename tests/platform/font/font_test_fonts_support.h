// LOGFONTs of the faces the text-call tests draw with.
#pragma once

#include <cstring>

#include "platform/font.h"

namespace vt::font::testing {

// Builds a zeroed LOGFONT, so unset fields stay 0 and a truncated face name stays terminated.
inline LOGFONT TestLogFont(const char* face, int emHeight, BYTE charset = ANSI_CHARSET,
                           int escapement = 0) {
    LOGFONT lf{};
    // Negative asks for the em height, not the cell height: 48 gives -48.
    lf.lfHeight = static_cast<int16_t>(-emHeight);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = charset;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfEscapement = lf.lfOrientation = static_cast<int16_t>(escapement);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

}  // namespace vt::font::testing
