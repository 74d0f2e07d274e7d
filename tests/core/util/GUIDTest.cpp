/*
 * Checks generated identifiers for their 36-character layout and for uniqueness, over a run of 200
 * and when the random source is rewound.
 */
#include "core/util/GUID.h"

#include <gtest/gtest.h>

#include <set>

#include "support/CoreFixture.h"

namespace qx {
namespace {

class GUIDTest : public test::CoreFixture {};

TEST_F(GUIDTest, ThirtySixUpperCaseHexDigitsInFiveGroups) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = GUID::create();
        // A wrong length ends the test here, since the fixed dash positions below would mean
        // nothing for it.
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t pos = 0; pos < id.size(); ++pos) {
            const bool dash = pos == 8 || pos == 13 || pos == 18 || pos == 23;  // 9, 14, 19 and 24 from 1
            const char c = id[pos];
            if (dash)
                EXPECT_EQ(c, '-') << id;
            else
                EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << id;
        }
        seen.insert(id);
    }
    // The set drops duplicates, so 200 entries mean that no identifier came twice.
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(GUIDTest, SameMillisecondAndSameRandomNumberStillDiffer) {
    // Time stands still and the random source repeats itself: only the counter tells them apart.
    std::string a, b;
    {
        RandomScope same(7);
        a = GUID::create();
    }
    {
        // Opened only after the first scope has closed, so this call starts from the seed again.
        RandomScope same(7);
        b = GUID::create();
    }
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace qx
