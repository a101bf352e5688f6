// The object walk over a title in memory: renderer per type, and no record
// handed out that would reach past the block, whatever the header says.
#include <gtest/gtest.h>

#include <functional>

#include "document/title_format.h"
#include "render/object_walk.h"
#include "title_test_support.h"

namespace {

// Runs RenderTitleObjects over altered copies of one sample title and compares the types it hands
// out with an expected list. The renderers in kSeers draw nothing: through See they append to the
// one vector that Seen() keeps, so it has to be emptied before each walk.
std::vector<int16_t>& Seen() {
    static std::vector<int16_t> seen;
    return seen;
}

void See(const RenderContext& c) { Seen().push_back(title::ReadShort(c.object)); }

// The fourth renderer has another signature, with an extra short and a result, so a lambda wraps
// See and returns 0.
const ObjectRenderers kSeers{See, See, See, [](const RenderContext& c, int16_t) -> int16_t {
                                 See(c);
                                 return 0;
                             }};

struct WalkCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    // Expected types in walk order. The long at 122 belongs to the record at 120: a bad value
    // there ends the walk after type 4, whereas an undrawn type is only skipped and the walk goes
    // on to 11 and 1.
    std::vector<int16_t> types;
};

// The sample title holds types 4, 9, 3, 11 and 1 at 40, 120, 200, 280, 372.
const WalkCase kCases[] = {
    {"as made", [](auto&) {}, {4, 9, 3, 11, 1}},
    {"count above the records", [](auto& b) { title_test::PutShort(b, 8, 9); }, {4, 9, 3, 11, 1}},
    {"count below the records", [](auto& b) { title_test::PutShort(b, 8, 2); }, {4, 9}},
    {"negative count", [](auto& b) { title_test::PutShort(b, 8, -4); }, {}},
    {"second record past the end", [](auto& b) { title_test::PutLong(b, 122, 100000); }, {4}},
    {"second record too short", [](auto& b) { title_test::PutLong(b, 122, 12); }, {4}},
    // The last record may end exactly at the block's end, not one byte or a long past it.
    {"last record exactly the bytes left", [](auto& b) { b.resize(b.size() + 8); title_test::PutLong(b, 374, static_cast<int32_t>(b.size() - 372)); }, {4, 9, 3, 11, 1}},
    {"last record one byte past the end", [](auto& b) { title_test::PutLong(b, 374, static_cast<int32_t>(b.size() - 372 + 1)); }, {4, 9, 3, 11}},
    {"last record a long past the end", [](auto& b) { title_test::PutLong(b, 374, static_cast<int32_t>(b.size() - 372 + 4)); }, {4, 9, 3, 11}},
    {"middle record one byte past a shortened block", [](auto& b) { b.resize(280 + 80); title_test::PutLong(b, 282, 81); }, {4, 9, 3}},
    {"types not drawn", [](auto& b) { title_test::PutShort(b, 40, 2); title_test::PutShort(b, 120, 0); title_test::PutShort(b, 200, 12); }, {11, 1}},
};

TEST(RenderTitleObjects, HandsOutOnlyRecordsInsideTheBlock) {
    for (const WalkCase& c : kCases) {
        std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
        c.change(bytes);
        Seen().clear();
        RenderContext context{};
        RenderTitleObjects(bytes.data(), static_cast<int32_t>(bytes.size()), context, kSeers);
        EXPECT_EQ(Seen(), c.types) << c.name;
    }
}

}  // namespace
