/*
 * Checks that a playlist record goes through UserPlaylistInfo and back: the level field is read as
 * whole xp, written under the same key, and a record made from an owned Genre writes the same
 * shape.
 */
#include <gtest/gtest.h>

#include "quiz/Genre.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {
namespace {

TEST(UserPlaylistInfoTest, ARecordReadsTheLevelAsXpAndWritesItBack) {
    // The level 2100.9 loses its fraction when read, so 2100 is also what goes back out.
    auto info = UserPlaylistInfo::createFromObject("g1", Value::object({{"level", 2100.9}, {"activated", true}}));
    EXPECT_EQ(info->id(), "g1");
    EXPECT_EQ(info->xp(), 2100);
    EXPECT_EQ(info->toObject(), Value::object({{"level", 2100}, {"activated", true}}));
    // An empty Value still gives a usable record, with level 0 and not activated.
    EXPECT_EQ(UserPlaylistInfo::createFromObject("g2", Value())->toObject(),
              Value::object({{"level", 0}, {"activated", false}}));

    auto genre = Genre::createFromObject(Value::object({{"genreId", "g3"}, {"level", 40}, {"activated", true}}));
    auto owned = UserPlaylistInfo::createFromOwnedGenre(*genre);
    EXPECT_EQ(owned->id(), "g3");
    EXPECT_EQ(owned->toObject(), Value::object({{"level", 40}, {"activated", true}}));
}

}  // namespace
}  // namespace qx
