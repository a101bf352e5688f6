// The key table KEYS 1000 and the help table XHLP 1000 as the host reads
// them: every entry in file order, and the commands they give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/host_notices.h"
#include "host/input.h"
#include "host/plugin_resources.h"
#include "host/resource_files.h"
#include "platform/menus.h"
#include "platform/user.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// Reads the plug-in's key, help and menu resources and compares them with tables written out here.
// ResourceWords joins byte pairs, low byte first, into 16-bit words; a missing resource gives an
// empty list, which fails the comparison, and an odd last byte is left out. The key and help
// tables are compared word for word, so order, leading word and closing zeros count as well as the
// entries. Other tests go through the code that uses the tables: key matching and the help
// message.
std::vector<uint16_t> ResourceWords(const char* type, int32_t id) {
    Handle resource = GetPluginResource(type, id);
    std::vector<uint16_t> words;
    if (resource == nullptr) return words;
    const int32_t size = GetBlockSize(resource);
    for (int32_t i = 0; i + 1 < size; i += 2)
        words.push_back(static_cast<uint16_t>((*resource)[i] | ((*resource)[i + 1] << 8)));
    ReleaseResource(resource);
    return words;
}

class CommandTables : public TitleWindowTest {};

// The fields stand in the order of the three words of an entry in the resource.
struct KeyEntry {
    uint16_t key, modifiers, command;
};
// Several rows may lead to one command: 0x62, 0x42 and 0x42 with modifiers 0x200 all give 1. The
// modifiers can also pick a different one, as 0x09 gives 3 alone and 4 with 0x200.
constexpr KeyEntry kKeys[] = {
    {0x62, 0, 1},       {0x42, 0, 1},       {0x42, 0x200, 1},   {0x6F, 0, 12},      {0x4F, 0, 12},
    {0x4F, 0x200, 12},  {0x72, 0, 13},      {0x52, 0, 13},      {0x52, 0x200, 13},  {0x73, 0, 11},
    {0x53, 0, 11},      {0x53, 0x200, 11},  {0x77, 0, 2},       {0x57, 0, 2},       {0x57, 0x200, 2},
    {0xC0, 0, 14},      {0x09, 0, 3},       {0x09, 0x200, 4},   {0x2E, 0, 5},       {0x08, 0, 5},
    {0x0D, 0, 6},       {0x25, 0x800, 7},   {0x27, 0x800, 8},   {0x25, 0xA00, 7},   {0x27, 0xA00, 8},
    {0x26, 0x800, 9},   {0x28, 0x800, 10},  {0x26, 0xA00, 9},   {0x28, 0xA00, 10},  {0x25, 0, 20},
    {0x27, 0, 21},      {0x26, 0, 22},      {0x28, 0, 23},      {0x25, 0x200, 20},  {0x27, 0x200, 21},
    {0x26, 0x200, 22},  {0x28, 0x200, 23},  {0xBC, 0x800, 24},  {0xBE, 0x800, 25},  {0xBC, 0xA00, 26},
    {0xBE, 0xA00, 27},
};

TEST_F(CommandTables, TheKeyTableHoldsItsFortyOneEntriesInOrder) {
    // The table is one zero word, 41 entries of three words and a closing entry of three zeros, 1
    // + 123 + 3 = 127 words in all.
    std::vector<uint16_t> expected = {0};
    for (const KeyEntry& entry : kKeys) expected.insert(expected.end(), {entry.key, entry.modifiers, entry.command});
    expected.insert(expected.end(), {0, 0, 0});
    EXPECT_EQ(ResourceWords("KEYS", 1000), expected);
}

TEST_F(CommandTables, TheKeyTableGivesEachKeysCommand) {
    Handle table = GetPluginResource("KEYS", 1000);
    ASSERT_NE(table, nullptr);
    struct Case {
        uint8_t key;
        uint16_t modifiers;
        int16_t command;
    };
    // Modifiers must match exactly: 0x42 gives 1 alone, but 0 with 0x800, for which it has no row.
    // A result of 0 means no command, as for 0x41, which is not in the table.
    const Case cases[] = {
        {0x42, 0, 1},  {0x42, 0x800, 0}, {0x57, 0x200, 2}, {0x2E, 0, 5},   {0x2E, 0x200, 0}, {0xBE, 0x800, 25},
        {0xBE, 0xA00, 27}, {0xBE, 0, 0}, {0x27, 0x200, 21}, {0x0D, 0, 6}, {0x41, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchKeyTable(*table, GetBlockSize(table), c.key, c.modifiers), c.command)
            << "key " << int(c.key) << " modifiers " << c.modifiers;
    // The matching reads straight from the resource's block, so the handle is released after the
    // last case.
    ReleaseResource(table);
}

TEST_F(CommandTables, TheHelpTableNamesATopicForEveryTitleMenuCommand) {
    // After a leading zero come pairs of command and topic. The ten pairs here have topics of
    // their own, while the runs below share one topic per run.
    std::vector<uint16_t> expected = {0, 920, 3404, 906, 3223, 909, 2424, 910, 2424, 912, 2429, 913, 2429,
                                      914, 2428, 915, 2428, 916, 2429, 918, 2423};
    for (uint16_t command : {930, 931, 932, 940, 941, 942, 943, 944}) expected.insert(expected.end(), {command, 2425});
    for (uint16_t command = 950; command <= 959; ++command) expected.insert(expected.end(), {command, 2425});
    for (uint16_t command : {961, 962, 963}) expected.insert(expected.end(), {command, 2426});
    for (uint16_t command : {971, 972}) expected.insert(expected.end(), {command, 2428});
    expected.insert(expected.end(), {0, 0});
    // Checks the list built above before it is compared: 10 + 8 + 10 + 3 + 2 = 33 pairs, with one
    // word in front and two zeros behind, make 69.
    ASSERT_EQ(expected.size(), 1u + 2 * 33 + 2);
    EXPECT_EQ(ResourceWords("XHLP", 1000), expected);
}

TEST_F(CommandTables, TheWindowMenuForTheHostIsNamedTitl) {
    const HWND window = OpenNew();
    ASSERT_NE(window, 0);
    // The menu is looked up by name in the module of the window's own resource file.
    const HMENU menu = LoadMenu(GetResFileModule(Record(window).resourceFile), "TITL");
    ASSERT_NE(menu, 0);
    struct Item {
        UINT command;   // 0: a separator
        const char* text;
    };
    const Item expected[] = {{579, "&Options..."}, {0, ""},         {61728, "&Restore"},       {61456, "&Move"},
                             {61440, "&Size"},     {61472, "Mi&nimize"}, {0, ""}, {61536, "&Close\tCtrl+F4"}};
    ASSERT_EQ(GetMenuItemCount(menu), 8);
    for (int i = 0; i < 8; ++i) {
        char text[64] = {};
        // Items are fetched by position because separators have no command to find them by. The
        // zeroed buffer leaves an empty text for them.
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(GetMenuItemID(menu, i), expected[i].command) << "item " << i;
        EXPECT_STREQ(text, expected[i].text) << "item " << i;
    }
    // The loaded menu belongs to no window, so nothing else would destroy it.
    DestroyMenu(menu);
}

TEST_F(CommandTables, TheHelpMessageHandsTheTableAndCommandToTheHost) {
    const HWND window = OpenNew();
    ASSERT_NE(window, 0);
    // Empties the list of requests, so that the one read below can come from this message alone.
    TakeCommandHelpRequests();
    EXPECT_EQ(SendMessage(window, Record(window).helpMessage, 912, 0), 1);
    EXPECT_EQ(TakeCommandHelpRequests(), std::vector<int32_t>{912});
}

}  // namespace
}  // namespace window_test
