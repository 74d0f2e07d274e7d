/*
 * Checks the profile screen's behaviour: which button and reply are offered, how the panels are
 * stacked, what a rotation or a way back rebuilds, and what its buttons call. A test sets the
 * caches, opens a profile through the screen manager, answers the details request if one is sent
 * and reads the display tree by child names. Tests that run through several cases leave the screen
 * after each one, because the manager opens no profile over another profile. Several of the
 * settings they change, such as language, server time and the signed-in player, are shared by the
 * process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "core/util/TimeUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "profile/ProfileScreenFixture.h"
#include "profile/screens/ProfileBackground.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "profile/screens/ProfileDescription.h"
#include "server/ProfileProxy.h"
#include "support/TextLayoutCheck.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {
namespace {

class ProfileScreenTest : public ProfileScreenFixture {
protected:
    // Sends the click straight to the target, without a position on the stage. With a missing
    // target the assertion leaves only this helper, so the calling test still runs on.
    static void tapOn(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // The interaction panel as one line: the button shown and its label, and the reply.
    static std::string interaction(const ProfileScreen& screen) {
        // Only visible parts are added, so one comparison also catches a part that should be
        // hidden: with both buttons shown, the text would hold both. A screen without a reply
        // gives no " | " part.
        const MovieClipPtr& panel = screen.interactionPanel();
        std::string out;
        if (shown(panel, "challengePlayButton")) out += "button:" + textAt(panel, "challengePlayButton.text");
        if (shown(panel, "notAvailableButton")) out += "unavailable:" + textAt(panel, "notAvailableButton.text");
        if (shown(panel, "reply")) out += " | " + textAt(panel, "reply");
        return out;
    }
    // The own profile opened in each language in turn, then left; the default language after.
    void forEachLanguageOnMyProfile(const std::function<void(ProfileScreen&)>& look) {
        for (const std::string& language : TranslationManager::SUPPORTED_LOCALE) {
            SCOPED_TRACE(language);
            // The language comes first and the screen is opened after it, so its views are built
            // with the new texts.
            TranslationManager::instance().importTextForLocale(language);
            // Fresh details go into the cache for each language, so the screen opens complete and
            // no request has to be answered.
            ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(detailsData(ME, "ann")));
            const auto screen = open(ME);
            // An expectation rather than an assertion, so a failure in one language does not skip
            // the others or the return to the default language at the end.
            EXPECT_TRUE(screen);
            if (screen) look(*screen);
            // The profile has to be left before the next round, since opening one over it would do
            // nothing.
            screens->showPreviousScreen();
            frames(60);
        }
        // The translation manager is shared, so without this the tests that follow would read
        // their texts in the last language of the list.
        TranslationManager::instance().importTextForLocale(TranslationManager::DEFAULT_LOCALE);
    }
};

// The week after a previous opponent's last game: its last second is still over, the next
// second a new challenge is offered; a game without a last update is never over.
TEST_F(ProfileScreenTest, APreviousOpponentsGameIsOverForExactlyAWeek) {
    struct Case {
        const char* name;
        double secondsAgo;
        std::string expected;
    };
    // A week is 7 * 86400 = 604800 seconds. At exactly that age nothing is left, yet the game
    // still counts as over, so the text says 0 minutes; one second later the challenge is offered.
    // At 604800 - 3600 seconds one hour is left. The not-a-number case passes through the
    // subtraction, and previousEntry then leaves lastUpdate out.
    const Case cases[] = {
        {"exactly a week", 604800, "unavailable:Challenge | Rematch possible in 0 minutes"},
        {"a second more", 604801, "button:Challenge | " + en("ACCEPT_CHALLENGE_OFTEN")},
        {"an hour left", 604800 - 3600, "unavailable:Challenge | Rematch possible in 1 hour"},
        {"no last update", std::nan(""), "button:Challenge | " + en("ACCEPT_CHALLENGE_OFTEN")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that time passed in the earlier ones cannot move a game over
        // the limit of one second.
        TimeUtil::setServerTime(NOW);
        // Each case uses the same opponent, so the entry of the case before must be gone for its
        // date not to count.
        pvpController.resetPreviousOpponents();
        pvpController.addPreviousPvps(Value::list({previousEntry("7", "Rita", NOW - c.secondsAgo)}));
        auto screen = open("7");
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->isPreviousOpponent());
        // The panel shows the previous opponent's frame before the details arrive; the texts
        // compared below are read only after the reply.
        EXPECT_EQ(screen->interactionPanel()->currentFrameLabel(), "previousOpponent");
        ASSERT_TRUE(answerDetails(detailsData("7", "Rita", {{"acceptanceRate", 2}})));
        EXPECT_EQ(interaction(*screen), c.expected);
        screens->showPreviousScreen();
        frames(60);
    }
}

// Without details a challenge looks as if it were loading, even at the challenge limit; the
// details then decide between the offer and the reasons it is not available.
TEST_F(ProfileScreenTest, WithoutDetailsAChallengeIsLoadingAndTheDetailsTellWhyItIsNotAvailable) {
    struct Case {
        const char* name;
        Value extra;
        std::string expected;
    };
    // An acceptance rate of 1 gives the "normal" reply, where the test above gets "often" from a
    // rate of 2. The other two cases set no rate, since their reply gives the reason for the
    // refusal instead.
    const Case cases[] = {
        {"can be challenged", Value::object({{"acceptanceRate", 1}}), "button:Challenge | " + en("ACCEPT_CHALLENGE_NORMAL")},
        {"blocked", Value::object({{"isBlockedByUser", true}}), "unavailable:Challenge | " + en("OPPONENT_BLOCKED_DESC")},
        {"too many challenges", Value::object({{"canBeChallenged", false}}),
         "unavailable:Challenge | " + en("OPPONENT_HAS_TOO_MANY_CHALLENGES")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open("8");
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->interactionPanel()->currentFrameLabel(), "challenge");
        // Read before the reply is given: the unavailable button carries the loading text and no
        // reply stands beside it.
        EXPECT_EQ(interaction(*screen), "unavailable:" + en("LOADING_DATA"));
        EXPECT_EQ(screen->loadingTweenCount(), 3u) << "the numbers pulse while loading";
        Value data = detailsData("8", "Ben");
        // The case's entries go over the standard data one by one, so each case differs from the
        // others only in what it names.
        for (const auto& [key, value] : *c.extra.asObject()) data.set(key, value);
        ASSERT_TRUE(answerDetails(data));
        EXPECT_EQ(interaction(*screen), c.expected);
        // With the reply the pulsing must stop and the placeholders must go, or the real numbers
        // would still look as if they were loading.
        EXPECT_EQ(screen->loadingTweenCount(), 0u);
        EXPECT_TRUE(screen->loadingPlaceholders().empty());
        screens->showPreviousScreen();
        frames(60);
    }
}

TEST_F(ProfileScreenTest, TheUnreadBubbleCountsUpTo99) {
    struct Case {
        int unread;
        std::string bubble;
    };
    // 99 is the last number written out and 100 the first one cut to "99+"; 0 shows no unread
    // bubble at all.
    for (const Case& c : {Case{0, ""}, Case{99, "99"}, Case{100, "99+"}}) {
        SCOPED_TRACE(c.unread);
        // The count is set before the screen opens, as the bubble is read right after the opening
        // with no reply given.
        chat.unread["7"] = c.unread;
        auto screen = open("7", game());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->interactionPanel()->currentFrameLabel(), "pvpPlay");
        // One bubble stands in for the other: without unread messages only the default one is
        // there, with some only the unread one.
        if (c.bubble.empty()) {
            EXPECT_FALSE(screen->unreadBubble());
            EXPECT_TRUE(screen->interactionPanel()->getChildByName("defaultChatBubble"));
        } else {
            ASSERT_TRUE(screen->unreadBubble());
            EXPECT_EQ(textAt(screen->unreadBubble(), "text"), c.bubble);
            EXPECT_EQ(screen->unreadBubble()->currentFrameLabel(), "newMessage");
            EXPECT_FALSE(screen->interactionPanel()->getChildByName("defaultChatBubble"));
        }
        screens->showPreviousScreen();
        frames(60);
    }
}

// The offer to go VIP stands only when a VIP could challenge this player and nothing else
// stands in the way: a running game, the own profile or a block.
TEST_F(ProfileScreenTest, TheVipTooltipOnlyWhenAVipCouldChallengeAndNeverOnABlockedProfile) {
    // The limit is reached, but a VIP may go over it; this pair of values is what calls for the
    // tooltip.
    const Value overLimit = Value::object({{"canBeChallenged", false}, {"canGoOverPvpLimit", true}});
    struct Case {
        const char* name;
        std::string id;
        bool withGame;
        Value extra;
        bool tooltip;
    };
    // Each case below the first changes one thing about it: the VIP could not go over the limit,
    // the player is blocked, a game is running, or there is no limit to go over. Any of these must
    // be enough to keep the tooltip away.
    const Case cases[] = {
        {"a VIP could challenge", "8", false, overLimit, true},
        {"nobody could", "8", false, Value::object({{"canBeChallenged", false}}), false},
        {"blocked", "8", false, Value::object({{"canBeChallenged", false}, {"canGoOverPvpLimit", true}, {"isBlockedByUser", true}}), false},
        {"a running game", "7", true, overLimit, false},
        {"free to challenge", "8", false, Value::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(c.id, c.withGame ? game() : nullptr);
        ASSERT_TRUE(screen);
        Value data = detailsData(c.id, "Ben");
        for (const auto& [key, value] : *c.extra.asObject()) data.set(key, value);
        ASSERT_TRUE(answerDetails(data));
        // Checked for both outcomes, and as an assertion, because the tooltip is read below when
        // one is expected.
        ASSERT_EQ(screen->tooltip() != nullptr, c.tooltip);
        if (c.tooltip) {
            EXPECT_EQ(textAt(screen->tooltip(), "textfield"), en("CHALLENGE_PROFILE_LIMIT_BECOME_VIP"));
            EXPECT_DOUBLE_EQ(screen->tooltip()->x(), 0) << "slid in";
            const MovieClipPtr& interaction = screen->interactionPanel();
            // The column is stacked with gaps of 30: the tooltip below the interaction panel, the
            // game data below the tooltip. The tooltip therefore pushes the game data down.
            EXPECT_DOUBLE_EQ(screen->tooltip()->y(), interaction->y() + interaction->height() + 30);
            EXPECT_DOUBLE_EQ(screen->gameDataPanel()->y(), screen->tooltip()->y() + screen->tooltip()->height() + 30);
            tapOn(screen->tooltip()->getChildByName("tryButton"));
            // A search that may match only at position 0 tests the beginning of the text, so
            // whatever follows the word "profile" in the recorded call is left open.
            EXPECT_EQ(shop.calls.back().rfind("ShopController.openVipShop:profile", 0), 0u) << shop.calls.back();
        }
        screens->showPreviousScreen();
        frames(60);
    }
}

TEST_F(ProfileScreenTest, AVipProfileCanBePulledDown560PxAndItsPanelAndPictureFollowTheScroll) {
    // The VIP state comes from the cached summary, not from the details, so it has to be there
    // before the screen opens. answerDetails leaves a cached summary as it is.
    cacheProfile("8", "ben", true);
    auto screen = open("8");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(answerDetails(detailsData("8", "Ben")));
    ASSERT_TRUE(screen->isVipProfile());
    ASSERT_TRUE(screen->background()->isVip());
    auto scroll = screen->scrollController();
    ASSERT_TRUE(scroll);
    const Rectangle bounds = scroll->contentBounds().value_or(Rectangle{});
    ASSERT_TRUE(scroll->contentRect());
    EXPECT_DOUBLE_EQ(scroll->contentRect()->y, bounds.y - 560);
    // The scroll area begins 560 higher, so its height grows by the same 560 to keep the lower end
    // in place; the other 90 extend it below the content.
    EXPECT_DOUBLE_EQ(scroll->contentRect()->height, bounds.height + 560 + 90);
    // The larger area must not move the start: the extra room above shows only when the player
    // pulls the screen down.
    EXPECT_DOUBLE_EQ(scroll->scrollPosition().y, bounds.y) << "it starts at the content's top";

    struct Case {
        double y;
        double panelAlpha;
        double pictureScale;
    };
    auto group = screen->informationPanel()->getChildByName("pictureInfo");
    // Two straight lines held at their ends. The panel fades in from -10 to -400: at -205 it is
    // 195 / 390 = 0.5, and at -560 it stays 1. The picture shrinks from 5 to 60: at 32.5 it is
    // 27.5 / 55 = 0.5 in scale. Between -10 and 5 neither changes.
    for (const Case& c : {Case{5, 0, 1}, Case{32.5, 0, 0.5}, Case{60, 0, 0}, Case{-10, 0, 1}, Case{-205, 0.5, 1},
                          Case{-400, 1, 1}, Case{-560, 1, 1}}) {
        SCOPED_TRACE(c.y);
        // Called directly with the position, so the values can be checked at exact points without
        // scrolling there.
        screen->applyScrollEffects(c.y);
        EXPECT_NEAR(screen->background()->visiblePanel()->alpha(), c.panelAlpha, 1e-9);
        EXPECT_NEAR(group->scaleX(), c.pictureScale, 1e-9);
    }
}

// A rotation builds every view again from what the screen knows, the offer to go VIP once.
TEST_F(ProfileScreenTest, ARotationRebuildsTheViewsFromTheKeptDetails) {
    auto screen = open("8");
    // These details bring up the tooltip, the view that could be lost or doubled when the rest is
    // built again.
    ASSERT_TRUE(answerDetails(detailsData("8", "Ben", {{"canBeChallenged", false}, {"canGoOverPvpLimit", true}})));
    // The old views are held here while the new ones are built, so a new view cannot get the
    // address of an old one and the pointer comparisons below are reliable.
    const MovieClipPtr header = screen->header();
    const MovieClipPtr tooltip = screen->tooltip();
    ASSERT_TRUE(tooltip);
    const int requests = requestsTo("api/v3/profile/details");
    OrientationChangeListener::orientationChanged().dispatch();
    frames(30);
    EXPECT_NE(screen->header(), header);
    ASSERT_TRUE(screen->tooltip());
    EXPECT_NE(screen->tooltip(), tooltip);
    // The new tooltip has to sit in the same container as the new interaction panel; left in the
    // old one, it would belong to views no longer in use.
    EXPECT_EQ(screen->tooltip()->parent(), screen->interactionPanel()->parent());
    // The details are kept by the screen, so turning the device must not cost another request.
    EXPECT_EQ(requestsTo("api/v3/profile/details"), requests);
    EXPECT_EQ(textAt(screen->header(), "headerText"), "Ben");
    // The gap of 30 holds again, so the layout was worked out with the tooltip in it.
    EXPECT_DOUBLE_EQ(screen->gameDataPanel()->y(), screen->tooltip()->y() + screen->tooltip()->height() + 30);
}

TEST_F(ProfileScreenTest, TheBackgroundShowsTheStateOfWhoIsVip) {
    struct Case {
        const char* name;
        bool otherIsVip;
        bool viewerIsVip;
        bool own;
        const char* panel;
        const char* panel0;
    };
    // The last field only makes up the player's id, as in "v1" or "v4", so each case with another
    // player uses one whose summary is not yet cached. The case of the own profile uses the own id
    // instead.
    const Case cases[] = {
        {"only the profile", true, false, false, "notVIP", "1"},
        {"both", true, true, false, "bothVIP", "2"},
        {"the own profile of a VIP", false, true, true, "youVIP", "3"},
        {"nobody", false, false, false, nullptr, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The viewer's state has to be in the profile service before the screen is opened, since
        // it decides between "notVIP" and "bothVIP".
        if (c.viewerIsVip)
            ProfileService::instance().processMeData(
                Value::object({{"userId", ME}, {"username", "ann"}, {"vip", Value::object({{"isActive", true}})}}), false);
        const std::string id = c.own ? std::string(ME) : std::string("v") + c.panel0;
        if (!c.own) cacheProfile(id, "ben", c.otherIsVip);
        auto screen = open(id);
        ASSERT_TRUE(screen);
        // The own profile is answered as well: its details were not cached, so the screen asked
        // for them.
        if (!c.own) { ASSERT_TRUE(answerDetails(detailsData(id, "Ben"))); }
        else ASSERT_TRUE(answerDetails(detailsData(id, "ann")));
        // The background counts as VIP as soon as either side is one; only with nobody VIP is
        // there no panel to name.
        EXPECT_EQ(screen->background()->isVip(), c.panel != nullptr);
        if (c.panel) {
            ASSERT_TRUE(screen->background()->visiblePanel());
            EXPECT_EQ(screen->background()->visiblePanel()->name(), c.panel);
            auto picture = std::dynamic_pointer_cast<MovieClip>(screen->informationPanel()->getDescendant("pictureInfo.picture"));
            EXPECT_EQ(picture->currentFrameLabel(), "vipBorder");
        }
        screens->showPreviousScreen();
        frames(60);
        // Takes the viewer's VIP state away after each case. The last case needs this, as the two
        // before it made the viewer a VIP.
        ProfileService::instance().processMeData(Value::object({{"userId", ME}, {"username", "ann"}}), false);
    }
}

// Back from a screen opened from the profile, the profile is built again from what it kept:
// the same details and game, no request.
TEST_F(ProfileScreenTest, BackThroughTheHistoryRebuildsTheProfileWithoutARequestAndOverAProfileNothingOpens) {
    auto screen = open("7", game());
    ASSERT_TRUE(answerDetails(detailsData("7", "Rita")));
    // Kept to compare pointers later: the way back must bring this very object, not an equal one.
    const auto details = screen->profileDetails();
    ASSERT_TRUE(details);
    const int requests = requestsTo("api/v3/profile/details");

    // Another player's profile is asked for while this one is open, and the current screen must
    // stay the same object.
    screens->showProfileScreen(ProfileId::createFromId("9").toObject());
    frames(30);
    EXPECT_EQ(screens->getCurrentScreen(), screen) << "no profile over a profile";

    // Another kind of screen does open over the profile and puts it into the history, which the
    // next step goes back through.
    screens->showStatsScreen(Value(screen->pvpStatus()), Value());
    frames(60);
    ASSERT_NE(screens->getCurrentScreen(), screen);
    screens->showPreviousScreen();
    frames(60);
    auto back = std::dynamic_pointer_cast<ProfileScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(back);
    // The old screen is still held by the test, so a different pointer really means a new object.
    EXPECT_NE(back, screen) << "rebuilt from its class and data";
    EXPECT_EQ(back->profileDetails(), details);
    EXPECT_EQ(back->pvpStatus(), screen->pvpStatus());
    // With the kept details the new screen is complete at once, and the request count below
    // confirms that nothing was asked again.
    EXPECT_FALSE(back->isLoading());
    EXPECT_EQ(requestsTo("api/v3/profile/details"), requests);
    EXPECT_EQ(textAt(back->header(), "headerText"), "Rita");
}

TEST_F(ProfileScreenTest, TheOwnProfileWithCachedDetailsDrawsCompletelyAtOnceWithItsSettingsButton) {
    // The empty description replaces the standard one of detailsData, for the check of the
    // description's place further down.
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(detailsData(ME, "ann", {{"description", ""}})));
    auto screen = open(ME);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isOwnProfile());
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(requestsTo("api/v3/profile/details"), 0);
    EXPECT_TRUE(screen->loadingPlaceholders().empty());
    EXPECT_EQ(screen->loadingTweenCount(), 0u);
    EXPECT_EQ(screen->interactionPanel()->currentFrameLabel(), "ownProfile");
    // On the own profile the interaction panel offers sharing in place of a challenge, as its
    // frame label shows.
    EXPECT_EQ(textAt(screen->interactionPanel(), "shareUsername.textfield"), en("SHARE_INFO_BTN"));
    EXPECT_EQ(screen->gameDataPanel()->currentFrameLabel(), "me");
    EXPECT_TRUE(shown(screen->gameDataPanel(), "nobadges"));
    EXPECT_EQ(textAt(screen->gameDataPanel(), "nobadges.num"), "0");
    EXPECT_FALSE(shown(screen->gameDataPanel(), "newBadgeIndicator"));
    // The two header buttons exclude each other: settings on the own profile, more options on
    // another player's.
    EXPECT_TRUE(shown(screen->header(), "settingsButton"));
    EXPECT_FALSE(shown(screen->header(), "moreButton"));
    EXPECT_EQ(textAt(screen->informationPanel(), "username"), "ann");
    // The header writes the signed-in player's first name and the initial of the last one, "Ann"
    // and "Lee" giving "Ann L.", while the information panel has the username.
    EXPECT_EQ(textAt(screen->header(), "headerText"), "Ann L.");
    // An empty description stands where the mastered playlists are.
    EXPECT_FALSE(screen->description()->visible());
    EXPECT_DOUBLE_EQ(screen->description()->y(), screen->informationPanel()->getChildByName("masteredPlaylist")->y());
    tapOn(screen->header()->getChildByName("settingsButton"));
    ASSERT_FALSE(settings.shown.empty());
    EXPECT_EQ(settings.shown.back(), "SettingsScreen");
}

// The own profile without badges in every language: its tile shows the zero at its size, the
// title and the line under it, each inside the tile and apart, however many lines the title
// takes; the row's tiles grow with it, the scores below them.
TEST_F(ProfileScreenTest, TheTileWithoutBadgesShowsItsZeroTitleAndLineInsideItInEveryLanguage) {
    forEachLanguageOnMyProfile([&](ProfileScreen& screen) {
        const auto tile = std::dynamic_pointer_cast<MovieClip>(screen.gameDataPanel()->getChildByName("nobadges"));
        ASSERT_TRUE(tile && tile->visible());
        // The tile's own plane: its card is 170 wide and at least 130 high from its origin.
        const double card = tile->getChildAt(0)->height();
        EXPECT_GE(card, 130);
        for (const char* name : {"num", "textfield", "subText"}) {
            const auto field = tile->getDescendantAs<TextField>(name);
            ASSERT_TRUE(field);
            EXPECT_TRUE(field->visible()) << name;
            EXPECT_GE(field->y(), 0) << name << " " << field->text();
            EXPECT_LE(field->y() + field->height(), card) << name << " " << field->text();
        }
        const auto num = tile->getDescendantAs<TextField>("num");
        // Compares the size in use with the field's default, so a zero shrunk to fit its field is
        // found even when it still reads "0".
        EXPECT_EQ(num->getTextFormat(0).size, num->defaultTextFormat().size) << "the zero at its size";
        // As large as the counts beside it, and level with them.
        const auto owned = screen.gameDataPanel()->getDescendantAs<TextField>("owned.num");
        ASSERT_TRUE(owned);
        EXPECT_EQ(num->getTextFormat(0).size, owned->getTextFormat(0).size);
        // The two fields lie in different containers. Adding each container's y brings both into
        // the plane of the game data panel, where they may differ by 1.
        EXPECT_NEAR(tile->y() + num->y(), owned->parent()->y() + owned->y(), 1);
        // Stacked for a title of two lines, the texts keep a margin to the card's edges as the
        // counts beside them do, not pressed to its top and bottom.
        const auto title = tile->getDescendantAs<TextField>("textfield");
        const auto sub = tile->getDescendantAs<TextField>("subText");
        // The margin of 12 is asked for only when the title wraps; a title of one line has just to
        // stay within the card.
        if (title->numLines() > 1) {
            EXPECT_GE(num->y(), 12) << title->text();
            EXPECT_LE(sub->y() + sub->height(), card - 12) << sub->text();
        }
        for (const char* name : {"owned", "achievements"}) {
            const auto other = std::dynamic_pointer_cast<MovieClip>(screen.gameDataPanel()->getChildByName(name));
            ASSERT_TRUE(other);
            // The neighbours must take the height of this tile, or the row would have an uneven
            // lower edge.
            EXPECT_NEAR(other->getChildAt(0)->height(), card, 0.5) << name;
        }
        const auto weekly = screen.gameDataPanel()->getChildByName("weeklyScore");
        ASSERT_TRUE(weekly);
        EXPECT_GT(weekly->y(), tile->y() + card) << "the scores below the row";
        EXPECT_EQ(textAt(screen.gameDataPanel(), "nobadges.num"), "0");
        // Each fault found in the tile becomes a failure of its own, so one run names them all for
        // the language in the trace.
        for (const std::string& fault : textLayoutFaults(*tile)) ADD_FAILURE() << fault;
    });
}

// The mastered playlists' count between its two laurels in every language: a text too wide for
// its field, shrunk, keeps the right laurel as near as the left one (Italian's "0 playlist
// padroneggiate" left it past a gap at the field's end).
TEST_F(ProfileScreenTest, TheMasteredCountStandsBetweenItsLaurelsAtOneGapInEveryLanguage) {
    forEachLanguageOnMyProfile([&](ProfileScreen& screen) {
        const auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(screen.informationPanel()->getChildByName("masteredPlaylist"));
        ASSERT_TRUE(button && button->visible());
        const auto text = std::dynamic_pointer_cast<TextField>(button->getChildByName("numMastered"));
        const auto left = button->getChildByName("leftLeaves");
        const auto right = button->getChildByName("rightLeaves");
        ASSERT_TRUE(text && left && right);
        // The three bounds are taken in the button's plane, so they can be subtracted from each
        // other whatever scale the children have.
        const Rectangle leaves = left->getBounds(button.get());
        const Rectangle rightLeaves = right->getBounds(button.get());
        const Rectangle field = text->getBounds(button.get());
        // The field can be wider than what is written in it, so its right edge is no use for the
        // gap. The end of the text is its width plus the gutter on both sides, times the scale the
        // field was shrunk by.
        const double drawnEnd = field.x + (text->textWidth() + 2 * TextEngine::GUTTER) * text->scaleX();
        // Compares the gap on the right, from text end to laurel, with the one on the left, from
        // laurel to field; they may differ by up to 12.
        EXPECT_NEAR(rightLeaves.x - drawnEnd, field.x - leaves.right(), 12) << text->text();
    });
}

TEST_F(ProfileScreenTest, ScoresAndCountsAreWrittenInTheNumberFormatOfTheLanguage) {
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(
        detailsData(ME, "ann", {{"weeklyHighScore", 1840}, {"highScore", 12416}})));
    auto screen = open(ME);
    ASSERT_TRUE(screen);
    // 1840 is written "1,840" and 12416 "12,416": the numbers are grouped in thousands, where the
    // details carry them without a separator.
    EXPECT_EQ(textAt(screen->gameDataPanel(), "weeklyHighScore"), "1,840");
    EXPECT_EQ(textAt(screen->gameDataPanel(), "allTimeHighScore"), "12,416");
}

TEST_F(ProfileScreenTest, ThePageViewNamesTheOwnProfileAndEveryOther) {
    struct Case {
        std::string id;
        const char* page;
    };
    for (const Case& c : {Case{ME, "yourProfileScreen"}, Case{"8", "opponentProfileScreen"}, Case{"bot-1", "opponentProfileScreen"}}) {
        // The screen is made directly and not put on the stage, so the name must follow from the
        // profile id alone. The bot counts as an opponent here.
        ProfileScreen screen;
        screen.setProfileId(Value(c.id));
        EXPECT_EQ(screen.getTrackingName(), c.page) << c.id;
    }
}

TEST_F(ProfileScreenTest, TheBotsProfileHasOneStatsButtonAndNoGameData) {
    auto botGame = std::make_shared<PvPStatus>();
    botGame->initWithObject(Value::object({{"pvpId", "pb"}, {"aId", ME}, {"bId", "bot-1"}, {"opponentName", "Robo"}}), false);
    // The details request is left unanswered in this test, so what follows must hold for a bot's
    // profile before any details are there.
    auto screen = open("bot-1", botGame);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isBot());
    EXPECT_FALSE(screen->gameDataPanel()->visible());
    EXPECT_FALSE(shown(screen->interactionPanel(), "chatButton"));
    EXPECT_FALSE(shown(screen->interactionPanel(), "statsButton"));
    // A button of its own takes the place of the usual chat and stats buttons, both hidden above.
    ASSERT_TRUE(screen->botStatsButton());
    EXPECT_EQ(textAt(screen->botStatsButton(), "textfield"), en("STATS_BTN"));
    tapOn(screen->botStatsButton());
    ASSERT_FALSE(chat.calls.empty());
    // The bot's statistics are opened through the chat controller, with the bot's id at the end of
    // the recorded call.
    EXPECT_EQ(chat.calls.back(), "ChatController.showStats:bot-1");
}

// The more-options menu of a stranger offers only the report; a blocked player's offers the
// unblock, whose confirmed success makes the player a previous opponent and refreshes.
TEST_F(ProfileScreenTest, TheMoreOptionsOfAStrangerReportAndOfABlockedPlayerUnblockAndRefresh) {
    auto stranger = open("8");
    ASSERT_TRUE(answerDetails(detailsData("8", "Ben")));
    // The menu opens with a movement, so frames have to run before its state and its buttons are
    // read.
    tapOn(stranger->header()->getChildByName("moreButton"));
    frames(60);
    ASSERT_TRUE(stranger->moreOptions()->isOpen());
    EXPECT_FALSE(shown(stranger->moreOptions()->panel(), "blockButton"));
    EXPECT_EQ(textAt(stranger->moreOptions()->panel(), "reportButton.textfield"), en("REPORT_USER"));
    // The stranger's profile must be left first; otherwise the blocked player's would not open.
    screens->showPreviousScreen();
    frames(60);

    auto blocked = open("9");
    ASSERT_TRUE(answerDetails(detailsData("9", "Cid", {{"isBlockedByUser", true}})));
    tapOn(blocked->header()->getChildByName("moreButton"));
    frames(60);
    ASSERT_TRUE(shown(blocked->moreOptions()->panel(), "blockButton"));
    EXPECT_EQ(textAt(blocked->moreOptions()->panel(), "blockButton.textfield"), en("UNBLOCK_USER"));
    // This tap only brings up the question. The unblock is sent after the yes button is tapped in
    // the popup.
    tapOn(blocked->moreOptions()->panel()->getChildByName("blockButton"));
    frames(60);
    auto popup = std::dynamic_pointer_cast<TwoButtonPopup>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->clip());
    // Counted before the confirmation, so that exactly one more request shows the refresh,
    // whatever the two openings sent.
    const int before = requestsTo("api/v3/profile/details");
    tapOn(popup->clip()->getChildByName("yesButton"));
    frames(120);
    // The replies follow the controller's two steps: the unblock first, then the previous game
    // with the player. The second one can be answered only after the first, and it carries the
    // game that makes player 9 a previous opponent.
    ASSERT_TRUE(respond("api/v3/me/block/unblock", Value::object({{"success", true}})));
    frames(10);
    ASSERT_TRUE(respond("api/v3/pvp/opponents/previous/pvp",
                        Value::object({{"pvpId", "p9"}, {"aId", ME}, {"bId", "9"}, {"opponentName", "Cid"}})));
    frames(30);
    // Read from the same screen object, so the change reached the open profile without leaving it.
    EXPECT_TRUE(blocked->isPreviousOpponent());
    EXPECT_EQ(requestsTo("api/v3/profile/details"), before + 1) << "refreshed";
}

}  // namespace
}  // namespace qx::test
