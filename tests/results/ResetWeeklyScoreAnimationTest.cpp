/*
 * Tests the screen that sums up a player's week and collects its power-ups, first the two static
 * rules and then the screen as a whole. week() stores the challenges and the weekly result on the
 * user, show() builds the screen and answers its profile request, and a tap on the button sends
 * the collect request, which the test answers by hand. The reply is compared with the week held
 * before, then the power-ups are credited or a popup is shown. The order week(), show(), wait,
 * tap, respond matters, as each step uses what the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "results/AutoScrollScrollController.h"
#include "results/ResetWeeklyScoreAnimation.h"
#include "results/ResultFixture.h"
#include "results/WeeklyOpponent.h"
#include "results/WeeklyResetData.h"
#include "server/ProfileService.h"
#include "support/FakeNativeServices.h"
#include "support/StagePicture.h"
#include "ui/PowerUpUIManager.h"

namespace qx {
namespace {

constexpr const char* COLLECT = "api/v3/pvp/weeklyreset/collect";

Value parse(const char* json) { return Json::parse(json).value(); }

TEST(ResetWeeklyScoreAnimationRules, ThePieTargetTakesTheQuotientFirst) {
    struct Case {
        int beaten, opponents, frames, target;
    };
    // Dividing first decides the first case: 29 / 100 * 100 is 28.999... in floating point and is
    // cut to 28, while multiplying first would give 29. The share is always taken of 100 and then
    // capped at the clip's frames, so 1 of 2 with 40 frames is 50 cut down to 40, and 5 of 4 stops
    // at 100. No opponents gives 0.
    for (const Case& c : std::vector<Case>{{29, 100, 100, 28}, {1, 3, 100, 33}, {0, 0, 100, 0}, {3, 3, 100, 100},
                                           {5, 4, 100, 100}, {1, 2, 40, 40}})
        EXPECT_EQ(ResetWeeklyScoreAnimation::pieTargetFrame(c.beaten, c.opponents, c.frames), c.target)
            << c.beaten << "/" << c.opponents;
}

TEST(ResetWeeklyScoreAnimationRules, TheCollectReplyIsCheckedAgainstTheHeldWeek) {
    // The week the replies are compared with: the cases change its fields one by one or together,
    // and an empty mismatch means that they agree.
    const auto held = WeeklyResetData::fromReply(parse(
        R"({"lastResetWeekId":202101,"nextClaimDate":100,"numOpponents":4,"numMatches":9,"wonAgainstOpponentIds":["a","b"]})"));
    struct Case {
        const char* name;
        const char* reply;
        bool ok;
        std::string mismatch;
        std::optional<std::uint32_t> powerups;
    };
    // A different value does not fail the check; it only adds both values to the mismatch text,
    // while a missing key makes the reply invalid. The order of the beaten ids does not count, so
    // b,a equals a,b. The parts of the text follow each other without a separator, and a reply
    // without a user gives no power-up number.
    const std::vector<Case> cases = {
        {"same", R"({"lastResetWeekId":202101,"nextClaimDate":100,"numOpponents":4,"numMatches":9,"wonAgainstOpponentIds":["b","a"],"user":{"powerups":17}})",
         true, "", 17},
        {"otherWeek", R"({"lastResetWeekId":202102,"nextClaimDate":100,"numOpponents":4,"numMatches":9,"wonAgainstOpponentIds":["a","b"]})",
         true, "getLastResetWeekId:202101,collectLastResetWeekId:202102", std::nullopt},
        {"allDiffer", R"({"lastResetWeekId":202101,"nextClaimDate":200,"numOpponents":5,"numMatches":8,"wonAgainstOpponentIds":["a","c"]})",
         true,
         "getNextClaimDate:100,collectNextClaimDate:200getWonAgainstOpponentIds:a,b,collectWonAgainstOpponentIds:a,c"
         "getNumOpponents:4,collectNumOpponents:5getNumMatches:9,collectNumMatches:8",
         std::nullopt},
        {"missingKey", R"({"lastResetWeekId":202101,"nextClaimDate":100,"numOpponents":4,"numMatches":9})", false, "",
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto check = ResetWeeklyScoreAnimation::processCollectData(held.get(), parse(c.reply));
        EXPECT_EQ(check.ok, c.ok) << c.name;
        EXPECT_EQ(check.mismatch, c.mismatch) << c.name;
        EXPECT_EQ(check.powerups, c.powerups) << c.name;
    }
    // The reply is the valid first one, so the missing week alone makes the check fail.
    EXPECT_FALSE(ResetWeeklyScoreAnimation::processCollectData(nullptr, parse(cases[0].reply)).ok) << "no held week";
}

// Holds one week and the screen that shows it. held is what the user was given, and show() and
// collectReply() both build their answers from it, so week() has to run first.
class ResetWeeklyScoreAnimationTest : public test::ResultFixture {
protected:
    // The player's week: beaten of opponents, each beaten one with a challenge in the list.
    void week(int beaten, int opponents, int matches = 12) {
        Value ids = Value::list();
        std::vector<PvPStatusPtr> statuses;
        // The same id goes into the list of beaten opponents and into a challenge as bId; this
        // link lets the screen find one challenge for each beaten player.
        for (int i = 0; i < beaten; ++i) {
            const std::string id = "op" + std::to_string(i);
            ids.push(Value(id));
            auto status = std::make_shared<PvPStatus>();
            status->initWithObject(Value::object({{"pvpId", "pvp-" + id}, {"aId", ME}, {"bId", id},
                                                  {"opponentName", "Player " + std::to_string(i)}}));
            statuses.push_back(status);
        }
        Value::List items;
        for (const auto& s : statuses) items.emplace_back(s);
        proxy().setPvpStatusArray(Value::list(std::move(items)));
        held = Value::object({{"lastResetWeekId", 202101}, {"nextClaimDate", 100}, {"numOpponents", opponents},
                              {"numMatches", matches}, {"wonAgainstOpponentIds", ids}});
        user->processWeeklyResetData(held);
    }
    // The loop runs 10 ms past the batch window because the profile request is held back until the
    // window closes; before that there would be nothing to answer. The fetch fails when
    // profilesFail was set before this call.
    void show() {
        screen = std::make_shared<ResetWeeklyScoreAnimation>();
        stage->addChild(screen);
        screen->prepareForTransitionIn();
        // The beaten opponents' profiles.
        loop().advance(ProfileService::BATCH_WINDOW + 10);
        Value users = Value::list();
        if (const Value::List* ids = held.get("wonAgainstOpponentIds").asList())
            for (const Value& id : *ids) users.push(Value::object({{"userId", id}, {"username", "u-" + id.toText()}}));
        if (!profilesFail)
            respond("api/v3/profile/get", Value::object({{"users", users}}));
        else
            respond("api/v3/profile/get", Value::object({{"error", "INTERNAL_ERROR"}, {"message", "down"}}));
    }
    // The click goes to the inner button, not to the clip around it.
    void tapButton() {
        auto inner = screen->button()->getDescendant("button");
        inner->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    std::string textOf(const char* path) const {
        auto f = screen->top()->getDescendantAs<TextField>(path);
        return f ? f->text() : "<none>";
    }
    std::string label() const {
        auto f = screen->button()->getDescendantAs<TextField>("button.text");
        return f ? f->text() : "<none>";
    }
    bool played(const char* sound) const {
        return std::find(sounds.played.begin(), sounds.played.end(), sound) != sounds.played.end();
    }
    // Repeats the held week, so the check finds no mismatch unless a test changes a field
    // afterwards; only the new power-up total is added.
    Value collectReply(int beaten, int powerups) const {
        Value r = held;
        r.set("user", Value::object({{"powerups", powerups}}));
        (void)beaten;
        return r;
    }

    Value held;
    bool profilesFail = false;
    std::shared_ptr<ResetWeeklyScoreAnimation> screen;
};

TEST_F(ResetWeeklyScoreAnimationTest, FiveBeatenCollectAndEveryPictureGetsItsBadge) {
    week(5, 10);
    show();
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
    EXPECT_EQ(screen->gamesPlayed(), 12);
    EXPECT_EQ(screen->beatenChallenges().size(), 5u);
    seconds(1);
    EXPECT_EQ(textOf("numberPerson.textfield"), "10");
    EXPECT_EQ(textOf("winPanel.amount"), "5");
    // The lost number is derived: 10 opponents less 5 beaten.
    EXPECT_EQ(textOf("lostPanel.amount"), "5");
    // This brings the time to 3.5 s, when the pie stands at its target, 5 of 10 or frame 50, and
    // the button takes taps. Other tests wait the same time before they tap.
    seconds(2.5);
    EXPECT_EQ(screen->top()->getDescendantAs<MovieClip>("diagram")->currentFrame(), 50);
    EXPECT_TRUE(played(SoundBundler::SoundPieChart));
    ASSERT_TRUE(screen->buttonActive());
    EXPECT_EQ(label(), "Collect");
    ASSERT_EQ(screen->pictures().size(), 5u);

    tapButton();
    EXPECT_EQ(requestsTo(COLLECT), 1);
    ASSERT_TRUE(respond(COLLECT, collectReply(5, 23)));
    EXPECT_TRUE(screen->collected());
    // The total comes from the reply, 23, and is not the number of opponents beaten; that number,
    // 5, is the one shown as earned.
    EXPECT_EQ(user->powerups(), 23);
    EXPECT_EQ(label(), "Next");
    for (const auto& picture : screen->pictures()) EXPECT_TRUE(picture->view()->getChildByName("powerUp")->visible());
    EXPECT_TRUE(played(SoundBundler::SoundWeeklyPowerUpReward));
    seconds(1.5);
    EXPECT_EQ(textOf("powerUpTitle.powerupsTextfield"), "Power-ups earned");
    EXPECT_EQ(textOf("powerupContainer.powerUpAmount"), "5");

    tapButton();
    // Once the week is collected the same button changes its task, so the count of requests must
    // stay at one.
    EXPECT_EQ(requestsTo(COLLECT), 1) << "a second tap only leaves";
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "previousScreen"), host.calls.end());
}

TEST_F(ResetWeeklyScoreAnimationTest, NobodyBeatenStillCollectsThenLeaves) {
    week(0, 3);
    show();
    seconds(3.5);
    EXPECT_FALSE(screen->bottom()->visible());
    // With nothing to earn the button says Next from the start, yet its first tap still sends the
    // collect request, and the reply alone leaves the screen without a second tap.
    EXPECT_EQ(label(), "Next");
    // The pie target is 0 here, but a clip's frames start at 1, so it rests on its first frame.
    EXPECT_EQ(screen->top()->getDescendantAs<MovieClip>("diagram")->currentFrame(), 1);
    tapButton();
    ASSERT_TRUE(respond(COLLECT, collectReply(0, 0)));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "previousScreen"), host.calls.end());
}

TEST_F(ResetWeeklyScoreAnimationTest, FailuresShowTheirPopupAndKeepTheWeek) {
    struct Case {
        const char* reply;
        const char* popup;
        bool keepsWeek;
    };
    // A known error has its own popup and any other error the general one; both keep the week, so
    // it can be collected again. A reply without an error but with keys missing also shows the
    // general popup, but the week is dropped.
    const std::vector<Case> cases = {
        {R"({"error":"WeeklyResetAlreadyCollected"})", "errorPopup:OOOPS/WEEKLY_RESET_COLLECTED_ERROR", true},
        {R"({"error":"Boom"})", "errorPopup:OOOPS/SERVER_ERROR_POPUP_BODY", true},
        {R"({"lastResetWeekId":202101})", "errorPopup:OOOPS/SERVER_ERROR_POPUP_BODY", false},
    };
    for (const Case& c : cases) {
        // Cleared in each round, since the popups are read from these calls and must be those of
        // this case alone.
        host.calls.clear();
        week(2, 4);
        show();
        seconds(3.5);
        tapButton();
        ASSERT_TRUE(respond(COLLECT, parse(c.reply))) << c.reply;
        EXPECT_EQ(popups(), std::vector<std::string>{c.popup}) << c.reply;
        EXPECT_EQ(user->weeklyResetData() != nullptr, c.keepsWeek) << c.reply;
        // The next round puts a new screen on the same stage, so this one has to leave first.
        stage->removeChild(screen);
    }
}

TEST_F(ResetWeeklyScoreAnimationTest, AnotherWeekInTheReplyWarnsWithBothValuesAndCompletes) {
    week(1, 2);
    show();
    seconds(3.5);
    tapButton();
    Value reply = collectReply(1, 4);
    reply.set("lastResetWeekId", 202102);
    ASSERT_TRUE(respond(COLLECT, reply));
    EXPECT_TRUE(screen->collected());
    // The week named in the reply wins over the held one, and the difference does not stop the
    // collect.
    EXPECT_EQ(user->lastResetWeekId(), 202102);
}

TEST_F(ResetWeeklyScoreAnimationTest, FiveBeatenSlideInThenTheRowSlidesByItself) {
    week(5, 6);
    show();
    seconds(1.2);  // the beaten-opponents clip ends; the first four slide in
    ASSERT_EQ(screen->pictures().size(), 5u);
    EXPECT_FALSE(screen->pictures()[4]->view()->visible()) << "the fifth waits for the fourth";
    EXPECT_FALSE(screen->scroller());
    // At 2.2 s the fifth picture has followed the fourth, and only then does the row get its
    // scroller.
    seconds(1);
    EXPECT_TRUE(screen->pictures()[4]->view()->visible());
    ASSERT_TRUE(screen->scroller());
    EXPECT_TRUE(screen->scroller()->autoScrolling());
    // The row moves one unit per rendered frame, so the frames are counted by a listener and not
    // taken from the number asked of the loop.
    int rendered = 0;
    ScopedConnection counter = screen->addEventListener(DisplayEventType::ENTER_FRAME, [&rendered] { ++rendered; });
    frames(2);
    const double before = screen->scroller()->scrollPosition().x;
    // The count restarts right after the position is read, so both cover the same frames.
    rendered = 0;
    frames(30);
    // Without a rendered frame the distance and the count would both be 0 and the next check would
    // prove nothing.
    ASSERT_GT(rendered, 0);
    EXPECT_NEAR(screen->scroller()->scrollPosition().x - before, rendered, 1e-6) << "1 unit per frame";
    EXPECT_TRUE(screen->scroller()->autoScrolling());
}

TEST_F(ResetWeeklyScoreAnimationTest, AFailedProfileFetchShowsThePopupAndLeavesOnClose) {
    week(2, 2);
    // Must be set before show(), which picks the answer to the profile request.
    profilesFail = true;
    show();
    EXPECT_EQ(popups(), std::vector<std::string>{"errorPopup:OOOPS/SERVER_ERROR_POPUP_BODY"});
    ASSERT_TRUE(host.popupClose);
    // Runs the handler that the popup would call on closing; leaving the screen hangs on it.
    host.popupClose();
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "previousScreen"), host.calls.end());
}

TEST_F(ResetWeeklyScoreAnimationTest, ThreeBeatenAreCentredWithoutSliding) {
    week(3, 3);
    show();
    seconds(4);
    ASSERT_EQ(screen->pictures().size(), 3u);
    // Three pictures fit without a scroller, while five need one.
    EXPECT_FALSE(screen->scroller());
    for (const auto& picture : screen->pictures()) EXPECT_TRUE(picture->view()->visible());
}

TEST_F(ResetWeeklyScoreAnimationTest, TheShareIconSharesAScreenshotOfTheWeekWithItsTexts) {
    test::FakeNativeServices native;
    // Kept in a local so that it lives until the end of the test.
    auto registry = native.registry();
    week(5, 10);
    show();
    seconds(4);
    ASSERT_TRUE(screen->shareIcon());
    screen->shareIcon()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_FALSE(screen->button()->visible()) << "the button and the icon stay out of the picture";
    EXPECT_FALSE(screen->shareIcon()->visible());
    // Sent while the first picture is still being taken; it must be ignored, which the single
    // share call below proves.
    screen->shareIcon()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    seconds(2);
    ASSERT_EQ(native.shareManager->calls.size(), 1u) << "a tap during the flash takes no second picture";
    // rfind from position 0 finds the text only at the very start, so this checks the prefix and
    // leaves the rest of the call open.
    EXPECT_EQ(native.shareManager->calls[0].rfind("shareScreenshot:nativeShareWeeklyTournament:", 0), 0u);
    const auto& shared = native.shareManager->lastScreenshot;
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->screenshot);
    // 12 is the default number of matches in week(), and 5 lost is again 10 less 5.
    EXPECT_EQ(shared->description, "My week: 12 games against 10 players.\nI beat 5 and lost to 5!");
    EXPECT_EQ(shared->twitterDefaultText, "12 games this week and 5 opponents beaten!");
    // Both come back after the picture; if they stayed hidden the player could not leave the
    // screen with the button.
    EXPECT_TRUE(screen->button()->visible());
    EXPECT_TRUE(screen->shareIcon()->visible());
}

// The weekly screen as phones and tablets show it; with QX_SCREENSHOT_DIR set the pictures are also
// written there for review.
class ResetWeeklyScoreAnimationPictureTest : public ResetWeeklyScoreAnimationTest,
                                             public testing::WithParamInterface<const char*> {
protected:
    // The profile is already in force when the body runs, so the stage takes the size of the
    // chosen device.
    ResetWeeklyScoreAnimationPictureTest() : profile(GetParam()) {
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
    }
    void render(const std::string& scene) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        test::savePicture(DisplayRenderer::renderToBitmap(*stage, w, h), std::string("weekly-") + scene + "-" + GetParam() + ".png");
    }
    // Every clip of the screen lies on the stage.
    void expectOnStage(const char* scene) {
        // A missing clip ends this helper at once, before its bounds are read.
        for (const auto& clip : {screen->shareIcon(), screen->top(), screen->button()}) {
            ASSERT_TRUE(clip) << scene;
            const auto box = clip->getBounds(nullptr);
            EXPECT_GE(box.x, -1) << scene;
            EXPECT_LE(box.x + box.width, UIUtils::stageWidth() + 1) << scene;
            EXPECT_LE(box.y + box.height, UIUtils::stageHeight() + 1) << scene;
        }
    }
    DeviceProfileScope profile;
};

TEST_P(ResetWeeklyScoreAnimationPictureTest, BeforeAndAfterTheCollect) {
    // The two counts give the two layouts: a row of pictures with a scroller, and the screen with
    // its lower part hidden.
    for (int beaten : {5, 0}) {
        host.calls.clear();
        week(beaten, 8, 21);
        show();
        seconds(3.5);
        const std::string name = std::to_string(beaten) + "-beaten";
        render(name + "-before");
        expectOnStage(name.c_str());
        tapButton();
        ASSERT_TRUE(respond(COLLECT, collectReply(beaten, 30)));
        seconds(2);
        render(name + "-after");
        expectOnStage(name.c_str());
        stage->removeChild(screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ResetWeeklyScoreAnimationPictureTest, testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
