#include "app/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/AppEntrySteps.h"
#include "app/DebugBar.h"
#include "app/DebuggingUtils.h"
#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/NativeInvokeEvent.h"
#include "core/sdk/Vono.h"
#include "tracking/sdk/TrackingService.h"
#include "platform/display/Stage.h"
#include "server/ProfileService.h"
#include "server/CachedServerCallManager.h"
#include "server/SessionProxy.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeBestMatchesClockUIManager.h"
#include "support/FakeChatController.h"
#include "support/FakeDeepLinkingController.h"
#include "support/GameFactoryStandIns.h"
#include "support/FakeNativeServices.h"
#include "support/FakePlaybackCategorySetter.h"
#include "support/FakeQuizController.h"
#include "support/FakeVipTimeUIManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// Fixture whose transport records requests in http.sent and leaves them open until a test answers
// them. Its members exist before the test body runs, so the fakes are in place when the entry is
// created.
class MainTest : public test::CoreFixture {
protected:
    std::shared_ptr<Stage> stageOf(int width, int height) {
        auto stage = std::make_shared<Stage>(width, height);
        // Main::computeSize() takes no stage, so the stage has to be registered here before it is
        // called.
        UIUtils::setStage(stage);
        return stage;
    }

    // The entry on a phone stage, started (its first frame has run).
    std::shared_ptr<Main> startedMain() {
        // Kept in the fixture, so a test can still read or set the frame rate after the start.
        stage = stageOf(640, 1136);
        Main::Services services;
        services.native = fakes.services();
        auto main = Main::create(services);
        stage->addChild(main);
        // 20 ms is longer than one frame at 60 a second (about 16.7 ms), so the first frame falls
        // within it.
        loop().advance(20);
        return main;
    }

    // Matches any part of the address and counts answered requests too; a test that needs a fresh
    // view clears http.sent or compares its size.
    bool sentTo(const std::string& path) const {
        return std::any_of(http.sent.begin(), http.sent.end(),
                           [&](const auto& c) { return c->request.url.find(path) != std::string::npos; });
    }

    int requestsTo(const std::string& path) const {
        return static_cast<int>(std::count_if(http.sent.begin(), http.sent.end(), [&](const auto& c) {
            return c->request.url.find(path) != std::string::npos;
        }));
    }
    static int count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Answers the oldest open request to a path containing path.
    bool respond(const std::string& path, const std::string& body = "{}") {
        for (auto& connection : http.sent)
            if (connection->isOpen() && connection->request.url.find(path) != std::string::npos) {
                // Requests are kept in the order they were sent, so the first open match is the
                // oldest. The loop is left right after the reply, because handling a reply can
                // send another request and so change the list being walked.
                connection->respond(body);
                return true;
            }
        // Nothing was waiting for that path; callers assert on this, so a request that was not
        // sent fails the test at that point.
        return false;
    }
    // A player signed in after a signed-out start.
    static void signIn() {
        // Hands the profile over directly, so no login request has to be answered first.
        ProfileService::instance().processProfileData(Value::object({{"userId", "u1"}, {"authToken", "t1"}}), true);
    }

    bool consoleHas(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    test::FakeHttpTransport http;
    test::FakeNativeServices fakes;
    std::shared_ptr<Stage> stage;
};

// Ratios are measured against a 640 x 1136 design, and the smaller one becomes the common ratio.
// The iPad gives 1536 / 640 / 1.5 = 1.6 and 2048 / 1136 / 1.5 = about 1.20, so its common ratio is
// about 1.20; the landscape phone gives 1.775 and about 0.56, so 0.56 wins.
TEST_F(MainTest, ScaleRatiosFollowTheDeviceProfile) {
    DeviceProfile android = DeviceProfile::named("android");
    android.dpi = 320;
    const struct {
        DeviceProfile device;
        int width, height;
        int recordedWidth, recordedHeight;
        double widthRatio, heightRatio;
    } cases[] = {
        // An iPad: the portrait ratios over 1.5.
        {DeviceProfile::named("ipad"), 1536, 2048, 1536, 2048, 1536 / 640.0 / 1.5, 2048 / 1136.0 / 1.5},
        // 1200 px at 320 DPI is 600 units: no tablet.
        {android, 1200, 1920, 1200, 1920, 1200 / 640.0, 1920 / 1136.0},
        // A phone wider than tall records its size swapped; the ratios read the recorded size
        // across, as the stage is landscape.
        {DeviceProfile::named("iphone"), 1136, 640, 640, 1136, 1136 / 640.0, 640 / 1136.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.name);
        // Ratios stay as first computed, so without this reset the second case would still read
        // the iPad's. It comes before the new device and stage are set.
        InstanceResets::resetAll();
        DeviceProfileScope device(c.device);
        auto stage = stageOf(c.width, c.height);
        Main::computeSize();
        EXPECT_EQ(UIUtils::stageWidth(), c.recordedWidth);
        EXPECT_EQ(UIUtils::stageHeight(), c.recordedHeight);
        EXPECT_NEAR(UIUtils::widthScaleRatio, c.widthRatio, 1e-9);
        EXPECT_NEAR(UIUtils::heightScaleRatio, c.heightRatio, 1e-9);
        EXPECT_NEAR(UIUtils::scaleRatio, std::min(c.widthRatio, c.heightRatio), 1e-9);
    }
}

TEST_F(MainTest, AResizeChangesTheRecordedSizeButNotTheRatios) {
    auto stage = stageOf(640, 1136);
    Main::computeSize();
    const double ratio = UIUtils::scaleRatio;
    // Fresh ratios for this size would be about 1.17 rather than 1, so a recomputation would be
    // noticed.
    stage->setSize(750, 1334);
    Main::computeSize();
    EXPECT_EQ(UIUtils::stageWidth(), 750);
    EXPECT_EQ(UIUtils::stageHeight(), 1334);
    EXPECT_DOUBLE_EQ(UIUtils::scaleRatio, ratio);
}

TEST_F(MainTest, UncaughtErrorsAreLoggedOnlyWhenTheyAreErrors) {
    // Any type can be thrown in C++: a plain int is no std::exception and leaves no entry, while
    // the runtime_error below is logged with its what() text.
    Main::uncaughtErrorHandler(std::make_exception_ptr(42));
    EXPECT_TRUE(clientLogs.entries.empty());
    Main::uncaughtErrorHandler(std::make_exception_ptr(std::runtime_error("boom")));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].message, "boom");
}

TEST_F(MainTest, DebugBarLine) {
    EXPECT_EQ(DebugBar::line("1.2", "", 0, "", 640), "v: 1.2 | u: <?> | ts: 0 | sid:  | w: 640");
    // The fraction of the timestamp is cut off, not rounded. The sid is what follows the first
    // "Quavix" in the session id, up to a second one if there is one: "xQuavix12Quavixyz" gives
    // 12.
    EXPECT_EQ(DebugBar::line("1.2", "u7", 1700000000.9, "abcQuavix1700000000", 750),
              "v: 1.2 | u: u7 | ts: 1700000000 | sid: 1700000000 | w: 750");
    EXPECT_EQ(DebugBar::line("1.2", "u7", 5, "xQuavix12Quavixyz", 750), "v: 1.2 | u: u7 | ts: 5 | sid: 12 | w: 750");
}

TEST_F(MainTest, DebugBarWithoutAPlayerReadsUnknownAndTakesNoTouches) {
    stageOf(750, 1334);
    // Sets the recorded width directly, as computeSize() is not run here; the bar takes its w
    // value from it.
    UIUtils::setStageWidth(750);
    DebugBar bar;
    EXPECT_NE(bar.text().find("u: <?> | ts: 0"), std::string::npos);
    EXPECT_NE(bar.text().find("| w: 750"), std::string::npos);
    EXPECT_FALSE(bar.mouseEnabled());
    EXPECT_TRUE(DebugBar::registered());
}

TEST_F(MainTest, ObjectHashTellsInstancesApart) {
    // Equal values on purpose: the hashes can differ only if they go by the object and not by its
    // content.
    const int a = 0, b = 0;
    EXPECT_EQ(DebuggingUtils::getObjectHash(a), DebuggingUtils::getObjectHash(a));
    EXPECT_NE(DebuggingUtils::getObjectHash(a), DebuggingUtils::getObjectHash(b));
}

TEST_F(MainTest, SignedOutStartBuildsTheGameAndWaitsForPotentialAccountsUntilTheTimeOut) {
    auto main = startedMain();
    // The entry sets the shipped levels; print from here on.
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    ASSERT_TRUE(main->started());
    EXPECT_NE(Game::current(), nullptr);
    // The request for the device's accounts goes out once the ids are in. It is left unanswered
    // here, so the result handler can run only through the time-out.
    fakes.deviceIDProvider->initFuture->complete();
    loop().advance(1);
    EXPECT_TRUE(sentTo("api/v3/device/init"));
    EXPECT_FALSE(consoleHas("onGetPotentialAccountsResult"));
    loop().advance(Main::POTENTIAL_ACCOUNTS_TIMEOUT_MS);
    EXPECT_TRUE(consoleHas("onGetPotentialAccountsResult"));
}

TEST_F(MainTest, TheSdkFacadeHasItsAccountClientAndTrackingServicesAndEventsReachTheServer) {
    auto main = startedMain();
    EXPECT_NE(Vono::accountService(), nullptr);
    EXPECT_NE(Vono::client(), nullptr);
    ASSERT_NE(Vono::tracking(), nullptr);
    EXPECT_TRUE(Vono::tracking()->installId());
    EXPECT_NE(Vono::tracking()->events(), nullptr);
    // The facade and the preloader have to report the same session id, or events of one run would
    // be split over two sessions.
    EXPECT_EQ(Vono::tracking()->sessionId(), QuavixStartupLoader::instance().sessionId());
    Vono::tracking()->trackEvent("clientLog", Value::object({{"message", "m"}}), true);
    loop().advance(1);
    EXPECT_TRUE(sentTo("api/v3/analytics/events"));
}

// A user id alone does not make a signed-in player: the entry drops the stored profile from memory
// and storage, logs error 10008 and goes on as a signed-out start, which asks for the device's
// accounts.
TEST_F(MainTest, AStoredProfileWithoutATokenIsRemovedAndTheLoginChoiceRuns) {
    fakes.storage->storeObject(std::string(ProfileService::ME_DATA_KEY), Value::object({{"userId", Value("u1")}}));
    auto main = startedMain();
    EXPECT_FALSE(ProfileService::me());
    EXPECT_FALSE(fakes.storage->exists(std::string(ProfileService::ME_DATA_KEY)));
    EXPECT_TRUE(std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                            [](const auto& e) { return e.errorId == 10008; }));
    fakes.deviceIDProvider->initFuture->complete();
    loop().advance(1);
    EXPECT_TRUE(sentTo("api/v3/device/init"));
}

TEST_F(MainTest, InvocationsOfTextLinksReportAnAppOpenAndNotificationsAreIgnored) {
    auto main = startedMain();
    test::FakeDeepLinkingController deepLinks;
    // The start itself has sent requests, so the ignored invocations are judged by the count
    // staying the same rather than by an empty list.
    const std::size_t before = http.sent.size();
    main->dispatchEvent(std::make_shared<NativeInvokeEvent>("notification", std::vector<std::string>{"x"}));
    main->dispatchEvent(std::make_shared<NativeInvokeEvent>("standard", std::vector<std::string>{}));
    loop().advance(1);
    EXPECT_EQ(http.sent.size(), before);
    main->dispatchEvent(std::make_shared<NativeInvokeEvent>("standard", std::vector<std::string>{"qx://play/1"}));
    loop().advance(1);
    // Has to be a fatal check: the search below is dereferenced without a test for the end of the
    // list.
    ASSERT_TRUE(sentTo("api/v3/analytics/app/open"));
    // The invoke's own client log may follow it: read the app-open request itself.
    const auto appOpen = std::find_if(http.sent.begin(), http.sent.end(), [](const auto& c) {
        return c->request.url.find("api/v3/analytics/app/open") != std::string::npos;
    });
    const auto& fields = (*appOpen)->request.fields;
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                            [](const auto& f) { return f.first == "link" && f.second == "qx://play/1"; }));
    EXPECT_EQ(deepLinks.path, "qx://play/1");
}

TEST_F(MainTest, ASocialLoginStillInProgressAfterTheReturnIsAbandoned) {
    auto main = startedMain();
    loop().advance(Main::MIN_FOCUS_IN_SPACING_MS);
    fakes.facebook->flowInProgress = 5;
    main->onFocusOut();
    main->onFocusIn();
    // Checks both sides of the limit: one millisecond before it the flow is untouched, and at the
    // limit it is given up with a single logout.
    loop().advance(Main::SOCIAL_LOGIN_WATCHDOG_MS - 1);
    EXPECT_EQ(fakes.facebook->flowInProgress, 5);
    loop().advance(1);
    EXPECT_EQ(fakes.facebook->flowInProgress, -1);
    EXPECT_EQ(fakes.facebook->logouts, 1);
}

// Recording stand-ins for the entry's steps that the subsystems above the app register, and for
// the game's sound manager (which places the game's construction among them); the registered
// ones come back afterwards.
class RecordedEntrySteps {
public:
    // The registered steps capture this object and the stage by reference, so it must stay where
    // it is and the stage variable must outlive it.
    explicit RecordedEntrySteps(std::shared_ptr<Stage>& stage) {
        for (const char* name : NAMES) {
            _saved.emplace_back(name, AppEntrySteps::step(name));
            AppEntrySteps::registerStep(name, [this, name, &stage] {
                std::string entry = name;
                // Adding the frame rate turns the log entry into proof of order: "@frameRate:0"
                // shows the rate was already lowered when the players were paused.
                if (entry == AppEntrySteps::PAUSE_SONG_PLAYERS) entry += "@frameRate:" + std::to_string(static_cast<int>(stage->frameRate()));
                log.push_back(entry);
                // Recognisable values, so the test can follow them from the step into the game
                // object.
                if (entry == AppEntrySteps::GET_INTERSTITIALS) return Value::list({Value("interstitial")});
                if (entry == AppEntrySteps::GET_CAROUSEL_POOL) return Value::list({Value("slide")});
                return Value();
            });
        }
        // The game's construction is no registered step, so the making of its sound manager marks
        // its place in the log. The made service is a dummy int that stands for nothing but a
        // non-null object.
        _factories.set("soundManager", [this](Game&) {
            log.push_back("new Game():soundManager");
            return GameServiceFactories::Made{std::make_shared<int>(0), nullptr, nullptr};
        });
    }
    ~RecordedEntrySteps() {
        for (auto& [name, step] : _saved) AppEntrySteps::registerStep(name, step);
    }

    std::vector<std::string> log;

private:
    static constexpr const char* NAMES[] = {
        AppEntrySteps::SET_PLAYBACK_CATEGORY,  AppEntrySteps::SET_BADGE_FACTORY,
        AppEntrySteps::GET_INTERSTITIALS,      AppEntrySteps::GET_CAROUSEL_POOL,
        AppEntrySteps::SET_FTUE_SOUND_SERVICE, AppEntrySteps::SET_SOUND_MANAGER_DELEGATE,
        AppEntrySteps::INIT_BADGE_FACTORY,     AppEntrySteps::PAUSE_SONG_PLAYERS};
    std::vector<std::pair<std::string, AppEntrySteps::Step>> _saved;
    test::GameFactoryStandIns _factories;
};

TEST_F(MainTest, TheSubsystemsStepsRunInTheirPlacesOfTheStartAndOfAFocusOut) {
    DeviceProfileScope device(DeviceProfile::named("android"));
    stage = stageOf(640, 1136);
    // Registered before Main::create(), because the badge factory step already runs there, before
    // the entry is on the stage.
    RecordedEntrySteps steps(stage);
    Main::Services services;
    services.native = fakes.services();
    auto main = Main::create(services);
    EXPECT_EQ(steps.log, std::vector<std::string>{"BadgeConfig.setBadgeFactory"});
    stage->addChild(main);
    loop().advance(20);
    const std::vector<std::string> start = {
        "BadgeConfig.setBadgeFactory",   "MobileUIUtils.init",
        "InterstitialsDefinition.getInterstitials", "CarouselDefinitions.getPool",
        "FTUEMachine.soundServiceClass", "new Game():soundManager",
        "SoundManager.delegate",         "BadgeConfig.badgeFactory.init"};
    EXPECT_EQ(steps.log, start);
    // The definitions reach the game object for its interstitial manager and carousel.
    EXPECT_EQ(Game::current()->interstitials(), Value::list({Value("interstitial")}));
    EXPECT_EQ(Game::current()->carousels(), Value::list({Value("slide")}));

    // The song players pause on Android only, once the frame rate is down.
    const struct {
        const char* device;
        std::vector<std::string> focusOut;
    } cases[] = {{"android", {"SongPlayerManager.pauseAll@frameRate:0"}}, {"iphone", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        DeviceProfileScope focusDevice(DeviceProfile::named(c.device));
        // The previous case left the rate lowered, so it is raised again; otherwise a 0 in the log
        // would not show that this focus-out lowered it.
        stage->setFrameRate(60);
        steps.log.clear();
        main->onFocusOut();
        EXPECT_EQ(steps.log, c.focusOut);
    }
}

TEST_F(MainTest, ASecondFocusInWithinTheSpacingDoesOnlyTheForegroundSteps) {
    auto main = startedMain();
    loop().advance(Main::MIN_FOCUS_IN_SPACING_MS);
    fakes.facebook->flowInProgress = 5;
    main->onFocusOut();
    main->onFocusIn();
    loop().advance(300);
    main->onFocusOut();
    main->onFocusIn();
    // Changed after both returns, which saw flow 5. The wait that follows is counted from the
    // second return, so it also outlasts the watchdog of the first one, 300 ms older. When that
    // one ends it finds another flow than its own and leaves it alone.
    fakes.facebook->flowInProgress = 9;
    loop().advance(Main::SOCIAL_LOGIN_WATCHDOG_MS);
    // Only the first return armed the watchdog (for the flow it saw, which has changed since).
    EXPECT_EQ(fakes.facebook->flowInProgress, 9);
    EXPECT_EQ(fakes.facebook->logouts, 0);
    EXPECT_EQ(stage->frameRate(), 60);
}

TEST_F(MainTest, OfTwoFocusInsWithinTheSpacingOnlyTheFirstFetchesAndResumes) {
    DeviceProfileScope device(DeviceProfile::named("iphone"));
    test::FakePlaybackCategorySetter audio;
    auto main = startedMain();
    // After the entry has given the toolkit its own setter.
    MobileUIUtils::init(&audio);
    signIn();
    test::FakeQuizController quiz;
    loop().advance(Main::MIN_FOCUS_IN_SPACING_MS);

    main->onFocusOut();
    EXPECT_EQ(count(quiz.calls, "QuizController.pauseGame:focus"), 1);
    main->onFocusIn();
    EXPECT_EQ(requestsTo("api/v3/me/campaigns"), 1);
    EXPECT_EQ(count(quiz.calls, "QuizController.resumeGame:focus"), 1);

    loop().advance(300);
    main->onFocusOut();
    // The rate is forced to 0 and the push and audio records are emptied just before the second
    // return, so what is found afterwards can come only from that return.
    stage->setFrameRate(0);
    fakes.push->foreground.clear();
    audio.modes.clear();
    main->onFocusIn();
    loop().advance(20);
    EXPECT_EQ(stage->frameRate(), 60);
    EXPECT_EQ(fakes.push->foreground, std::vector<bool>{true});
    EXPECT_FALSE(audio.modes.empty());
    // Still one fetch and one resume, both from the first return: the second restores frame rate,
    // push state and audio mode but starts no new work.
    EXPECT_EQ(requestsTo("api/v3/me/campaigns"), 1);
    EXPECT_EQ(count(quiz.calls, "QuizController.resumeGame:focus"), 1);
    // The toolkit was given the address of a local object, so it is taken back before that object
    // goes out of scope.
    MobileUIUtils::init(nullptr);
}

TEST_F(MainTest, WithARewardedVideoShowingTheReturnFetchesTheConfigurationButDoesNotRefreshThePlayer) {
    DeviceProfileScope device(DeviceProfile::named("iphone"));
    auto main = startedMain();
    signIn();
    test::FakeChatController chat;
    loop().advance(Main::MIN_FOCUS_IN_SPACING_MS);
    const struct {
        bool adShowing;
        int refreshes;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adShowing);
        http.sent.clear();
        chat.calls.clear();
        // A configuration still cached from the start or from the previous case could spare the
        // request that is answered below.
        CachedServerCallManager::instance().purge();
        // Makes a refresh due in both cases, so the ad showing is the one thing that differs
        // between none and one.
        SessionProxy::instance().shouldRefreshNextTime();
        fakes.videoService->adShowing = c.adShowing;
        main->onFocusOut();
        main->onFocusIn();
        // The configuration request goes out with or without an ad; it is answered before the
        // refreshes and the game's step are counted.
        ASSERT_TRUE(respond("api/v3/me/campaigns"));
        loop().advance(20);
        EXPECT_EQ(requestsTo("api/v3/me/refresh"), c.refreshes);
        // The game's own step ran once the configuration was in.
        EXPECT_EQ(count(chat.calls, "ChatController.updateOnFocusIn"), 1);
        // Keeps the next case's return from falling within the spacing, where it would do the
        // foreground steps only.
        loop().advance(Main::MIN_FOCUS_IN_SPACING_MS);
    }
}

TEST_F(MainTest, ASocialLoginStillInProgressAfterTheReturnLeavesNoLoadingOverlay) {
    auto main = startedMain();
    loop().advance(Main::MIN_FOCUS_IN_SPACING_MS);
    Game::current()->showLoadingScreen();
    // Without this check the last expectation would also pass if the overlay had not been shown at
    // all.
    ASSERT_TRUE(Game::current()->screenManager()->isLoadingScreenDisplayed());
    fakes.facebook->flowInProgress = 5;
    main->onFocusOut();
    main->onFocusIn();
    loop().advance(Main::SOCIAL_LOGIN_WATCHDOG_MS);
    EXPECT_EQ(fakes.facebook->flowInProgress, -1);
    EXPECT_EQ(fakes.facebook->logouts, 1);
    EXPECT_FALSE(Game::current()->screenManager()->isLoadingScreenDisplayed());
}

TEST_F(MainTest, OnAndroidTheGameSkipsChatAndClocksWithinTheNudgeQuietPeriod) {
    DeviceProfileScope device(DeviceProfile::named("android"));
    startedMain();
    test::FakeChatController chat;
    // Both clock fakes write into one list, so it also shows their order: best matches before VIP
    // time.
    std::vector<std::string> clocks;
    test::FakeVipTimeUIManager vip(&clocks);
    test::FakeBestMatchesClockUIManager bestMatches(&clocks);
    int videoNotices = 0;
    Lifetime owner;
    fakes.videoService->onStateChanged().add([&] { ++videoNotices; }, owner);
    // Calls the game's own handler directly, so the entry's spacing between focus-ins plays no
    // part here.
    Game& game = *Game::current();

    // Within 30 s of the app's start (no nudge sent yet) and of a nudge.
    game.onFocusIn();
    loop().advance(Game::NUDGE_QUIET_PERIOD_MS);
    // The start is now a full period ago, which leaves the nudge as the only reason to skip: at
    // one millisecond short of 30 s it still counts as recent.
    chat.lastNudge = loop().now() - (Game::NUDGE_QUIET_PERIOD_MS - 1);
    game.onFocusIn();
    EXPECT_TRUE(chat.calls.empty());
    EXPECT_TRUE(clocks.empty());
    EXPECT_EQ(videoNotices, 0);

    // Exactly one period ago is no longer quiet, so chat, both clocks and the video notice each
    // run once.
    chat.lastNudge = loop().now() - Game::NUDGE_QUIET_PERIOD_MS;
    game.onFocusIn();
    EXPECT_EQ(chat.calls, std::vector<std::string>{"ChatController.updateOnFocusIn"});
    EXPECT_EQ(clocks, (std::vector<std::string>{"BestMatchesClockUIManager.sync", "VipTimeUIManager.sync"}));
    EXPECT_EQ(videoNotices, 1);
}

}  // namespace
}  // namespace qx
