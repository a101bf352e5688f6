// The module exports the document entry points by name, as the host finds them.
#include <gtest/gtest.h>

#include "platform/kernel.h"

namespace {

TEST(ModuleExports, DocumentEntryPointsAreFoundByName) {
    const HINSTANCE module = LoadLibrary(VT_MODULE_PATH);
    ASSERT_GE(module, 32) << VT_MODULE_PATH;
    for (const char* name : {"XNEW", "XMESSAGE", "XDISPOSE", "WEP", "XGETVIDEO"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    using Wep = int16_t (*)(int16_t);
    const auto wep = reinterpret_cast<Wep>(GetProcAddress(module, "WEP"));
    ASSERT_NE(wep, nullptr);
    EXPECT_EQ(wep(0), 1);
    FreeLibrary(module);
}

}  // namespace
