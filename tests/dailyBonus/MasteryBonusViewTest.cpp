/*
 * Checks the view of the mastery bonus in its two roles. Made without arguments, it installs
 * itself as the trophy service and sets a playlist's trophy icon by the state of the race. Made
 * with a row clip, it shows the player's tier as six streak cards and leaves the service alone.
 * The tier is read from the session's user, so the row tests set it before they build or update
 * the view, and the growing of the cards is followed by advancing the loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dailyBonus/MasteryBonusView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/tween/TweenHelper.h"
#include "shop/MusicShopController.h"
#include "support/SessionFixture.h"

namespace qx::test {
namespace {

class MasteryBonusViewTest : public SessionFixture {
protected:
    // A playlist whose race runs (or not) and which the player joined (or whose re-release is
    // still to start, so not joined).
    static PlaylistPtr playlist(bool race, bool joined) {
        // Goes through the shop's own parsing and then sets the race state property by property,
        // as the parsed data says nothing about a race.
        PlaylistPtr p = MusicShopController::processPlaylistData(Value::object({{"genreId", "7"}, {"genreName", "Seven"}}));
        p->changeProperty("_hasMasteryRace", Value(race));
        p->changeProperty("_hasJoinedMasteryRace", Value(joined));
        // A race the player has not joined is built as a scheduled re-release that starts a day
        // from now. The test checks with hasJoinedMasteryRace that this gives the state it wants.
        if (race && !joined) {
            p->changeProperty("_reReleaseScheduled", Value(true));
            p->changeProperty("_masteryRaceTimestamp", Value(NOW + 86400));
        }
        return p;
    }
    // Made anew for each test, so frame and visibility do not carry over from one test to the
    // next.
    MovieClipPtr trophy = ClipLibrary::instance().create("pickAPlaylist_TrophyIcon");
};

TEST_F(MasteryBonusViewTest, TheTrophyShowsOnlyWhileTheRaceRunsAtTheFrameOfThePlayersEntry) {
    // The label is compared only when the trophy should be visible, hence the empty labels of the
    // hidden cases.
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
    // Building the view without a row is enough to install it; nothing is registered by hand.
    ASSERT_EQ(ITrophyIconView::installed(), &view);
    ASSERT_TRUE(trophy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trophy->setVisible(true);
        // Starts the trophy on the opposite frame and visible, so the expected look can only come
        // from the setup call.
        trophy->gotoAndStop(c.joined ? "notInRace" : "inRace");
        const PlaylistPtr shown = c.hasPlaylist ? playlist(c.race, c.joined) : nullptr;
        if (shown) { ASSERT_EQ(shown->hasJoinedMasteryRace(), c.joined); }
        ITrophyIconView::setup(shown, trophy);
        EXPECT_EQ(trophy->visible(), c.visible);
        if (c.visible) { EXPECT_EQ(trophy->currentFrameLabel(), c.label); }
        // The static form, without the installed service, does the same.
        trophy->setVisible(!c.visible);
        // Visibility was flipped to the wrong value just before, so this call has to set it again
        // by itself.
        MasteryBonusView::setupTrophyIcon(shown, trophy);
        EXPECT_EQ(trophy->visible(), c.visible);
        if (c.visible) { EXPECT_EQ(trophy->currentFrameLabel(), c.label); }
    }
}

TEST_F(MasteryBonusViewTest, WithoutTheViewTheTrophyIsHidden) {
    // The view of the previous test may have lived in this same process, so this also relies on a
    // view withdrawing itself when it is destroyed.
    ASSERT_EQ(ITrophyIconView::installed(), nullptr);
    ITrophyIconView::setup(playlist(true, true), trophy);
    EXPECT_FALSE(trophy->visible());
}

// The streak-boost row on its art, for a player at a tier.
class StreakRowTest : public SessionFixture {
protected:
    // The tween helper is set up before a view is made, since the row's first appearance is
    // animated.
    StreakRowTest() { TweenHelper::init(); }
    // Changes the user only; a view that already exists shows the new tier after update().
    void tier(int t) { proxy().getUser()->setMasteryBonusTier(t); }
    // Each card as "full", "latest +N" or "empty", by its look.
    static std::vector<std::string> looks(const MasteryBonusView& view) {
        std::vector<std::string> out;
        for (const MovieClipPtr& card : view.cards()) {
            auto background = std::dynamic_pointer_cast<MovieClip>(card->getChildByName("background"));
            if (!background->visible()) {
                // An invisible background should stand on its "empty" frame. Another frame gives
                // "hidden?", which matches no expected look and so fails the comparison.
                out.push_back(background->currentLabel() == "empty" ? "empty" : "hidden?");
            } else if (card->getChildByName("checkmark")->visible()) {
                out.push_back(card->currentLabel() + " " + background->currentLabel());
            } else {
                // The number is read only from the card without a checkmark, the newest one; the
                // full cards show the checkmark instead.
                auto field = std::dynamic_pointer_cast<TextField>(card->getChildByName("textfieldSM"));
                out.push_back(card->currentLabel() + " " + background->currentLabel() + " " + field->text());
            }
        }
        return out;
    }
    MovieClipPtr row = ClipLibrary::instance().create("dailyBonus_StreakBoosts");
    std::shared_ptr<TextField> caption = std::make_shared<TextField>();
};

TEST_F(StreakRowTest, TheRowShowsTheTier) {
    using Looks = std::vector<std::string>;
    // The row's frame is the tier, but never below 1: tiers -1 and 0 both stay on frame 1 with six
    // empty cards.
    struct Case {
        int tier;
        int frame;
        int current;  // card number, 0: none
        Looks looks;
    };
    const Case cases[] = {
        {-1, 1, 0, {"empty", "empty", "empty", "empty", "empty", "empty"}},
        {0, 1, 0, {"empty", "empty", "empty", "empty", "empty", "empty"}},
        {1, 1, 1, {"normal streak1 +1", "empty", "empty", "empty", "empty", "empty"}},
        {4, 4, 4, {"full streak1", "full streak2", "full streak3", "normal streak4 +4", "empty", "empty"}},
        {6, 6, 6, {"full streak1", "full streak2", "full streak3", "full streak4", "full streak5", "normal streak6 +6"}},
    };
    MasteryBonusView view(row, caption);
    EXPECT_EQ(ITrophyIconView::installed(), nullptr);  // a row is not the trophy service
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        tier(c.tier);
        // Hides the row first, so that update() has to bring back both the row and its caption.
        view.hideStreak();
        view.update();
        EXPECT_TRUE(row->visible());
        EXPECT_TRUE(caption->visible());
        EXPECT_EQ(row->currentFrame(), c.frame);
        EXPECT_EQ(looks(view), c.looks);
        // Card numbers start at 1 and the vector at 0: tier 4 is cards()[3]. With no tier there is
        // no current card, so null is expected.
        EXPECT_EQ(view.getCurrentCard(), c.current ? view.cards()[c.current - 1] : nullptr);
        // The first child of a card stays in every state.
        for (const MovieClipPtr& card : view.cards()) EXPECT_TRUE(card->getChildAt(0)->visible());
    }
}

TEST_F(StreakRowTest, ThePartialStreakHidesTheNewestBoostButKeepsItsCard) {
    // Set before the view is built, because the current card is read below without a call to
    // update().
    tier(4);
    MasteryBonusView view(row);  // no caption
    const MovieClipPtr newest = view.getCurrentCard();
    ASSERT_EQ(newest, view.cards()[3]);
    view.showPartialStreak(4);
    // A partial streak of 4 shows 3 full cards and leaves the fourth empty, while the current card
    // and the row's frame still belong to tier 4.
    EXPECT_EQ(looks(view), (std::vector<std::string>{"full streak1", "full streak2", "full streak3", "empty", "empty",
                                                     "empty"}));
    EXPECT_EQ(view.getCurrentCard(), newest);
    EXPECT_EQ(row->currentFrame(), 4);

    // With 1 there is no earlier boost left to show, so all six cards are empty.
    view.showPartialStreak(1);
    for (const auto& look : looks(view)) EXPECT_EQ(look, "empty");
    view.hideStreak();
    EXPECT_FALSE(row->visible());
    view.showStreak();
    EXPECT_TRUE(row->visible());
}

TEST_F(StreakRowTest, TheFirstAppearanceGrowsCards2To6OneAfterAnother) {
    tier(1);
    MasteryBonusView view(row, caption);
    // The first card takes no part in the animation; its scale is kept to compare at the end.
    const double first = view.cards()[0]->scaleX();
    auto line = row->getChildByName("line");
    view.firstTimeAnimation();
    EXPECT_DOUBLE_EQ(line->alpha(), 0);
    for (int i = 1; i < 6; ++i) EXPECT_DOUBLE_EQ(view.cards()[static_cast<std::size_t>(i)]->scaleX(), 0);
    // Stops just short of 1000 ms, when card 2 is still growing.
    loop().advance(990);
    EXPECT_LT(view.cards()[1]->scaleX(), MasteryBonusView::CARD_SCALE);
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        // The steps land at 1010, 1110, 1210, 1310 and 1410 ms, just after cards 2 to 6 reach full
        // size one by one. Checking that the next card is still smaller proves the delay between
        // them.
        loop().advance(i == 1 ? 20 : 100);
        EXPECT_DOUBLE_EQ(view.cards()[static_cast<std::size_t>(i)]->scaleX(), MasteryBonusView::CARD_SCALE);
        // Card 6 has no card after it, so the last round skips this check.
        if (i < 5) { EXPECT_LT(view.cards()[static_cast<std::size_t>(i + 1)]->scaleX(), MasteryBonusView::CARD_SCALE); }
    }
    EXPECT_DOUBLE_EQ(view.cards()[0]->scaleX(), first);
    EXPECT_DOUBLE_EQ(line->alpha(), 1);
}

}  // namespace
}  // namespace qx::test
