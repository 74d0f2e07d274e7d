#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/Stage.h"
#include "support/FakeGameHost.h"
#include "support/FakeSoundManager.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeTranslationManager.h"
#include "support/FeatureScreenStandIns.h"
#include "support/TrackerFixture.h"
#include "tracking/IPageTracking.h"
#include "tracking/LogContext.h"
#include "ui/IDestroyable.h"
#include "ui/UIUtils.h"
#include "ui/UnstackableScreen.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/navigation/IHomeScreenReveal.h"
#include "ui/navigation/IPlaylistTipScreen.h"
#include "ui/navigation/IWelcomeLoadingSteps.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "ui/transitions/ITransitionScreen.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

using Log = std::vector<std::string>;

// Where the screens built by name write their steps; the fixture points it at its log.
inline Log* screenLog = nullptr;

// A screen that logs its transition steps and its destruction as "name.step".
class NamedScreen : public SafeEventDispatcher, public ITransitionScreen, public IDestroyable, public IPageTracking {
public:
    explicit NamedScreen(std::string name) : _name(std::move(name)) {}
    void prepareForTransitionIn() override { write("in"); }
    void prepareForTransitionAsComplete() override { write("complete"); }
    void prepareForTransitionOut() override { write("out"); }
    void destroy() override {
        destroyed = true;
        write("destroy");
    }
    std::string getTrackingName() const override { return _name; }
    const std::string& screenName() const { return _name; }
    bool destroyed = false;

protected:
    void write(const std::string& step) const {
        if (screenLog) screenLog->push_back(_name + "." + step);
    }
    std::string _name;
};

// Distinct classes: the manager ignores a screen of the current class.
class ScreenA : public NamedScreen {
public:
    using NamedScreen::NamedScreen;
};
class ScreenB : public NamedScreen {
public:
    using NamedScreen::NamedScreen;
};
class ScreenC : public NamedScreen {
public:
    using NamedScreen::NamedScreen;
};

// The home screen as the manager sees it.
class TestHomeScreen : public NamedScreen, public IHomeScreenReveal, public PvpListScreenStandIn {
public:
    TestHomeScreen() : NamedScreen("home" + std::to_string(++made)) {}
    void readyForTransition() override { write("ready"); }
    FuturePtr startTransition() override {
        write("reveal");
        return reveal;
    }
    void onDataUpdated() override { write("dataUpdated"); }
    TriggerFuturePtr reveal = std::make_shared<TriggerFuture>();
    static inline int made = 0;
};

struct SpecialEventScreenStandIn {
    virtual ~SpecialEventScreenStandIn() = default;
};
class TestDailyBonusScreen : public NamedScreen, public SpecialEventScreenStandIn {
public:
    TestDailyBonusScreen() : NamedScreen("dailyBonus") {}
};
class TestWelcomeScreen : public NamedScreen, public SimpleWelcomeBaseScreenStandIn {
public:
    TestWelcomeScreen() : NamedScreen("welcome") {}
};
class TestWelcomeBackScreen : public NamedScreen, public SimpleWelcomeBaseScreenStandIn {
public:
    TestWelcomeBackScreen() : NamedScreen("welcomeBack") {}
};
// A welcome loading screen whose step the test ends.
class TestLoadingStepsScreen : public NamedScreen, public IWelcomeLoadingSteps, public SimpleWelcomeBaseLoadingScreenStandIn {
public:
    TestLoadingStepsScreen() : NamedScreen("welcomeLoading") {}
    void onCompletedNextSubAnimation(std::function<void()> callback) override { callbacks.push_back(std::move(callback)); }
    void endStep() {
        auto run = std::exchange(callbacks, {});
        for (auto& callback : run) callback();
    }
    std::vector<std::function<void()>> callbacks;
};
class TestResultScreen : public NamedScreen {
public:
    TestResultScreen() : NamedScreen("result") {}
};
class TestPickAPlaylistScreen : public NamedScreen, public IPlaylistTipScreen {
public:
    TestPickAPlaylistScreen() : NamedScreen("pick") {}
    bool willDisplayTip() const override { return tip; }
    bool tip = false;
};
// A screen the history keeps as class and data.
class TestProfileScreen : public NamedScreen, public UnstackableScreen {
public:
    TestProfileScreen() : NamedScreen("profile") {}
    Value getData() const override { return Value::object({{"userId", Value(userId)}}); }
    std::string getClass() const override { return "TestProfileScreen"; }
    void renderWithData(const Value& data) override {
        userId = data["userId"].text();
        write("render:" + userId);
    }
    std::string userId;
};

// The test screens under the names the manager asks about, for one test.
class NavigationTestScreens {
public:
    NavigationTestScreens() {
        names.add<SpecialEventScreenStandIn>("ISpecialEventScreen", "events");
        names.add<TestHomeScreen>("HomeScreen", "home");
        feature.implements(typeid(TestHomeScreen), typeid(PvpListScreenStandIn));
        names.add<TestDailyBonusScreen>("DailyBonusScreen", "dailyBonus");
        names.implements(typeid(TestDailyBonusScreen), typeid(SpecialEventScreenStandIn));
        names.add<TestWelcomeScreen>("WelcomeScreen", "welcome");
        feature.implements(typeid(TestWelcomeScreen), typeid(SimpleWelcomeBaseScreenStandIn));
        names.add<TestWelcomeBackScreen>("WelcomeBackScreen", "welcome");
        feature.implements(typeid(TestWelcomeBackScreen), typeid(SimpleWelcomeBaseScreenStandIn));
        names.add(typeid(TestLoadingStepsScreen), "TestLoadingStepsScreen", "welcome");
        feature.implements(typeid(TestLoadingStepsScreen), typeid(SimpleWelcomeBaseLoadingScreenStandIn));
        names.add<TestResultScreen>("ResultScreen", "results");
        names.add<TestPickAPlaylistScreen>("PickAPlaylistScreen", "playlists");
        names.add<TestProfileScreen>("TestProfileScreen", "profile");
        // The manager builds the shop popups' owner when it is made: tests register their own.
        names.remove("ShopPopupController");
    }
    FeatureScreenNames feature;
    ClassNameStandIns names;
};

// A phone stage with the screen manager on it, translations, the tracking facade and a game
// host; every signal and event of the manager is logged with the screens' steps.
class ScreenManagerFixture : public TrackerFixture {
protected:
    ScreenManagerFixture() {
        screenLog = &log;
        TestHomeScreen::made = 0;
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        TweenHelper::init();
        facade = makeFacade();
        stage->addChild(bottom);
        manager = std::make_unique<ScreenManager>(stage);
        manager->onCurrentScreenWillChange().add([this](const DisplayObjectPtr& next, const DisplayObjectPtr&) {
            log.push_back("willChange:" + nameOf(next));
        });
        manager->onCurrentScreenHasChanged().add([this] { log.push_back("hasChanged" + pageMark()); });
        manager->transitionComplete.add([this] { log.push_back("transitionComplete" + pageMark()); });
        manager->addEventListener(ScreenManagerEvent::TRANSITION_COMPLETE,
                                  [this] { log.push_back("event:transition_complete" + pageMark()); });
    }
    ~ScreenManagerFixture() override {
        manager.reset();
        screenLog = nullptr;
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    template <class T = ScreenA>
    std::shared_ptr<T> screen(const std::string& name) {
        return std::make_shared<T>(name);
    }
    static std::string nameOf(const DisplayObjectPtr& object) {
        auto* named = dynamic_cast<NamedScreen*>(object.get());
        return named ? named->screenName() : std::string("?");
    }
    // "(viewed X)" where X is the newest page viewed so far.
    static std::string pageMark() {
        LogContext context;
        context.populatePageContext();
        return "(viewed " + context.pageName + ")";
    }
    // The page views sent so far as "page<-source".
    std::vector<std::string> pageViews() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("pageView")) out.push_back(r["pageName"].text() + "<-" + r["pageSource"].text());
        return out;
    }
    // Entries of the log that begin with prefix.
    Log entries(const std::string& prefix) const {
        Log out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    // The names of the screens in the screens layer, bottom first.
    std::vector<std::string> screensInLayer() const {
        std::vector<std::string> out;
        auto& layer = *manager->currentScreenLayer();
        for (int i = 0; i < layer.numChildren(); ++i) out.push_back(nameOf(layer.getChildAt(i)));
        return out;
    }

    NavigationTestScreens testScreens;
    Log log;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    // What the stage holds before the manager: stays at the bottom.
    std::shared_ptr<Sprite> bottom = std::make_shared<Sprite>();
    FakeSoundManager sounds;
    FakeTranslationManager translations;
    FakeGameHost host;
    std::unique_ptr<TrackerController> facade;
    std::unique_ptr<ScreenManager> manager;
};

}  // namespace qx::test
