/*
 * Opens the league and level popups the way the game does, through the screen manager or the party
 * manager, and checks their frames, texts, sounds, shares and closing. Each show call returns a
 * future that completes when the popup goes away, and the tests use it to tell a button that
 * closes from one that moves the popup on. Virtual time has to run between showing a popup and
 * reading it, and again between a closing tap and checking the future. Because the translations
 * echo their key and values, a label such as "YOU_ARE_NOW_LEVEL{level=26}" shows both which text
 * was chosen and what was put into it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/badges/BadgeScreen.h"
#include "party/badges/BadgeScreensFixture.h"
#include "party/badges/FirstTimeLeaguePopup.h"
#include "party/badges/PartyLevelRewardPopup.h"
#include "party/badges/PartyNewLeaguePopUp.h"
#include "quiz/SoundBundler.h"
#include "support/RecordingScreen.h"

namespace qx {
namespace {

class LeaguePopupsTest : public test::BadgeScreensFixture {
protected:
    // Reads the current popup without letting time pass, so call frames() first. A popup of
    // another type gives null, which is how the tests tell the league popup from the level popup.
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(screens->getCurrentPopUp());
    }
    // Keeps the future in the member "closed", replacing the one from the previous call, and gives
    // the popup 667 ms to come up.
    std::shared_ptr<FirstTimeLeaguePopup> showFirstTime(const PartyLeague& league) {
        closed = screens->showFTUELeaguePopup(Value(league.id()));
        frames(40);
        return current<FirstTimeLeaguePopup>();
    }
    // Belongs to the latest showFirstTime() call. Tests that open popups directly declare a local
    // of the same name, which hides this one.
    FuturePtr closed;
};

TEST_F(LeaguePopupsTest, TheFirstTimePopupFramesTheLeagueAndNamesTheNextLeaguesFirstLevel) {
    struct Case {
        const PartyLeague* league;
        std::string frame;
        std::string colour;
        std::string text;
    };
    // The level in the text is where the next league starts, not the league shown: silver names
    // 26, the start of gold, and gold names 51, the start of diamond. Diamond has no league after
    // it and gets a text without a level.
    const std::vector<Case> cases = {
        {&PartyLeague::SILVER, "silver league", "#C0BEC2", "FIRST_TIME_LEAGUE_NEXT{level=26}"},
        {&PartyLeague::GOLD, "gold league", "#FFBC00", "FIRST_TIME_LEAGUE_NEXT{level=51}"},
        {&PartyLeague::DIAMOND, "diamond league", "#D6D0DD", "FIRST_TIME_LEAGUE_HIGHEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.league->id());
        // Cleared for each league so that front() is the first sound of this popup and not one
        // left from the case before.
        sounds.played.clear();
        auto popup = showFirstTime(*c.league);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->clip()->currentFrameLabel(), c.frame);
        EXPECT_EQ(textOf(popup->clip(), "text"), c.text);
        EXPECT_EQ(textOf(popup->clip(), "levelText"), "FIRST_TIME_LEAGUE_DESC");
        EXPECT_EQ(textOf(popup->clip(), "button.text"), "LEAGUE_INFO");
        EXPECT_EQ(PartyCelebrationPopup::leagueColor(c.league), c.colour);
        const auto title = popup->clip()->getDescendantAs<TextField>("title");
        // colorStart opens the font tag and colorEnd closes it: what lies between is coloured.
        const auto at = static_cast<int>(title->text().find("colorStart=") + std::string("colorStart=").size());
        ASSERT_GE(at, 0) << title->text();
        // The expected colour is the same hex string without its "#", read in base 16: "#FFBC00"
        // becomes 0xFFBC00. The first character of the coloured run is enough to show that the tag
        // took effect.
        EXPECT_EQ(title->getTextFormat(at, at + 1).color, std::stoul(c.colour.substr(1), nullptr, 16)) << title->text();
        EXPECT_EQ(sounds.played.front(), SoundBundler::SoundPartyLeagueUpgrade);
        ASSERT_TRUE(popup->fireworks());
        EXPECT_EQ(popup->getChildIndex(popup->fireworks().get()), 0) << "behind the popup";
    }
}

TEST_F(LeaguePopupsTest, TheInfoButtonOpensTheProfileOnItsLeaguesTabAlsoOnTheWeb) {
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "web" : "app");
        // The fixture's destructor switches this back to false, so the web pass may come last.
        DeviceUtil::setWeb(web);
        auto popup = showFirstTime(PartyLeague::SILVER);
        ASSERT_TRUE(popup);
        const auto share = std::dynamic_pointer_cast<DisplayObjectContainer>(popup->clip()->getChildByName("shareButton"));
        EXPECT_EQ(share->visible(), !web);
        EXPECT_EQ(share->mouseEnabled(), !web);
        if (!web) {
            // The fixture runs under an Android profile, hence this variant of the share icon.
            EXPECT_TRUE(share->getChildByName("androidShare")->visible());
        }
        tap(popup->clip()->getChildByName("button"));
        frames(60);
        auto profile = std::dynamic_pointer_cast<BadgeScreen>(screens->getCurrentScreen());
        ASSERT_TRUE(profile);
        EXPECT_TRUE(profile->showingLeagues());
        EXPECT_TRUE(closed->isComplete()) << "showing the screen removed the popup";
        // Replaces the profile before the next pass. If it stayed current, the cast to BadgeScreen
        // could succeed on the old screen even when the button did nothing.
        screens->setCurrentScreen(std::make_shared<test::RecordingScreen>("HomeScreen", std::vector<Value>{}), false, 0);
        frames(30);
    }
}

TEST_F(LeaguePopupsTest, ALevelThatStartsALeagueOpensTheNewLeaguePopupInsteadOfTheLevelPopup) {
    // Level 26 is the first of gold, so the same call that normally shows a level popup is routed
    // to the league popup. Level 27 below lies inside gold and gets the plain one.
    PartyManager::showLevelRewardPopup(LevelRewardData(26, 300));
    frames(40);
    auto league = current<PartyNewLeaguePopUp>();
    ASSERT_TRUE(league);
    EXPECT_EQ(&league->league(), &PartyLeague::GOLD);
    EXPECT_EQ(league->clip()->currentFrameLabel(), "gold league");
    EXPECT_EQ(textOf(league->clip(), "levelText"), "YOU_ARE_NOW_LEVEL{level=26}");
    EXPECT_EQ(textOf(league->clip(), "button.text"), "LEAGUE_POPUP_GET_REWARD");

    // The league popup has not been closed at this point; the cast below shows that the level
    // popup has taken its place.
    FuturePtr closed = PartyManager::showLevelRewardPopup(LevelRewardData(27, 300));
    frames(40);
    auto level = current<PartyLevelRewardPopup>();
    ASSERT_TRUE(level);
    EXPECT_EQ(textOf(level->clip(), "title"), "YOU_ARE_NOW_LEVEL{level=27}");
    tap(level->clip()->getChildByName("button"));
    frames(2);
    EXPECT_TRUE(closed->isComplete());
}

TEST_F(LeaguePopupsTest, TheLevelPopupShowsOneOrTwoRewardsAndNoRowForThree) {
    struct Case {
        LevelRewardData reward;
        std::string frame;
        std::string text;
        bool icon1;
    };
    // The second argument is coins, the third power-ups and the fifth tickets. 300 coins alone
    // give one reward, coins with 2 tickets give two, and adding 2 power-ups gives three, for
    // which both the text row and the second icon are hidden. An empty frame skips the frame and
    // icon checks.
    const std::vector<Case> cases = {
        {LevelRewardData(4, 300), "oneReward", "PARTY_NUM_COINS", false},
        {LevelRewardData(4, 300, 0, 0, 2), "twoRewards", "PARTY_NUM_COINS", true},
        {LevelRewardData(4, 300, 2, 0, 2), "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.empty() ? "three" : c.frame);
        PartyManager::showLevelRewardPopup(c.reward);
        frames(40);
        auto popup = current<PartyLevelRewardPopup>();
        ASSERT_TRUE(popup);
        const auto row = popup->clip()->getChildByName("rewardText");
        EXPECT_EQ(row->visible(), !c.text.empty());
        if (!c.frame.empty()) {
            EXPECT_EQ(popup->clip()->currentFrameLabel(), c.frame);
            EXPECT_NE(textOf(popup->clip(), "rewardText").find("color=#FC6420"), std::string::npos);
            EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("rewardIcon")->currentFrameLabel(), "coins");
        }
        EXPECT_EQ(popup->clip()->getChildByName("rewardIcon1")->visible(), c.icon1);
        if (c.icon1) {
            EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("rewardIcon1")->currentFrameLabel(), "tickets");
        }
        EXPECT_EQ(textOf(popup->clip(), "title"), "YOU_ARE_NOW_LEVEL{level=4}");
        EXPECT_EQ(textOf(popup->clip(), "button.text"), "BONUS_POPUP_BUTTON");
        EXPECT_EQ(sounds.played.back(), SoundBundler::QX2_LevelUp);
    }
}

TEST_F(LeaguePopupsTest, TheNewLeaguePopupRevealsTheRewardThenCollects) {
    // The popup has two stages: the first button reveals the reward in place, and the collect
    // button, which appears later, closes it.
    FuturePtr closed = screens->showNewLeaguePopup(Value("SILVER_LEAGUE"), Value::object({{"level", 6}, {"coins", 500}}));
    frames(40);
    auto popup = current<PartyNewLeaguePopUp>();
    ASSERT_TRUE(popup);
    const auto& clip = popup->clip();
    // A name that is not in the clip is reported as a failure of its own. Without that, a
    // misspelled part would count as hidden and slip through the EXPECT_FALSE checks.
    const auto visible = [&clip](const char* name) {
        auto part = clip->getChildByName(name);
        EXPECT_TRUE(part) << name;
        return part && part->visible();
    };
    for (const char* hidden : {"collectButton", "rewardIcon", "rewardText", "sparkle", "confetti"}) EXPECT_FALSE(visible(hidden)) << hidden;
    tap(clip->getChildByName("button"));
    // The reveal happens within the tap itself; no frame has run yet.
    EXPECT_TRUE(popup->revealed());
    EXPECT_EQ(clip->currentFrameLabel(), "oneReward");
    for (const char* hidden : {"button", "shareButton", "levelText", "text", "ribbon"}) EXPECT_FALSE(visible(hidden)) << hidden;
    for (const char* shown : {"sparkle", "sparkle2", "confetti", "rewardIcon", "rewardText"}) EXPECT_TRUE(visible(shown)) << shown;
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(textOf(clip, "rewardText").rfind("PARTY_ONE_REWARD_HTML{", 0), 0u);
    EXPECT_FALSE(visible("collectButton"));
    // 45 frames are 751 ms, enough to pass the 0.5 s delay of the collect button, which was still
    // hidden right after the tap.
    frames(45);
    EXPECT_TRUE(visible("collectButton")) << "0.5 s later";
    EXPECT_EQ(textOf(clip, "collectButton.text"), "LEAGUE_POPUP_COLLECT");
    // Revealing the reward must not complete the future, or the caller would go on before the
    // player has collected.
    EXPECT_FALSE(closed->isComplete());
    tap(clip->getChildByName("collectButton"));
    frames(2);
    EXPECT_TRUE(closed->isComplete());
    EXPECT_EQ(requestsTo("api/v3/party/collect"), 0) << "claimed by the caller";
}

TEST_F(LeaguePopupsTest, WithoutARewardTheFirstButtonClosesOnThePlayersLevel) {
    // With no reward passed there is no level in the popup's input, so it has to come from the
    // player's own data, which must be set before the popup is shown.
    service().processLevelAndXP(Value::object({{"level", 30}, {"levelProgress", 0.5}, {"nextLevelXP", 200}}));
    FuturePtr closed = screens->showNewLeaguePopup(Value("GOLD_LEAGUE"), Value());
    frames(40);
    auto popup = current<PartyNewLeaguePopUp>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(textOf(popup->clip(), "levelText"), "YOU_ARE_NOW_LEVEL{level=30}");
    EXPECT_EQ(textOf(popup->clip(), "button.text"), "DAILY_SPIN_COOL");
    tap(popup->clip()->getChildByName("button"));
    frames(2);
    EXPECT_TRUE(closed->isComplete());
    // The popup closed without its reveal stage, since there was nothing to reveal.
    EXPECT_FALSE(popup->revealed());
}

TEST_F(LeaguePopupsTest, TheShareTagsThePlayersFacebookIdOnlyWhenThereIsOne) {
    struct Case {
        std::string facebookId;
        std::optional<std::string> tags;
    };
    for (const Case& c : std::vector<Case>{{"", std::nullopt}, {"fb77", R"([{"tag_uid":"fb77"}])"}}) {
        SCOPED_TRACE(c.facebookId);
        // Set before the popup opens and the share button is tapped, so that the share sees this
        // pass's id.
        proxy().updateUser(Value::object({{"userId", ME}, {"fuid", c.facebookId}}));
        // The fake keeps its records between passes. Clearing both makes the count of 1 and the
        // screenshot belong to this share.
        fakes.shareManager->calls.clear();
        fakes.shareManager->lastScreenshot.reset();
        auto popup = showFirstTime(PartyLeague::GOLD);
        ASSERT_TRUE(popup);
        tap(popup->clip()->getChildByName("shareButton"));
        frames(120);
        ASSERT_TRUE(fakes.shareManager->lastScreenshot);
        EXPECT_EQ(fakes.shareManager->calls.size(), 1u);
        EXPECT_EQ(fakes.shareManager->calls[0].rfind("shareScreenshot:newLeaguePopUp:LEAGUE_POPUP_SHARE_SCREENSHOT_MSG{leagueName=GOLD_LEAGUE} ", 0), 0u)
            << fakes.shareManager->calls[0];
        EXPECT_NE(fakes.shareManager->calls[0].find("/play"), std::string::npos);
        // An absent value equals nothing but another absent one, so for the player without an id
        // an empty string or an empty list of tags would fail here.
        EXPECT_EQ(fakes.shareManager->lastScreenshot->tags, c.tags);
        screens->removePopup();
        frames(2);
    }
}

}  // namespace
}  // namespace qx
