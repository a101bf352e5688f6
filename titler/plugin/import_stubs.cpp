// The import entry points a title answers with fixed results.
#include "plugin/import_exports.h"

namespace {
constexpr int16_t kStubDone = 0;
constexpr int16_t kNoAudio = 1;
}  // namespace

VT_EXPORT int16_t XOPEN(int16_t) { return kStubDone; }
VT_EXPORT int16_t XCLOSE(int16_t) { return kStubDone; }
VT_EXPORT int16_t XQUIET(int16_t) { return kStubDone; }
VT_EXPORT int16_t XGETFILEPREF(int16_t, int32_t) { return kStubDone; }
VT_EXPORT int16_t XSETFILEPREF(int16_t, int32_t) { return kStubDone; }
VT_EXPORT int16_t XGETAUDIO(int16_t, int32_t, int32_t) { return kNoAudio; }
