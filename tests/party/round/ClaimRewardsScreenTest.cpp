/*
 * Tests the claim screen from the outside: a test loads ended parties, lets the manager open the
 * screen, answers or refuses the collect request by hand, then moves a simulated clock and taps
 * buttons. What the player sees is read back from the card's display tree, so the names of clips
 * and fields are part of what is checked. Order matters: opening the screen sends the request, the
 * reply comes after that, and time has to pass before the first tap. The last test does without
 * the screen and runs the reward animation on a clip built by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/round/ClaimRewardsScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeGameHost.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"
#include "support/RecordingScreen.h"

namespace qx::test {
namespace {

// Texts with their values, as "KEY{name=value,...}".
class ValueTranslations : public FakeTranslationManager {
public:
    // Spells the values out beside the key, so an expectation such as
    // "PARTY_RANK_MESSAGE_PAST{num=4}" fails on a wrong number as well as on a wrong key.
    std::string getText(const std::string& key, const Value& values = {}) override { return keys.getText(key, values); }
    KeyTextProvider keys;
};

// A host whose server-error popups hand out futures the test settles.
class ErrorPopupHost : public FakeGameHost {
public:
    // The base call still runs, but its result is dropped; the caller gets a new future that the
    // test completes through popups, in the order the popups were asked for.
    FuturePtr showServerErrorPopup(const std::string& addedText) override {
        FakeGameHost::showServerErrorPopup(addedText);
        popups.push_back(std::make_shared<TriggerFuture>());
        return popups.back();
    }
    std::vector<TriggerFuturePtr> popups;
};

// The claim screen opened by the party manager over ended parties the player ranked in, with
// the collects answered by the test and the final leaderboard standing in by name.
class ClaimRewardsScreenTest : public PartyRoundFixture {
protected:
    ClaimRewardsScreenTest() {
        popups.screen("LeaderboardScreen");
        UserFlagsController::instance().setFlag(UserFlagsController::PARTY_BUTTON_HIT);
        UIUtils::setTranslationManager(&valueTexts);
        FontManager::setTranslationManager(&valueTexts);
    }
    // Runs before the member valueTexts is destroyed, so the two static text users are handed back
    // to the other provider while their pointer is still good. Without this they would keep
    // pointing at a dead object after the test.
    ~ClaimRewardsScreenTest() override {
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
    }

    // An ended party that ranked the player at rank, inside a band paying the given amounts.
    static Value ended(const std::string& id, int rank, Value band, std::initializer_list<ValueObject::Entry> extra = {}) {
        // The band spans ranks 1 to 10, so the rank passed in has to lie there for the amounts to
        // be the player's; the tests use 1, 2 and 4.
        band.set("fromRank", 1);
        band.set("toRank", 10);
        // The three times lie before NOW in the order start, end, complete: 9000, 1000 and 500
        // earlier.
        Value p = party(id, {{"startTime", NOW - 9000}, {"endTime", NOW - 1000}, {"completeTime", NOW - 500},
                             {"myRank", rank}, {"claimReward", true}, {"rewards", Value::list({band})}});
        // Set last, so an extra entry can add a field or replace one of those above.
        for (const auto& [key, value] : extra) p.set(key, value);
        return p;
    }
    // Returns null when the screen on show is of another type, which is why callers assert the
    // result before using it.
    std::shared_ptr<ClaimRewardsScreen> open() {
        manager.showClaimRewardsScreenIfAny();
        loop().advance(100);
        return std::dynamic_pointer_cast<ClaimRewardsScreen>(screens->getCurrentScreen());
    }
    std::string text(ClaimRewardsScreen& screen, const std::string& path) {
        auto field = screen.card()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // Looks at direct children of the card only, and a child that does not exist counts as not
    // shown. An EXPECT_FALSE on this therefore holds for a hidden child and for an absent one.
    bool shown(ClaimRewardsScreen& screen, const std::string& name) {
        auto child = screen.card()->getChildByName(name);
        return child && child->visible();
    }
    // Sends the click straight to the target without looking at whether it is visible. The
    // assertion leaves only this helper on a null target: the test is marked failed but its body
    // goes on.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    void tapCard(ClaimRewardsScreen& screen, const std::string& name) { tap(screen.card()->getChildByName(name)); }
    // Moves the clock in steps of 17 ms and so rounds up: settle(600) makes 36 steps, 612 ms in
    // all. Checks that need an exact moment call advance directly instead.
    void settle(int ms = 3000) {
        for (int t = 0; t < ms; t += 17) loop().advance(17);
    }
    std::string coinCounter(ClaimRewardsScreen& screen, const char* clip = "reward") {
        auto field = screen.card()->getDescendantAs<TextField>(std::string(clip) + ".coinCounter.numCoinsText");
        return field ? field->text() : "<none>";
    }
    // Screens recorded by the fixture answer with their class name; a real screen gives "other"
    // and no screen "none".
    std::string currentName() {
        if (auto recorded = currentScreen()) return recorded->className;
        auto screen = screens->getCurrentScreen();
        return screen ? "other" : "none";
    }

    ValueTranslations valueTexts;
    ErrorPopupHost errorHost;
    TrackerController tracker{std::make_shared<FakeTrackerGameAccess>()};
};

TEST_F(ClaimRewardsScreenTest, OneRewardOfFiftyCoinsCountsUpAfterTheClaimAndNextOpensTheList) {
    loadParties({{"c1", ended("c1", 4, Value::object({{"coins", 50}}))}});
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(requestsTo("api/v3/party/collect"), 1);
    EXPECT_EQ(sent("api/v3/party/collect", "eventId"), "c1");
    // The reply carries the balance after the reward, 1050, so the count has to start from 1050 -
    // 50 = 1000.
    ASSERT_TRUE(respond("api/v3/party/collect", Value::object({{"coins", 1050}, {"event", Value::object()}})));
    settle(2500);

    EXPECT_EQ(screen->card()->currentFrame(), 1);
    EXPECT_FALSE(shown(*screen, "numRewardsText")) << "one card and nothing after it: no counter text";
    EXPECT_EQ(text(*screen, "rankText"), "PARTY_RANK_MESSAGE_PAST{num=4}");
    EXPECT_EQ(text(*screen, "local.textfield"), "PARTY_FINAL_LEADERBOARD");
    ASSERT_TRUE(shown(*screen, "claimButton"));
    EXPECT_EQ(text(*screen, "claimButton.textfield"), "CLAIM_PRIZE");
    EXPECT_FALSE(shown(*screen, "local"));

    tapCard(*screen, "claimButton");
    EXPECT_FALSE(shown(*screen, "claimButton"));
    loop().advance(100);
    EXPECT_EQ(coinCounter(*screen), "1000") << "the count starts from the balance less the reward";
    // Now 750 ms after the tap: 250 ms of delay and half of the 1 s count, so an even count would
    // stand near 1025. The bounds leave room for rounding and easing.
    loop().advance(150 + 500);
    const int halfway = std::stoi(coinCounter(*screen));
    EXPECT_GT(halfway, 1010);
    EXPECT_LT(halfway, 1040);
    // Reaches 1270 ms, just past the 1250 ms at which the count ends, yet well short of the
    // further second before the leaderboard button appears.
    loop().advance(520);
    EXPECT_EQ(coinCounter(*screen), "1050") << "50 coins count over 1 s after 0.25 s";
    EXPECT_FALSE(shown(*screen, "local")) << "the leaderboard state waits 1 s";
    settle(1200);
    EXPECT_TRUE(shown(*screen, "local"));
    EXPECT_TRUE(shown(*screen, "leaderboard"));
    EXPECT_EQ(text(*screen, "claimButton.textfield"), "NEXT_BTN");
    EXPECT_EQ(tracked("tournamentCollectReward").size(), 1u);

    tapCard(*screen, "claimButton");
    settle(600);
    EXPECT_EQ(currentName(), "PartyListScreen");
}

TEST_F(ClaimRewardsScreenTest, TwoPartiesCountTheirCardsAndShowOnlyTheFirstTwoRewards) {
    const Value band = Value::object({{"coins", 30}, {"tickets", 2}, {"badges", Value::list({"rock"})}});
    const Value grand = Value::object({{"externalTermsUrl", "javascript:alert(1)"}, {"detailsButtonLabel", "d"},
                                       {"popupTitleText", "t"}, {"popupBodyText", "b"}, {"popupLinkText", "l"},
                                       {"popupYesText", "y"}, {"popupNoText", "n"}});
    loadParties({{"c1", ended("c1", 2, band)}, {"c2", ended("c2", 1, band, {{"grandWinnerData", grand}})}});
    auto screen = open();
    ASSERT_TRUE(screen);
    // The balances already include this party's 30 coins and 2 tickets; the coin counter is later
    // expected to stop at this 1030.
    ASSERT_TRUE(respond("api/v3/party/collect", Value::object({{"coins", 1030}, {"tickets", 7}, {"event", Value::object()}})));
    settle(2500);
    // The test does not rely on which party comes first. It notes the one shown and derives the
    // frames from it: 4 for the grand-winner card, 2 for the other.
    const std::string firstParty = screen->currentParty()->id();
    const bool firstIsGrand = firstParty == "c2";

    EXPECT_EQ(screen->card()->currentFrame(), firstIsGrand ? 4 : 2);
    EXPECT_EQ(text(*screen, "numRewardsText"), "PARTY_CURRENT_OF_TOTAL{current=1,total=2}");
    ASSERT_EQ(screen->animations().size(), 2u) << "the tickets are neither shown nor animated";
    // The badge comes before the coins although the band names the coins first, so the coins land
    // in the second clip.
    EXPECT_EQ(screen->animations()[0]->resource().type(), "badge");
    EXPECT_EQ(screen->animations()[1]->resource().type(), "coins");

    tapCard(*screen, "claimButton");
    loop().advance(900);
    EXPECT_EQ(coinCounter(*screen, "secondReward"), "<none>") << "the coins wait for the badge's 1000 ms";
    // Brings the time since the tap to 2311 ms, past 1000 for the badge, 250 of delay and 1000 of
    // counting.
    settle(1400);
    EXPECT_EQ(coinCounter(*screen, "secondReward"), "1030");
    settle(1500);
    EXPECT_EQ(text(*screen, "claimButton.textfield"), "PARTY_NEXT_REWARD");

    // The final leaderboard and back: the same card, Next armed, the list read again.
    tapCard(*screen, "local");
    settle(600);
    EXPECT_EQ(currentName(), "LeaderboardScreen");
    // Going back has to bring up the same screen object, with its card already claimed, and not a
    // new one that would start over.
    screens->showPreviousScreen();
    settle(600);
    ASSERT_EQ(screens->getCurrentScreen(), screen);
    EXPECT_EQ(screen->currentParty()->id(), firstParty);
    EXPECT_EQ(text(*screen, "claimButton.textfield"), "PARTY_NEXT_REWARD");

    tapCard(*screen, "claimButton");
    settle(600);
    // The second party is collected only once its card is due, so the total rises from 1 to 2
    // here. The reply adds the same band again: 1030 + 30 coins and 7 + 2 tickets.
    ASSERT_EQ(requestsTo("api/v3/party/collect"), 2);
    ASSERT_TRUE(respond("api/v3/party/collect", Value::object({{"coins", 1060}, {"tickets", 9}, {"event", Value::object()}})));
    settle(2500);
    EXPECT_NE(screen->currentParty()->id(), firstParty);
    EXPECT_EQ(screen->card()->currentFrame(), firstIsGrand ? 2 : 4);
    EXPECT_EQ(text(*screen, "numRewardsText"), "PARTY_CURRENT_OF_TOTAL{current=2,total=2}");
    tapCard(*screen, "claimButton");
    settle(4000);
    EXPECT_EQ(text(*screen, "claimButton.textfield"), "NEXT_BTN");

    // The grand-winner card's terms button opens nothing but web pages.
    if (screen->currentParty()->grandWinnerData()) {
        // Reached when c2 was the second card; if it came first, the card on show now is c1's,
        // which has no grand-winner data.
        EXPECT_TRUE(shown(*screen, "global"));
        EXPECT_EQ(text(*screen, "rankText"), "PARTY_RANK_MESSAGE_PAST_LOCAL{num=1st}");
        tapCard(*screen, "global");
        EXPECT_TRUE(fakes.deviceCapabilities->actions.empty()) << "a javascript: address opens nothing";
        EXPECT_EQ(screens->getCurrentScreen(), screen);
    }
}

TEST_F(ClaimRewardsScreenTest, TheTermsButtonOpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c : {Case{"https://terms.test/p", true}, Case{"HTTP://terms.test/p", true}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"https://", false}}) {
        SCOPED_TRACE(c.url);
        fakes.deviceCapabilities->actions.clear();
        const Value grand = Value::object({{"externalTermsUrl", c.url}, {"detailsButtonLabel", "d"}, {"popupTitleText", "t"},
                                           {"popupBodyText", "b"}, {"popupLinkText", "l"}, {"popupYesText", "y"},
                                           {"popupNoText", "n"}});
        loadParties({{"g1", ended("g1", 1, Value::object({{"coins", 5}}), {{"grandWinnerData", grand}})}});
        auto screen = open();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(respond("api/v3/party/collect", Value::object({{"event", Value::object()}})));
        settle(2500);
        tapCard(*screen, "claimButton");
        settle(3000);
        ASSERT_TRUE(shown(*screen, "global"));
        tapCard(*screen, "global");
        EXPECT_EQ(fakes.deviceCapabilities->actions,
                  c.opens ? std::vector<std::string>{std::string("openURL ") + c.url} : std::vector<std::string>{});
        // Replaces the claim screen with an empty one, so the next address starts from a newly
        // opened screen and not from this card.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        settle(600);
    }
}

TEST_F(ClaimRewardsScreenTest, AFailedCollectShowsTheErrorPopupThenTheList) {
    loadParties({{"c1", ended("c1", 4, Value::object({{"coins", 50}}))}});
    auto screen = open();
    ASSERT_TRUE(screen);
    // Refusing the request takes the place of the reply; the popup's future then holds the screen
    // until it is completed below.
    refuse("api/v3/party/collect", "SERVER_ERROR");
    settle(1000);
    ASSERT_EQ(errorHost.popups.size(), 1u);
    EXPECT_EQ(screens->getCurrentScreen(), screen) << "the list waits for the popup";
    errorHost.popups[0]->complete();
    settle(600);
    EXPECT_EQ(currentName(), "PartyListScreen");
}

// A reward clip built here: the reveal stops at 56 with "ANIM_DONE", the coin section starts at
// 57 and stops at 102, holding the counters asked for.
MovieClipPtr rewardClip(std::initializer_list<const char*> counters) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(150);
    clip->addFrameLabel(ClaimRewardAnimation::COIN_REWARD, 57);
    MovieClip* raw = clip.get();
    // The action index counts from 0, so 55 is frame 56 and 101 below is frame 102. The clip is
    // captured as a raw pointer because it owns the action: a shared pointer would make it hold
    // itself and never be freed.
    clip->setTimelineAction(55, [raw] {
        raw->stop();
        raw->dispatchEvent(std::make_shared<Event>("ANIM_DONE"));
    });
    clip->setTimelineAction(101, [raw] { raw->stop(); });
    for (const char* name : counters) {
        auto counter = std::make_shared<Sprite>();
        counter->setName(name);
        auto field = std::make_shared<TextField>();
        // Any name other than "coinCounter" gets the ticket field.
        field->setName(std::string(name) == "coinCounter" ? "numCoinsText" : "numTicketsText");
        counter->addChild(field);
        clip->addTimelineChild(counter, 57, 102, {});
    }
    clip->begin();
    return clip;
}

TEST_F(ClaimRewardsScreenTest, ACountedSectionWithoutItsCounterFinishesAtItsStopAndASecondCountIsRefused) {
    {
        auto clip = rewardClip({});
        stage->addChild(clip);
        ClaimRewardAnimation animation(PartyResource("coins", 50), clip, service().getMyPartyData()->clone());
        FuturePtr revealed = animation.showReward();
        // Asked for while the reveal is still running; the counted section follows once
        // "ANIM_DONE" has been sent at frame 56.
        FuturePtr finished = animation.playAnimation();
        settle(1200);
        ASSERT_TRUE(revealed->isComplete());
        EXPECT_FALSE(finished->isComplete()) << "the section plays to its stop";
        settle(600);
        EXPECT_TRUE(finished->isComplete()) << "the card goes on at the section's stop";
        EXPECT_TRUE(consoleHas("has no counter"));
    }
    {
        // Both counters live on frames 57 to 102, so one section offers two counts. The coins win,
        // the other is logged as an error, and its field stays empty.
        auto clip = rewardClip({"coinCounter", "ticketCounter"});
        stage->addChild(clip);
        ClaimRewardAnimation animation(PartyResource("coins", 50), clip, service().getMyPartyData()->clone());
        animation.showReward();
        FuturePtr finished = animation.playAnimation();
        settle(2500);
        EXPECT_TRUE(finished->isComplete()) << "the first count ends the animation";
        EXPECT_TRUE(clientLogHas(ClaimRewardAnimation::DOUBLE_COUNT_ERROR));
        EXPECT_EQ(clip->getDescendantAs<TextField>("coinCounter.numCoinsText")->text(), "1000");
        EXPECT_EQ(clip->getDescendantAs<TextField>("ticketCounter.numTicketsText")->text(), "") << "the second count is ignored";
    }
}

}  // namespace
}  // namespace qx::test
