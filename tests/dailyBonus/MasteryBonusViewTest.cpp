#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dailyBonus/MasteryBonusView.h"
#include "platform/clips/ClipLibrary.h"
#include "shop/MusicShopController.h"
#include "support/SessionFixture.h"

namespace qx::test {
namespace {

class MasteryBonusViewTest : public SessionFixture {
protected:
    // A playlist whose race runs (or not) and which the player joined (or whose re-release is
    // still to start, so not joined).
    static PlaylistPtr playlist(bool race, bool joined) {
        PlaylistPtr p = MusicShopController::processPlaylistData(Value::object({{"genreId", "7"}, {"genreName", "Seven"}}));
        p->changeProperty("_hasMasteryRace", Value(race));
        p->changeProperty("_hasJoinedMasteryRace", Value(joined));
        if (race && !joined) {
            p->changeProperty("_reReleaseScheduled", Value(true));
            p->changeProperty("_masteryRaceTimestamp", Value(NOW + 86400));
        }
        return p;
    }
    MovieClipPtr trophy = ClipLibrary::instance().create("pickAPlaylist_TrophyIcon");
};

TEST_F(MasteryBonusViewTest, TheTrophyShowsOnlyWhileTheRaceRunsAtTheFrameOfThePlayersEntry) {
    struct Case {
        const char* name;
        bool hasPlaylist;
        bool race;
        bool joined;
        bool visible;
        const char* label;
    };
    const Case cases[] = {
        {"no playlist", false, false, false, false, ""},
        {"no race", true, false, false, false, ""},
        {"joined", true, true, true, true, "inRace"},
        {"not joined", true, true, false, true, "notInRace"},
    };
    MasteryBonusView view;
    ASSERT_EQ(ITrophyIconView::installed(), &view);
    ASSERT_TRUE(trophy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trophy->setVisible(true);
        trophy->gotoAndStop(c.joined ? "notInRace" : "inRace");
        const PlaylistPtr shown = c.hasPlaylist ? playlist(c.race, c.joined) : nullptr;
        if (shown) { ASSERT_EQ(shown->hasJoinedMasteryRace(), c.joined); }
        ITrophyIconView::setup(shown, trophy);
        EXPECT_EQ(trophy->visible(), c.visible);
        if (c.visible) { EXPECT_EQ(trophy->currentFrameLabel(), c.label); }
    }
}

TEST_F(MasteryBonusViewTest, WithoutTheViewTheTrophyIsHidden) {
    ASSERT_EQ(ITrophyIconView::installed(), nullptr);
    ITrophyIconView::setup(playlist(true, true), trophy);
    EXPECT_FALSE(trophy->visible());
}

}  // namespace
}  // namespace qx::test
