// The process-wide state of the renderers' shortcuts.
#include "render/render_shortcuts.h"

#include <atomic>

namespace render {
namespace {

std::atomic<RenderShortcuts> gShortcuts{RenderShortcuts::Taken};

}  // namespace

void SetRenderShortcuts(RenderShortcuts shortcuts) { gShortcuts.store(shortcuts, std::memory_order_relaxed); }

RenderShortcuts CurrentRenderShortcuts() { return gShortcuts.load(std::memory_order_relaxed); }

}  // namespace render
