/*
 * Checks which interstitial the controller puts on screen for a slot, and what it tracks and
 * signals when it does. The choice draws on the server's configured list, the rotation's history,
 * display counts kept as user flags, the last challenge's scores, VIP state and the shop's
 * playlist to try. Tests set these through the fixture's helpers and call slot(), which runs one
 * slot and reads back the id. Later tests cover the standalone offers, the star offer info, the
 * table's conditions and the display cap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "interstitials/Interstitial.h"
#include "interstitials/InterstitialController.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/InterstitialsDefinition.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "quiz/RoundData.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "shop/FeaturedPlaylist.h"
#include "support/FakeGameHost.h"
#include "support/FakePvPController.h"
#include "support/FakeQuizController.h"
#include "support/FakeShopController.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/InterstitialScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {

// Stands in for every interstitial screen of the table.
class ChoiceTestInterstitial : public InterstitialScreen {
public:
    explicit ChoiceTestInterstitial(Value record = {}) : InterstitialScreen(std::move(record)) {}
    // "?" means the screen opened without a record, which differs from the "-" that slot() gives
    // for no screen at all.
    std::string shownId() const { return interstitial ? interstitial->id : "?"; }
};

}  // namespace qx

// The first constructor argument is the interstitial's record; without arguments the screen gets
// an empty Value.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ChoiceTestInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::make_shared<qx::ChoiceTestInterstitial>(a.empty() ? qx::Value() : a.front());
});
QX_REGISTER_INTERSTITIAL(ChoiceTestInterstitial);

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class InterstitialControllerTest : public test::WelcomeFixture {
protected:
    InterstitialControllerTest() {
        GameConstants::isMobile = true;
        registry = fakes.registry();
        session = SessionProxy::create();
        session->setUser(std::make_shared<User>());
        for (const InterstitialPtr& record : table) record->displayClass = "ChoiceTestInterstitial";
        rotation = std::make_unique<InterstitialManager>(table);
        controller = std::make_unique<InterstitialController>();
        // Upsells are on by default here; the tests with a VIP user turn them off.
        host.vipUpsellPromos = true;
    }
    // isMobile is a static shared by the whole test program, so it is put back for the tests that
    // follow.
    ~InterstitialControllerTest() override {
        controller.reset();
        rotation.reset();
        GameConstants::isMobile = false;
    }

    // The VIP flag is read at the time of the call and decides between "period" and "periodVip",
    // so set host.currentUserVip first.
    void configure(const std::string& json) { rotation->updateInterstitialsFromBackend(Json::parse(json).getRight(), host.currentUserVip); }
    // While this is false the rotation's pick is shown without the choice rules.
    void processed(bool value = true) { SessionController::instance().processedUserData = value; }
    // The count lives in a user flag whose name ends in the id, so it belongs to the current user
    // and is lost when a test sets a new User.
    void shownTimes(const std::string& id, int times) {
        session->currentUser()->setFlag("numInterestitialTimesDisplayed" + id, times);
    }
    // The challenge just played, with the player's score per question (0: wrong).
    void answers(const std::vector<int>& scores) {
        // The result goes to two places that must agree: the scores per question into the PvP
        // quiz, and the number of right answers into the quiz controller. {100, 0, 100} gives
        // questions q0 to q2 and a count of 2.
        std::vector<Value> questions;
        for (std::size_t i = 0; i < scores.size(); ++i) questions.push_back(test::RoundData::question("q" + std::to_string(i)));
        auto quiz = std::make_shared<Quiz>(test::RoundData::round("me", "secondPlayerTurn", questions));
        for (std::size_t i = 0; i < scores.size(); ++i) quiz->getQuestions()[i]->setUserScore(scores[i]);
        pvp.activeStatus = std::make_shared<PvPStatus>();
        pvp.activeStatus->setQuiz(quiz);
        quizController.active = true;
        int right = 0;
        for (int s : scores) right += s > 0;
        quizController.properties.numberCorrectAnswers = right;
    }
    void playlistToTry() { shop.playlistToTry = std::make_shared<FeaturedPlaylist>(Value::object({{"id", "p9"}})); }
    // The id on screen after the slot, "-" when none came up.
    std::string slot() {
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        calls.clear();
        shown = controller->showInterstitial();
        const auto screen = std::dynamic_pointer_cast<ChoiceTestInterstitial>(manager->getCurrentScreen());
        return shown && screen ? screen->shownId() : "-";
    }
    Strings interstitialDisplays() {
        // Pending loop work runs first, so displays tracked by the last slot are among the records
        // read.
        loop().flush();
        Strings out;
        for (const Value& r : records("promoDisplay"))
            if (r["promoType"].text() == "interstitial") out.push_back(r["promoName"].text());
        return out;
    }

    std::shared_ptr<SessionProxy> session;
    std::vector<InterstitialPtr> table = InterstitialsDefinition::getInterstitials();
    // Declared ahead of quizController, which is given its address and writes its calls here.
    std::vector<std::string> calls;
    test::FakeGameHost host;
    test::FakeQuizController quizController{&calls};
    test::FakePvPController pvp;
    test::FakeShopController shop;
    std::unique_ptr<InterstitialManager> rotation;
    std::unique_ptr<InterstitialController> controller;
    bool shown = false;
};

TEST_F(InterstitialControllerTest, BeforeTheProfileIsProcessedTheRotationsPickShowsUnchanged) {
    configure(R"([{"id":"followus","period":0,"priority":2},{"id":"ad","period":50}])");
    processed(false);
    EXPECT_EQ(slot(), "followus");
    EXPECT_TRUE(shown);
    EXPECT_EQ(calls, Strings{}) << "the screen signals the flow when it closes";
    configure(R"([{"id":"ad","period":50}])");
    // The ad comes up once the ad manager has one ready; the stand-by test below shows what
    // happens without it.
    fakes.adManager->interstitialReady = true;
    EXPECT_EQ(slot(), "ad");
    EXPECT_EQ(interstitialDisplays(), (Strings{"followus", "ad"}));
}

TEST_F(InterstitialControllerTest, TheVipUpsellRulesChooseBeforeTheRotation) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        Strings notDue;
        std::string expected;
    };
    // Ids in notDue get 3 displays, the others 0. One miss on the third question gives
    // vipVsMastery; with that at 3 as well, the same scores fall through to vipVsRaceXP. In the
    // last row vipVsAds is still at 0, and the slot stays empty for scores that otherwise bring up
    // vipVsMastery.
    const Case cases[] = {
        {"missed only the third", {100, 100, 0, 100, 100}, {"vipVsAds"}, "vipVsMastery"},
        {"missed two", {100, 0, 0, 100, 100}, {"vipVsAds"}, "-"},
        {"mastery shown enough: race XP", {100, 100, 0, 100, 100}, {"vipVsAds", "vipVsMastery"}, "vipVsRaceXP"},
        {"a perfect game", {100, 100, 100, 100, 100}, {"vipVsAds"}, "vipVsNormalClips"},
        {"perfect, both shown 3 times", {100, 100, 100, 100, 100}, {"vipVsAds", "vipVsNormalClips"}, "vipVsAllAds"},
        {"vipVsAds due", {100, 100, 0, 100, 100}, {}, "-"},
    };
    // A period of -1 keeps a record out of the rotation, so an id that comes up here was chosen by
    // the rules.
    configure(R"([{"id":"vip","period":-1}])");
    processed();
    for (const Case& c : cases) {
        // The user is shared by the cases, so counts left by the previous row are cleared first.
        for (const char* id : {"vipVsAds", "vipVsMastery", "vipVsNormalClips", "vipVsRaceXP", "vipVsAllAds"}) shownTimes(id, 0);
        for (const std::string& id : c.notDue) shownTimes(id, 3);
        answers(c.scores);
        EXPECT_EQ(slot(), c.expected) << c.name;
        // An empty slot has no screen that could signal on closing, so the controller must tell
        // the quiz flow itself or the flow would not hear of it.
        if (c.expected == "-") { EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"}) << c.name; }
    }
}

TEST_F(InterstitialControllerTest, WhereUpsellsApplyTheRotationsPickGivesWayButStaysRecorded) {
    configure(R"([{"id":"followus","period":0},{"id":"ad","period":50}])");
    processed();
    for (const char* id : {"vipVsAds", "vipVsNormalClips", "vipVsAllAds"}) shownTimes(id, 3);
    // Three right out of five is neither a perfect game nor a miss on the third question alone.
    answers({100, 0, 100, 0, 100});
    EXPECT_EQ(slot(), "vipVsChoose");
    // The rotation counts followus as displayed at slot 1 although vipVsChoose took its place on
    // screen.
    EXPECT_EQ(rotation->history().get("followus").get("lastDisplay").toInt(), 1);

    // After a perfect game, ads or normal clips by the draw.
    answers({100, 100, 100, 100, 100});
    // The draw splits at one half: 0.49 gives vipVsAds, while exactly 0.5 already belongs to
    // vipVsNormalClips.
    controller->setRandomSource([] { return 0.49; });
    EXPECT_EQ(slot(), "vipVsAds");
    controller->setRandomSource([] { return 0.5; });
    EXPECT_EQ(slot(), "vipVsNormalClips");

    // A playlist to try wins; it is removed after the slot.
    playlistToTry();
    // Three displays already counted do not keep the playlist offer from showing.
    shownTimes("buyTriedNewPlaylist", 3);
    configure(R"([{"id":"followus","period":0},{"id":"buyTriedNewPlaylist","period":100}])");
    EXPECT_EQ(slot(), "buyTriedNewPlaylist");
    EXPECT_FALSE(shop.playlistToTry);

    // "ad" is shown as it is.
    configure(R"([{"id":"ad","period":0}])");
    // The perfect game and the draw of 0.5 still stand, yet a ready ad is not replaced by an
    // upsell as followus was.
    fakes.adManager->interstitialReady = true;
    EXPECT_EQ(slot(), "ad");
}

TEST_F(InterstitialControllerTest, AVipWithAPlaylistToTryGetsTheTriedPlaylistAndKeepsIt) {
    // Must come before configure(), which applies the list for the VIP state it finds.
    host.currentUserVip = true;
    host.vipUpsellPromos = false;
    configure(R"([{"id":"buyTriedNewPlaylist","period":100,"periodVip":100}])");
    processed();
    playlistToTry();
    EXPECT_EQ(slot(), "buyTriedNewPlaylist");
    EXPECT_TRUE(shop.playlistToTry) << "kept for a VIP";
}

TEST_F(InterstitialControllerTest, ARuleWithoutItsConfiguredRecordLeavesTheSlotEmptyAndSignalsOnce) {
    // The new-user flag makes a rule decide the slot. The record it wants is not in the configured
    // list, and the due followus is not used as a fallback.
    session->currentUser()->setFlag(UserStatusService::FLAG_IS_QUAVIX2_NEW_USER, true);
    configure(R"([{"id":"followus","period":0}])");
    processed();
    EXPECT_EQ(slot(), "-");
    EXPECT_FALSE(shown);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    // The empty slot is tracked too, with the reason in place of an id.
    EXPECT_EQ(interstitialDisplays(), Strings{"none: user is early"});
    EXPECT_EQ(rotation->history().get("count").toInt(), 0) << "the rotation was not asked";
}

TEST_F(InterstitialControllerTest, ARecordWithoutARegisteredScreenSignalsTheFlowAtOnce) {
    configure(R"([{"id":"followus","period":0}])");
    // Renamed after configure(), so the rotation still picks followus and the failure comes when
    // its screen is to be created. Unlike a rule that leaves the slot empty, this tracks nothing.
    rotation->getFrontendInterstitialById("followus")->displayClass = "NoSuchInterstitial";
    EXPECT_EQ(slot(), "-");
    EXPECT_FALSE(shown);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_EQ(interstitialDisplays(), Strings{});
}

TEST_F(InterstitialControllerTest, TheVipStandByIsShownWithoutTheControllersDisplayTracking) {
    // No ad is made ready here, so the due "ad" gives way to "vip".
    configure(R"([{"id":"ad","period":0}])");
    processed(false);
    EXPECT_EQ(slot(), "vip");
    EXPECT_EQ(interstitialDisplays(), Strings{});
}

TEST_F(InterstitialControllerTest, AVipNearTheEndOfVipGetsTheFeedbackOfferOncePerRun) {
    struct Case {
        const char* name;
        int games;
        bool subscription;
        Strings expected;
    };
    // Each row expects the results of two slots in a row. Five games as VIP bring the offer once
    // and then nothing; four games are too few, and a subscription rules the offer out even with
    // five.
    const Case cases[] = {{"five games", 5, false, {"vipFeedback", "-"}},
                          {"four games", 4, false, {"-", "-"}},
                          {"a subscription", 5, true, {"-", "-"}}};
    host.currentUserVip = true;
    host.vipUpsellPromos = false;
    configure(R"([{"id":"vip","period":-1,"periodVip":-1}])");
    processed();
    const double now = static_cast<double>(START);
    for (const Case& c : cases) {
        // A new controller and a new user for each row, so neither an offer already shown nor the
        // games counted carry over.
        controller = std::make_unique<InterstitialController>();
        session->setUser(std::make_shared<User>());
        for (int i = 0; i < c.games; ++i) session->currentUser()->incrementGamesPlayedDuringSessionAsVIP();
        // VIP is active and ends 40 * 60 = 2400 after START, near enough for the offer.
        Value vip = Value::object({{"isActive", true}, {"endDate", now + 40 * 60}});
        if (c.subscription) vip.set("subscription", Value::object({{"productId", "monthly"}}));
        ProfileService::instance().processProfileData(Value::object({{"userId", "me"}, {"vip", vip}}), true);
        Strings shownIds;
        for (int i = 0; i < 2; ++i) shownIds.push_back(slot());
        EXPECT_EQ(shownIds, c.expected) << c.name;
    }
}

TEST_F(InterstitialControllerTest, AVipChangeReappliesTheServersListWithTheOtherPeriods) {
    configure(R"([{"id":"followus","period":-1,"periodVip":0}])");
    // For a user without VIP the period is -1, so the lookup gives null. After the change the same
    // list counts with periodVip 0, without a second configure().
    EXPECT_TRUE(rotation->getInterstitialById("followus").isNull());
    host.currentUserVip = true;
    controller->onVipStatusChange();
    EXPECT_FALSE(rotation->getInterstitialById("followus").isNull());
}

TEST_F(InterstitialControllerTest, StandaloneOffersShowTheirScreenWithARecordAndTrackTheOffer) {
    test::ScreenStandIns standIns;
    for (const char* name : {"PackSaleInterstitial", "GlobalPackInterstitial", "Qx1Interstitial"}) standIns.screen(name);
    // Gives the promo type last tracked under a name, or "untracked" when there is none, so a
    // missing record shows up as a readable mismatch.
    const auto typeOf = [this](const std::string& name) {
        loop().flush();
        std::string type = "untracked";
        for (const Value& r : records("promoDisplay"))
            if (r["promoName"].text() == name) type = r["promoType"].text();
        return type;
    };
    const auto shownClass = [this] {
        const auto screen = std::dynamic_pointer_cast<test::RecordingScreen>(manager->getCurrentScreen());
        return screen ? screen->className : std::string("-");
    };
    // Put back before the next offers too, so a screen left by one cannot pass for the screen of
    // another.
    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    controller->showStandalonePackSaleInterstitial();
    EXPECT_EQ(shownClass(), "PackSaleInterstitial");
    EXPECT_EQ(typeOf("packSale"), "offer");
    const auto sale = std::dynamic_pointer_cast<test::RecordingScreen>(manager->getCurrentScreen());
    // Stops the test here, as front() on an empty vector is undefined.
    ASSERT_FALSE(sale->arguments.empty());
    ASSERT_TRUE(Interstitial::from(sale->arguments.front()));
    EXPECT_EQ(Interstitial::from(sale->arguments.front())->id, "packSale") << "a record of only its id";

    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    controller->showStandaloneGlobalPackInterstitial("b7");
    EXPECT_EQ(shownClass(), "GlobalPackInterstitial");
    // The bundle id passed in becomes part of the tracked name: "b7" is recorded as
    // "globalPack.b7".
    EXPECT_EQ(typeOf("globalPack.b7"), "offer");

    // Without its screen the offer's future fails; the offer is tracked all the same.
    test::ClassNameStandIns absent;
    absent.remove("VipVsChooseInterstitial");
    const FuturePtr choice = controller->showVipVsChooseInterstitial();
    // The caller gets a future that has already failed, not a null one, so it can be examined
    // without a check.
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->isFailure());
    EXPECT_EQ(typeOf("vipVsChoose"), "offer");

    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    // The fixture pointed this record at ChoiceTestInterstitial; a recording screen is needed here
    // to see the arguments.
    rotation->getFrontendInterstitialById("qx1ToQx2")->displayClass = "Qx1Interstitial";
    controller->showQX1Interstitial();
    EXPECT_EQ(shownClass(), "Qx1Interstitial");
    EXPECT_EQ(typeOf("qx1ToQx2"), "offer");
    const auto notice = std::dynamic_pointer_cast<test::RecordingScreen>(manager->getCurrentScreen());
    ASSERT_FALSE(notice->arguments.empty());
    // Compares pointers: the screen must receive the very record the manager holds, whereas the
    // pack sale gets one made up of an id.
    EXPECT_EQ(Interstitial::from(notice->arguments.front()), rotation->getFrontendInterstitialById("qx1ToQx2"))
        << "the table's record";
}

TEST_F(InterstitialControllerTest, TheStarOfferInfoLastsUntilTheStarInterstitialClearsIt) {
    const InterstitialPtr threeStar = rotation->getFrontendInterstitialById("threeStarOffer");
    EXPECT_FALSE(threeStar->isConditionTrue()) << "no level-up yet";
    controller->registerPlaylist("Rock", "pic", 3);
    EXPECT_TRUE(threeStar->isConditionTrue());
    // Storing 2 stars clears the playlist info but does not mark the three-star offer as seen.
    // Storing 3 marks it, and from then on registering another playlist no longer makes the
    // condition true.
    controller->storeStarInterstitialInfo(2);
    EXPECT_FALSE(controller->getPlaylistInfo());
    EXPECT_FALSE(session->currentUser()->getHasSeenThreeStarInterstitial());
    controller->registerPlaylist("Rock", "pic", 3);
    controller->storeStarInterstitialInfo(3);
    EXPECT_TRUE(session->currentUser()->getHasSeenThreeStarInterstitial());
    controller->registerPlaylist("Pop", "pic", 3);
    EXPECT_FALSE(threeStar->isConditionTrue()) << "seen already";
}

TEST_F(InterstitialControllerTest, TheTableHoldsItsRecordsInOrderWithTheirConditions) {
    // The size and the positions below are fixed, so adding, removing or moving a record in the
    // table means changing them here.
    ASSERT_EQ(table.size(), 34u);
    EXPECT_EQ(table.front()->id, "vip");
    EXPECT_EQ(table[12]->id, "ad");
    EXPECT_EQ(table.back()->id, "qx1ToQx2");
    for (const auto& record : table) {
        // Before the server's list is applied, -1 stands for both no period and no display yet.
        EXPECT_EQ(record->period, -1) << record->id;
        EXPECT_EQ(record->lastDisplay, -1) << record->id;
    }
    // Evaluates against the rotation's own history; the rateAppCustom rows pass theirs instead, to
    // try counts without playing slots.
    const auto condition = [this](const char* id) { return rotation->getFrontendInterstitialById(id)->isConditionTrue(rotation->history()); };
    auto user = session->currentUser();
    struct Case {
        const char* id;
        Value history;
        bool expected;
    };
    quizController.active = true;
    quizController.properties.numberCorrectAnswers = 5;
    // The fifth request still leaves the condition true and the sixth ends it, while didRateApp
    // ends it on its own. The active quiz with five right answers is set up beforehand for these
    // rows.
    const Case rate[] = {{"rateAppCustom", Value::object({{"askedRateAppCount", 5}}), true},
                         {"rateAppCustom", Value::object({{"askedRateAppCount", 6}}), false},
                         {"rateAppCustom", Value::object({{"didRateApp", true}}), false}};
    for (const Case& c : rate) EXPECT_EQ(rotation->getFrontendInterstitialById(c.id)->isConditionTrue(c.history), c.expected);
    EXPECT_FALSE(condition("vipTrialOffer"));
    EXPECT_TRUE(condition("vipExpired"));
    fakes.facebook->loggedIn = true;
    user->setFlag("InvitedFacebookFriendsNameForPlaylist", Value::list());
    EXPECT_TRUE(condition("inviteFBFriendsforPlaylist"));
    // An empty list of invited friends leaves the offer open; 30 names close it.
    Value thirty = Value::list();
    for (int i = 0; i < 30; ++i) thirty.push(Value("friend"));
    user->setFlag("InvitedFacebookFriendsNameForPlaylist", thirty);
    EXPECT_FALSE(condition("inviteFBFriendsforPlaylist"));
    // Removed so that the full list cannot decide the next checks, which turn on
    // inviteFriendsOffer: 3 closes the offer, 2 leaves it open.
    user->deleteFlag("InvitedFacebookFriendsNameForPlaylist");
    user->setFlag("inviteFriendsOffer", 3);
    EXPECT_FALSE(condition("inviteFBFriendsforPlaylist"));
    user->setFlag("inviteFriendsOffer", 2);
    EXPECT_TRUE(condition("inviteFBFriendsforPlaylist"));
    // The count of 2 still allows the offer, so the false below comes from the missing Facebook
    // login alone.
    fakes.facebook->loggedIn = false;
    EXPECT_FALSE(condition("inviteFBFriendsforPlaylist"));
}

TEST_F(InterstitialControllerTest, TheCapHoldsWithoutADisplayAndOnceItsTimeHasPassed) {
    const double now = static_cast<double>(START);
    const Value never = Value::object();
    // With a time frame of 0, the time since the last display must be greater than the frame: 0 >
    // 0 fails for justNow, 0.5 > 0 holds for before. A history without the id is not capped.
    const Value justNow = Value::object({{"followus", Value::object({{"lastTimestamp", now}})}});
    const Value before = Value::object({{"followus", Value::object({{"lastTimestamp", now - 0.5}})}});
    EXPECT_TRUE(InterstitialsDefinition::canShowCappedInterstitial(never, "followus"));
    EXPECT_FALSE(InterstitialsDefinition::canShowCappedInterstitial(justNow, "followus"));
    EXPECT_TRUE(InterstitialsDefinition::canShowCappedInterstitial(before, "followus"));
    // The same display half a unit ago is now inside the frame, as 0.5 is not greater than 60. The
    // value is static, so it is set back to 0 at the end for other tests.
    GameConstants::capForSameInterstitialTimeFrame = 60;
    EXPECT_FALSE(InterstitialsDefinition::canShowCappedInterstitial(before, "followus"));
    GameConstants::capForSameInterstitialTimeFrame = 0;
}

}  // namespace
}  // namespace qx
