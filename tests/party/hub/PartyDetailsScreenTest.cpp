/*
 * Checks the party details screen by putting a party with chosen fields in the store, building the
 * screen for it on a test stage and reading back texts, visibility and frame labels. Translations
 * come back as their keys, so expectations name a key and its values instead of wording. Most
 * tests go through storeParty and then show, which replaces the previous screen, so one test can
 * walk a table of parties. Popups are answered by completing or failing their futures, and the
 * event loop has to be flushed afterwards before results are read. The stage, loop, user and
 * recorded server paths are shared through the base fixture.
 */
#include "party/hub/PartyDetailsScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "platform/display/Shape.h"
#include "party/logic/PartyManagerFixture.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyService.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/User.h"
#include "support/FakeSettingsController.h"
#include "ui/ITranslationManager.h"

namespace qx {
namespace {

// Texts as "KEY" or "KEY{name=value,...}".
class KeyTranslations : public ITranslationManager {
public:
    // All texts go through keys, so setText on a field and a direct lookup give the same string
    // for the same key and values.
    std::string getText(const std::string& key, const Value& values) override { return keys.getText(key, values); }
    void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool, bool, bool,
                 bool) override {
        // The four layout flags are ignored and a null field is skipped; only the text reaches the
        // field.
        if (field) field->setText(getText(key, values));
    }
    std::string getCurrentLocale() override { return "en"; }
    std::string getCurrentHalvexLocale() override { return "en-US"; }
    test::KeyTextProvider keys;
};

// Complete grand prize data, so that a party carrying it gets the taller band, the terms button
// and the grand prize popup. The link test replaces only its externalTermsUrl.
const Value PARTY_DETAILS_SCREEN_GRAND_PRIZE = Value::object({{"externalTermsUrl", "https://example.com/terms"},
                                         {"detailsButtonLabel", "Prize terms"},
                                         {"popupTitleText", "Win a trip"},
                                         {"popupBodyText", "The best player wins."},
                                         {"popupLinkText", "Terms"},
                                         {"popupYesText", "Let's go"},
                                         {"popupNoText", "Later"}});

// A reward band that covers both end ranks: band(2, 10, 100) gives 100 coins to ranks 2 to 10.
// Power-ups and xp are zero, so coins are the only reward.
Value band(int from, int to, int coins) {
    return Value::object({{"fromRank", from}, {"toRank", to}, {"coins", coins}, {"powerUps", 0}, {"xp", 0}});
}

// Fixture that installs its own translation and settings objects for the static UI helpers and
// owns at most one live screen. The helpers below address parts by dotted path, relative either to
// the screen or to its footer.
class PartyDetailsScreenTest : public test::PartyManagerFixture {
protected:
    // The static helpers receive raw pointers to members of this fixture, which is why the
    // destructor has to replace them again. The player's level of 3 matters to the footer case
    // that asks for level 40.
    PartyDetailsScreenTest() {
        UIUtils::setTranslationManager(&keyed);
        FontManager::setTranslationManager(&keyed);
        UIUtils::setSettingsController(&settings);
        service().processLevelAndXP(Value::object({{"level", 3}}));
        // Registers these popup classes by name with the recording popups, so that a test can read
        // which one was opened.
        for (const char* name : {"PartyRoundsNotEnoughPopup", "PartyEnterRoundsPopup", "PartyRedoRoundsPopUp",
                                 "PartyLeaderboardScreen"})
            popups.popup(name);
    }
    // The screen is destroyed first, while the managers it was built with are still installed. The
    // base fixture's translations go back in afterwards, because keyed and settings die with this
    // object while the static helpers live on.
    ~PartyDetailsScreenTest() override {
        if (screen) screen->destroy();
        UIUtils::setSettingsController(nullptr);
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
    }

    // Extra entries are set after the defaults of party(id), so they win over a default with the
    // same key. The returned party is the object handed to the store, and a test may go on
    // updating it.
    PartyPtr storeParty(const std::string& id, const std::vector<ValueObject::Entry>& extra = {}) {
        Value data = party(id);
        for (const auto& [key, value] : extra) data.set(key, value);
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(data);
        Vono::store().updateModel(p, true);
        return p;
    }
    // The details of the party on the stage.
    void show(const PartyPtr& p) {
        // The old screen is destroyed and taken off the stage before the next one is built, so
        // parts found later belong to the current party.
        if (screen) {
            screen->destroy();
            UIUtils::removeFromParent(screen);
        }
        screen = std::make_shared<PartyDetailsScreen>(p);
        // Same order as a real transition: prepare, add to the stage, then flush so that work
        // queued during building is done before anything is read.
        screen->prepareForTransitionIn();
        stage->addChild(screen);
        loop().flush();
    }
    // Looks in the scroll container first and then in the whole view, so callers need not know
    // which of the two holds a part. The result is null when neither has it.
    DisplayObjectPtr part(const std::string& path) const {
        if (auto object = screen->scrollContainer()->getDescendant(path)) return object;
        return screen->view()->getDescendant(path);
    }
    std::string text(const std::string& path) const {
        auto field = std::dynamic_pointer_cast<TextField>(part(path));
        return field ? field->text() : "<none>";
    }
    // Needs the object's own visible flag and that of its direct parent. An object that is not
    // found counts as not shown.
    bool shown(const std::string& path) const {
        auto object = part(path);
        return object && object->visible() && (!object->parent() || object->parent()->visible());
    }
    // The footer is searched on its own, so these paths start below it, as in
    // "playButton.playText".
    std::string footerText(const char* path) const {
        auto field = screen->footer()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // Clicks by dispatching the event straight to the button, then moves the loop on so that the
    // press is handled. The fatal assertion leaves only this helper, not the calling test.
    void pressPlay() {
        auto button = screen->footer()->getChildByName("playButton");
        ASSERT_TRUE(button);
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(100);
    }
    // Gives "none" when no popup was recorded, so a test can also state that a press opened
    // nothing.
    std::string popupName() {
        auto popup = recordingPopup();
        return popup ? popup->className : "none";
    }
    // Stores both the quiz data and a performance without answers. Both carry the id "q1", so they
    // describe the same round.
    void storeUnfinishedRound(const PartyPtr& p) {
        manager.storeQuizData(CachedQuizData(p->id(), {}, Value::object({{"id", "q1"}})));
        PartyQuiz quiz(p, "pl", {}, {}, 0, Value::object({{"id", "q1"}}));
        quiz.setId("q1");
        ASSERT_TRUE(manager.storeQuizPerformance(quiz, MyQuizAnswers({})));
    }

    KeyTranslations keyed;
    test::FakeSettingsController settings;
    std::shared_ptr<PartyDetailsScreen> screen;
};

// The height is a sum: 460 for the plain band, 80 more for a round limit or a VIP rule, 77 more
// for a grand prize. Limited with a grand prize is therefore 460 + 80 + 77 = 617. The height comes
// from a static function, so no screen is built.
TEST_F(PartyDetailsScreenTest, TheBandGrowsForRulesAndForTheGrandPrize) {
    struct Case {
        const char* name;
        std::vector<ValueObject::Entry> data;
        double height;
    };
    const std::vector<Case> cases = {
        {"plain", {}, 460},
        {"limited", {{"maxRounds", 3}}, 540},
        {"vip only", {{"requirements", Value::object({{"vipStatus", true}})}}, 540},
        {"plain with a grand prize", {{"grandWinnerData", PARTY_DETAILS_SCREEN_GRAND_PRIZE}}, 537},
        {"limited with a grand prize", {{"maxRounds", 3}, {"grandWinnerData", PARTY_DETAILS_SCREEN_GRAND_PRIZE}}, 617},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value data = party(c.name);
        for (const auto& [key, value] : c.data) data.set(key, value);
        Party p(c.name);
        p.updateWithObject(data);
        EXPECT_EQ(PartyDetailsScreen::getHeaderHeight(p), c.height);
    }
}

// The three rows place NOW before the start, between end and completion, and after completion.
// Rank 4 is set in each of them, yet the rank row stays hidden and the reward section is shown.
TEST_F(PartyDetailsScreenTest, TheTimeFooterAndRankRowFollowThePartyState) {
    struct Case {
        const char* name;
        double start, end, complete;
        bool timeShown;
        const char* time;
        bool footer;
    };
    const std::vector<Case> cases = {
        {"future", NOW + 600, NOW + 4200, NOW + 4500, false, "", true},
        {"waiting", NOW - 7200, NOW - 60, NOW + 600, true, "PARTY_CLOSED_TITLE", false},
        {"collect", NOW - 7200, NOW - 600, NOW - 60, true, "PARTY_CLOSED_TITLE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(storeParty(c.name, {{"startTime", c.start}, {"endTime", c.end}, {"completeTime", c.complete}, {"myRank", 4}}));
        EXPECT_EQ(shown("topSection.content.shortTimer"), c.timeShown);
        // The time text is compared only when the timer is shown; the future row leaves it empty.
        if (c.timeShown) {
            EXPECT_EQ(text("topSection.content.shortTimer.timeText"), c.time);
        }
        EXPECT_EQ(screen->footer()->visible(), c.footer);
        EXPECT_FALSE(shown("scrollContent.rankSprite"));
        EXPECT_TRUE(shown("scrollContent.rewardSection"));
    }
}

// The ordinals cover the exceptions: 21 takes "st" from its last digit, while 11, 12, 13 and also
// 112 take "th" because their last two digits decide.
TEST_F(PartyDetailsScreenTest, AnEnteredPlayerSeesTheRankRowWithTheRanksOrdinalAndRewards) {
    const Value rewards = Value::list({band(1, 1, 500), band(2, 10, 100), band(11, 200, 10)});
    struct Case {
        int rank;
        const char* ordinal;
    };
    for (const Case c : {Case{21, "21st"}, Case{112, "112th"}, Case{11, "11th"}, Case{12, "12th"}, Case{13, "13th"},
                         Case{2, "2nd"}}) {
        SCOPED_TRACE(c.rank);
        // The rank is part of the id, so each case is a party of its own. Rewards follow the band:
        // rank 2 lies in 2 to 10 and gets 100, the other ranks lie in 11 to 200 and get 10.
        show(storeParty("p" + std::to_string(c.rank),
                        {{"myRank", c.rank}, {"myScore", 12345}, {"rewards", rewards}}));
        EXPECT_TRUE(shown("scrollContent.rankSprite"));
        EXPECT_TRUE(shown("scrollContent.viewLeaderboardButton"));
        EXPECT_FALSE(shown("scrollContent.rewardSection"));
        EXPECT_EQ(text("scrollContent.rankSprite.nameText"), "ME");
        EXPECT_EQ(text("scrollContent.rankSprite.rankText"), c.ordinal);
        // The score of 12345 is written with a thousands separator.
        EXPECT_EQ(text("scrollContent.rankSprite.scoreText"), "12,345");
        EXPECT_EQ(text("scrollContent.rankSprite.rewards.rewardAmount"), c.rank <= 10 ? "100" : "10");
    }
    // Not entered: the top three with their ordinals.
    show(storeParty("fresh", {{"rewards", rewards}}));
    // Without a rank the two areas swap: the reward section is shown and the rank row is hidden.
    EXPECT_TRUE(shown("scrollContent.rewardSection"));
    EXPECT_FALSE(shown("scrollContent.rankSprite"));
    EXPECT_EQ(text("scrollContent.rewardSection.firstText"), "1st");
    EXPECT_EQ(text("scrollContent.rewardSection.thirdText"), "3rd");
}

TEST_F(PartyDetailsScreenTest, ATopRewardsAmountKeepsItsRoomBeforeThePlusAfterItInColumnsWithTheOtherRanks) {
    // A band for a single rank with coins, xp and a badge, so that its widget needs dividers
    // between several rewards.
    const auto rank = [](int at, int coins, int xp) {
        return Value::object({{"fromRank", at}, {"toRank", at}, {"coins", coins}, {"xp", xp}, {"badges", Value::list({"b1"})}});
    };
    show(storeParty("top", {{"rewards", Value::list({rank(1, 1000, 150), rank(2, 500, 100), rank(3, 250, 50)})}}));
    ASSERT_TRUE(shown("scrollContent.rewardSection"));
    // Zero means that no coin was measured yet. The first widget sets the column and the second is
    // compared with it.
    double coinX = 0;
    for (const char* widget : {"scrollContent.rewardSection.reward_1", "scrollContent.rewardSection.reward_2"}) {
        SCOPED_TRACE(widget);
        const auto clip = std::dynamic_pointer_cast<MovieClip>(part(widget));
        ASSERT_TRUE(clip);
        const auto amount = clip->getDescendantAs<TextField>("rewardAmount");
        const DisplayObjectPtr plus = clip->getChildByName("plusDivider2");
        const DisplayObjectPtr coin = clip->getChildByName("secondReward");
        ASSERT_TRUE(amount && plus && coin && amount->getLineMetrics(0));
        // The measured line is used instead of the field's box, since the box can be wider than
        // the text drawn in it.
        const auto line = *amount->getLineMetrics(0);
        // Distance from the right end of the drawn amount to the left edge of the plus, both in
        // the clip's coordinates. At least 10 must remain.
        EXPECT_GE(plus->getBounds(clip.get()).left() - (amount->x() + line.x + line.width), 10) << amount->text();
        // On the other side the coin has to end before the first drawn digit.
        EXPECT_LT(coin->getBounds(clip.get()).right(), amount->x() + line.x) << amount->text();
        if (coinX == 0) coinX = coin->x();
        EXPECT_EQ(coin->x(), coinX) << "the ranks' coins stand in one column";
    }
}

// The coming party is shown first on purpose: once the current party has set the flag on the user,
// the check that it is absent could no longer hold.
TEST_F(PartyDetailsScreenTest, OpeningACurrentPartySetsTheFirstClickFlagAndAComingOneDoesNot) {
    auto user = proxy().currentUser();
    show(storeParty("soon", {{"startTime", NOW + 600}}));
    EXPECT_FALSE(user->hasFlag("firstPartyClicked"));
    show(storeParty("now"));
    EXPECT_TRUE(user->hasFlag("firstPartyClicked"));
}

// Each row gives the party's fields, the expected footer frame and the texts on it. The frame
// decides which fields are read below, because the frames carry different parts.
TEST_F(PartyDetailsScreenTest, TheFooterFitsThePartyAndThePlayer) {
    struct Case {
        const char* name;
        std::vector<ValueObject::Entry> data;
        const char* frame;
        const char* text;   // the button's text, or the row's text
        const char* count;  // the count, "" when the row has none
    };
    // The round shown is the one about to be played, so roundsPlayed 1 gives currentRound=2 and 2
    // gives 3. The level row asks for 40 while the player has 3, and still expects the normal
    // footer with a cost of 1.
    const std::vector<Case> cases = {
        {"normal", {{"ticketCost", 2}}, "normal", "PARTY_PLAY_FOR", "2"},
        {"paid limited, not entered", {{"maxRounds", 3}, {"paid", true}, {"roundsPlayed", 1}}, "playingRounds",
         "PLAY_ROUND{currentRound=2,totalRounds=3}", ""},
        {"paid limited, entered", {{"maxRounds", 3}, {"paid", true}, {"roundsPlayed", 2}, {"myRank", 5}}, "playingRounds",
         "PLAY_ROUND{currentRound=3,totalRounds=3}", ""},
        {"unpaid limited, not entered", {{"maxRounds", 3}, {"ticketsToEnter", 2}, {"powerUpsToEnter", 1}}, "entryFee",
         "PARTY_ENTER_FOR", "2"},
        {"vip only", {{"requirements", Value::object({{"vipStatus", true}})}}, "noVIP", "BECOME_VIP_AND_PLAY", ""},
        {"vip only, limited", {{"maxRounds", 3}, {"requirements", Value::object({{"vipStatus", true}})}}, "noVIProunds",
         "BECOME_VIP_AND_PLAY", ""},
        {"badge needed", {{"requirements", Value::object({{"badges", Value::object({{"rock", 2}})}})}}, "noBadge",
         "PARTY_NO_BADGE", ""},
        {"level needed only", {{"requirements", Value::object({{"level", 40}})}}, "normal", "PARTY_PLAY_FOR", "1"},
        {"coming", {{"startTime", NOW + 600}}, "scheduled", "", ""},
        {"coming, limited", {{"startTime", NOW + 600}, {"maxRounds", 3}}, "scheduledRounds", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(storeParty(c.name, c.data));
        EXPECT_TRUE(screen->footer()->visible());
        EXPECT_EQ(screen->footer()->currentFrameLabel(), c.frame);
        // A std::string makes the comparisons below compare characters, not the pointers of two
        // literals.
        const std::string frame = c.frame;
        if (frame == "noVIP" || frame == "noVIProunds") {
            EXPECT_EQ(footerText("vipButton.playText"), c.text);
        } else if (frame == "noBadge") {
            EXPECT_EQ(footerText("textfield"), c.text);
        } else if (frame == "scheduled" || frame == "scheduledRounds") {
            // Only the key is searched for, because the text also carries values that depend on
            // the remaining time.
            EXPECT_NE(footerText("timeDisplay.textfield").find("PARTY_UPCOMING_TIME"), std::string::npos);
        } else {
            EXPECT_EQ(footerText("playButton.playText"), c.text);
        }
        if (frame == "normal") {
            EXPECT_EQ(footerText("playButton.text"), c.count);
        }
        if (frame == "entryFee") {
            EXPECT_EQ(footerText("playButton.ticketNum"), c.count);
        }
        // These two frames show the number of rounds in a text of their own, outside the button.
        if (frame == "scheduledRounds" || frame == "noVIProunds") {
            EXPECT_EQ(footerText("roundsText"), "ROUNDS_SHORT{numRounds=3}");
        }
    }
}

// Two separate reasons for a price of 0 in a party that costs 2 tickets. The first half has a
// balance of 0 and unlimited tickets until after NOW; the second has 5 tickets and an unfinished
// round.
TEST_F(PartyDetailsScreenTest, AnUnlimitedTicketOrAStoredRoundPlaysForNothing) {
    PartyPtr p = storeParty("p1", {{"ticketCost", 2}});
    proxy().currentUser()->updateTickets(Value::object({{"balance", 0}, {"unlimitedUntil", NOW + 600}}));
    show(p);
    EXPECT_EQ(footerText("playButton.playText"), "PARTY_PLAY_FOR");
    EXPECT_EQ(footerText("playButton.text"), "0");

    proxy().currentUser()->updateTickets(Value::object({{"balance", 5}}));
    // The round is stored before the screen is built again, so the new footer finds it and offers
    // to resume.
    storeUnfinishedRound(p);
    show(p);
    EXPECT_EQ(footerText("playButton.playText"), "PARTY_RESUME");
    EXPECT_EQ(footerText("playButton.text"), "0");
}

// One round of four played has to fill a quarter of the button's first child, within half a unit.
TEST_F(PartyDetailsScreenTest, APaidLimitedPartyShowsAProportionalBar) {
    show(storeParty("p1", {{"maxRounds", 4}, {"paid", true}, {"roundsPlayed", 1}}));
    auto button = screen->footer()->getDescendantAs<DisplayObjectContainer>("playButton");
    ASSERT_TRUE(button);
    auto progress = button->getChildByName("progress");
    ASSERT_TRUE(progress);
    EXPECT_NEAR(progress->width(), button->getChildAt(0)->width() / 4, 0.5);
}

// Three of three rounds are played and the party is not paid, so the footer returns to the entry
// frame but shows the redo price of 1, not the entry price of 2.
TEST_F(PartyDetailsScreenTest, AllRoundsPlayedUnpaidOffersTheRedoAndItsButtonOpensTheRedoPopup) {
    PartyPtr p = storeParty("p1", {{"maxRounds", 3}, {"roundsPlayed", 3}, {"myRank", 7}, {"ticketsToEnter", 2},
                                   {"powerUpsToEnter", 0}, {"ticketsToRedo", 1}, {"powerUpsToRedo", 0}});
    show(p);
    EXPECT_EQ(screen->footer()->currentFrameLabel(), "entryFee");
    EXPECT_EQ(footerText("importantText"), "ROUNDS_FINISHED{numRounds=3}");
    EXPECT_EQ(footerText("playButton.playText"), "PARTY_REDO_FOR");
    EXPECT_EQ(footerText("playButton.ticketNum"), "1");
    // No power-ups: only the ticket part, centred in the button.
    EXPECT_FALSE(screen->footer()->getDescendant("playButton.powerUpNum")->visible());
    auto text = screen->footer()->getDescendantAs<TextField>("playButton.playText");
    auto count = screen->footer()->getDescendantAs<TextField>("playButton.ticketNum");
    auto button = screen->footer()->getChildByName("playButton");
    // The left end of the line is taken as the label's right edge less its text width, and the
    // right end as the start of the count plus its text width. The free space on both sides may
    // differ by up to 40.
    const double left = text->x() + text->width() - text->textWidth();
    const double right = count->x() + count->textWidth();
    EXPECT_NEAR(left - 0, button->width() - right, 40) << "the line stands near the middle";
    pressPlay();
    EXPECT_EQ(popupName(), "PartyRedoRoundsPopUp");
}

// The party is changed under a live screen and the display is updated by hand. The notice follows
// the new state, while the cost label written first is kept.
TEST_F(PartyDetailsScreenTest, TheEntryCostIsWrittenOncePerScreen) {
    PartyPtr p = storeParty("p1", {{"maxRounds", 3}, {"ticketsToEnter", 2}, {"powerUpsToEnter", 4}});
    show(p);
    EXPECT_EQ(footerText("playButton.playText"), "PARTY_ENTER_FOR");
    EXPECT_EQ(footerText("playButton.powerUpNum"), "4");
    p->updateWithObject(Value::object({{"roundsPlayed", 3}, {"myRank", 3}}));
    screen->updateEventDisplay();
    EXPECT_EQ(footerText("importantText"), "ROUNDS_FINISHED{numRounds=3}");
    EXPECT_EQ(footerText("playButton.playText"), "PARTY_ENTER_FOR") << "the first label stays";
}

// Covers the ways a press can end when the player cannot pay. A plain party goes straight to the
// ticket purchase, while a limited one shows a popup first and opens a shop once that is accepted.
TEST_F(PartyDetailsScreenTest, PlayFlowSendsShortfallsToTheShopsAndAsksBeforeEntering) {
    auto user = proxy().currentUser();
    // Too few tickets: the ticket purchase popup at once.
    show(storeParty("poor", {{"ticketCost", 50}}));
    pressPlay();
    auto* shopPopups = dynamic_cast<test::RecordingShopPopupController*>(screens->shopPopupController());
    ASSERT_TRUE(shopPopups);
    EXPECT_TRUE(shopPopups->ticketFuture) << "the ticket purchase popup, without an eligibility popup";
    EXPECT_EQ(popupName(), "none");
    // The open popup is removed so that the next presses start without one.
    screens->removePopup();

    // An entry that cannot be afforded: the not-enough popup, then the shop that is short.
    struct Case {
        int tickets;
        const char* shop;
    };
    // With 1 ticket of 3 the ticket shop opens although power-ups are short as well. With 5
    // tickets only the power-ups are short, so their shop opens.
    for (const Case c : {Case{1, "ShopController.openTicketShop:party details"}, Case{5, "ShopController.openPowerupShop:party details"}}) {
        SCOPED_TRACE(c.shop);
        user->setTickets(c.tickets);
        show(storeParty(std::string("dear") + c.shop, {{"maxRounds", 3}, {"ticketsToEnter", 3}, {"powerUpsToEnter", 50}}));
        // Empties the log so that the comparison sees only the shop calls of this press.
        log.clear();
        pressPlay();
        ASSERT_EQ(popupName(), "PartyRoundsNotEnoughPopup");
        // Completing the future stands for the player accepting the popup; the flush lets the
        // waiting code run before the log is read.
        recordingPopup()->futures.future->complete();
        loop().flush();
        EXPECT_EQ(logged("ShopController.open"), std::vector<std::string>{c.shop});
        screens->removePopup();
    }
}

// Walks the order of questions: grand prize popup, then entry popup. A failed future stands for a
// refusal, and a refusal at either step must leave both the server paths and the 5 tickets as they
// were.
TEST_F(PartyDetailsScreenTest, ADeclinedPopupSpendsNothingAndTheGrandPrizeAsksAgainAtTheNextPress) {
    PartyPtr p = storeParty("p1", {{"maxRounds", 3}, {"ticketsToEnter", 1}, {"grandWinnerData", PARTY_DETAILS_SCREEN_GRAND_PRIZE}});
    show(p);
    // Snapshot taken after the screen is shown, so requests made while building it do not count
    // against the presses.
    const std::vector<std::string> before = paths();
    pressPlay();
    ASSERT_EQ(popupName(), "GrandWinnerPartyPopUp");
    recordingPopup()->futures.future->fail();
    loop().flush();
    pressPlay();
    ASSERT_EQ(popupName(), "GrandWinnerPartyPopUp") << "asked again while no round is played";
    recordingPopup()->futures.future->complete();
    loop().flush();
    ASSERT_EQ(popupName(), "PartyEnterRoundsPopup");
    recordingPopup()->futures.future->fail();
    loop().flush();
    EXPECT_EQ(paths(), before) << "nothing was sent to the server";
    EXPECT_EQ(proxy().currentUser()->tickets(), 5);
}

// The opener is replaced by one that records addresses and reports success, so no browser is
// involved.
TEST_F(PartyDetailsScreenTest, TheTermsLinkOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    auto capabilities = std::make_shared<MobileDeviceCapabilities>(
        std::vector<std::string>{}, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    auto registry = NativeServiceRegistry::instance();
    ASSERT_TRUE(registry);
    // The registry is shared by the process, so the earlier capabilities are kept and put back
    // after the loop.
    const auto previous = registry->deviceCapabilities();
    registry->setDeviceCapabilities(capabilities);
    for (const char* url : {"https://example.com/terms", "javascript:alert(1)", "file:///etc/passwd"}) {
        Value prize = PARTY_DETAILS_SCREEN_GRAND_PRIZE;
        prize.set("externalTermsUrl", url);
        show(storeParty(std::string("p-") + url, {{"grandWinnerData", prize}}));
        auto button = screen->view()->getDescendant("topSection.content.button");
        // The button is expected for all three addresses; the choice is made at the click, and
        // only the https one may reach the opener.
        ASSERT_TRUE(button && button->visible());
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    registry->setDeviceCapabilities(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms"});
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// Builds the screen by hand, because show passes no block. The block stands for the rectangle of
// the party list from which the opening starts, 460 high at y 300.
TEST_F(PartyDetailsScreenTest, TheOpeningAnimationContinuesFromTheListsBlockAndThenScrolls) {
    auto block = std::make_shared<Shape>();
    block->graphics().beginFill(0x0060D1);
    block->graphics().drawRect(0, 0, 640, 460);
    block->graphics().endFill();
    block->setY(300);
    screen = std::make_shared<PartyDetailsScreen>(storeParty("p1"), block);
    screen->prepareForTransitionIn();
    stage->addChild(screen);
    loop().flush();
    EXPECT_TRUE(screen->openingAnimationRunning());
    EXPECT_EQ(block->parent(), screen.get()) << "the block stands behind the screen while it opens";
    EXPECT_FALSE(screen->scroller()) << "no scrolling before the end";
    // Long enough for the opening to end. After it the block has left the screen, the scroller
    // exists and the footer rests at its final place.
    loop().advance(2000);
    EXPECT_FALSE(screen->openingAnimationRunning());
    EXPECT_EQ(block->parent(), nullptr);
    EXPECT_TRUE(screen->scroller());
    EXPECT_NEAR(screen->footer()->y(), screen->footerY(), 0.01);
}

TEST_F(PartyDetailsScreenTest, TheNameKeepsClearOfTheBellCentredWhereItCanAndCutOnlyPastTheRoomBeforeTheBell) {
    struct Case {
        const char* name;
        bool centred;
        bool cut;
    };
    // Three lengths for three outcomes: the short name is centred, the middle one is moved off
    // centre but stays whole, and the long one is shortened as well.
    const Case cases[] = {
        {"Party p1", true, false},
        {"Pesta Harian Country", false, false},
        {"Pesta Harian Country dan Rock Klasik", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(storeParty("p1", {{"name", c.name}}));
        // Laid out twice: the second lay-out starts from the box as drawn.
        show(storeParty("p1", {{"name", c.name}}));
        auto name = std::dynamic_pointer_cast<TextField>(part("topSection.content.nameText"));
        auto bell = part("topSection.content.notificationToggle");
        ASSERT_TRUE(name && bell && bell->visible());
        EXPECT_EQ(name->text() != c.name, c.cut) << name->text();
        const auto line = name->getLineMetrics(0);
        ASSERT_TRUE(line);
        // Right end of the drawn text: the field's position, the text gutter, the line's own
        // offset and its width.
        const double lineRight = name->x() + TextEngine::GUTTER + line->x + line->width;
        EXPECT_LE(lineRight, bell->getBounds(name->parent()).x - 16) << "the name's line keeps clear of the bell";
        // The art centres the name's box of 520 at 320.
        EXPECT_EQ(std::abs(name->x() + name->width() / 2 - 320) < 0.5, c.centred);
        // A name that gives way to the bell may move left, but not past 24.
        EXPECT_GE(name->x(), 24);
    }
}

TEST_F(PartyDetailsScreenTest, AnOrientationChangeRebuildsTheScreenForTheSameParty) {
    PartyPtr p = storeParty("p1", {{"maxRounds", 3}, {"ticketsToEnter", 2}});
    show(p);
    // Holding the old view keeps it alive, so the new view cannot turn up at the same address and
    // the comparison stays meaningful.
    const MovieClipPtr before = screen->view();
    OrientationChangeListener::orientationChanged().dispatch();
    loop().flush();
    EXPECT_NE(screen->view(), before);
    EXPECT_EQ(screen->party(), p);
    EXPECT_EQ(text("topSection.content.nameText"), "Party p1");
    EXPECT_EQ(screen->footer()->currentFrameLabel(), "entryFee");
    // The rebuilt screen stands in its final state at once; the opening is not played again.
    EXPECT_FALSE(screen->openingAnimationRunning());
}

// A tap on the bell of a notified type, with reminders possible, turns that type's reminders
// off and draws the bell off.
TEST_F(PartyDetailsScreenTest, ABellTapOnANotifiedTypeTurnsItsRemindersOff) {
    auto user = proxy().currentUser();
    user->addPartyTypeToNotify("rock");
    // Set before the screen is built, so that the bell is first drawn with reminders possible.
    fakes.push->partyNotifications = true;
    show(storeParty("a"));
    auto bell = std::dynamic_pointer_cast<MovieClip>(part("topSection.content.notificationToggle"));
    ASSERT_TRUE(bell);
    // Frame 1 is the bell switched on and frame 2 switched off. Checking the start proves that the
    // tap made the change.
    ASSERT_EQ(bell->currentFrame(), 1);
    bell->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().flush();
    EXPECT_TRUE(user->partyTypesToNotify().empty());
    EXPECT_EQ(bell->currentFrame(), 2);
}

}  // namespace
}  // namespace qx
