/*
 * Pins down the order in which party screens and party popups run their hooks, and who owns the
 * header bar. The logging classes write virtual hooks and signals into one list, hooks, and the
 * fake bar writes there too through a static pointer, so entries stand in the order they really
 * happened. Screens go through the screen manager where history or replacement matters, and are
 * used alone where it does not. The bar is normally one object of the manager's that moves from
 * screen to screen, but a screen can ask for its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/ClassNameStandIns.h"
#include "support/FakePartyHeaderView.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/MobilePartyScreen.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/popups/MobilePartyPopup.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx::test {
namespace {

constexpr int CUT = ScreenAnimator::TRANSITION_CUT;

// A header screen that logs its hooks as "name.hook" and takes the bar in setup.
class LoggingHeaderScreen : public MobilePartyHeaderScreen {
public:
    LoggingHeaderScreen(std::string name, Log& log, std::string type = "PartyHeaderType.INBOX", bool owned = false)
        : _name(std::move(name)), _log(log), _type(std::move(type)), _owned(owned) {
        onAdded().add([this] { _log.push_back(_name + ".onAdded"); });
        onRemoved().add([this] { _log.push_back(_name + ".onRemoved"); });
        onDestroy().add([this](const DisplayObjectPtr&) { _log.push_back(_name + ".onDestroy"); });
    }
    std::string headerType() const override { return _type; }
    std::string headerText() const override { return "TITLE"; }
    // Runs setupHeader again without a new showing, which arms the forwarding of the back click
    // once more.
    IPartyHeaderView* takeBar() { return setupHeader(_owned); }

protected:
    void init() override { _log.push_back(_name + ".init"); }
    void drawBG() override {
        _log.push_back(_name + ".drawBG");
        MobilePartyHeaderScreen::drawBG();
    }
    void setup() override {
        _log.push_back(_name + ".setup");
        // Adding the bar's clip here takes it out of the screen that held it before, because a
        // display object has one parent. A null bar is skipped.
        if (auto* bar = setupHeader(_owned)) addChild(bar->clip());
    }
    void teardown() override { _log.push_back(_name + ".teardown"); }

private:
    std::string _name;
    Log& _log;
    std::string _type;
    // True makes setupHeader give the screen a bar of its own, which is disposed with the screen;
    // false takes the manager's shared one.
    bool _owned;
};
class HeaderScreenA : public LoggingHeaderScreen {
public:
    using LoggingHeaderScreen::LoggingHeaderScreen;
};
class HeaderScreenB : public LoggingHeaderScreen {
public:
    using LoggingHeaderScreen::LoggingHeaderScreen;
};
class PlainPartyScreen : public MobilePartyScreen {
public:
    // The stage takes this colour when the screen is added to it.
    std::uint32_t bgColor() const override { return BGCOLOR_BLUE; }
};

// A party popup that logs its hooks.
class LoggingPartyPopup : public MobilePartyPopup {
public:
    explicit LoggingPartyPopup(Log& log) : _log(log) {
        onAdded().add([this] { _log.push_back("popup.onAdded"); });
        onRemoved().add([this] { _log.push_back("popup.onRemoved"); });
        onDestroy().add([this](const DisplayObjectPtr&) { _log.push_back("popup.onDestroy"); });
    }

protected:
    void drawBG() override { _log.push_back("popup.drawBG"); }
    void init() override { _log.push_back("popup.init"); }
    void setup() override { _log.push_back("popup.setup"); }
    void teardown() override { _log.push_back("popup.teardown"); }

private:
    Log& _log;
};

class MobilePartyScreenTest : public ScreenManagerFixture {
protected:
    MobilePartyScreenTest() {
        FakePartyHeaderView::sharedLog = &hooks;
        // The manager makes its bar by class name, so registering the fake under that name is
        // enough to have it used.
        standIns.addWithArguments<FakePartyHeaderView>("PartyHeaderView", "party", [](const std::vector<Value>&) {
            return std::static_pointer_cast<Object>(std::make_shared<FakePartyHeaderView>());
        });
        standIns.implements(typeid(HeaderScreenA), typeid(MobilePartyScreen));
        standIns.implements(typeid(HeaderScreenB), typeid(MobilePartyScreen));
    }
    // The pointer is static and would outlive this fixture, so it is cleared before the log it
    // points at goes away.
    ~MobilePartyScreenTest() override { FakePartyHeaderView::sharedLog = nullptr; }

    std::shared_ptr<FakePartyHeaderView> sharedBar() {
        return std::dynamic_pointer_cast<FakePartyHeaderView>(manager->getPartyHeader());
    }
    // Keeps the entries that start with prefix. The dot belongs in the prefix: "b." leaves out the
    // entries of "b2".
    Log only(const std::string& prefix) const {
        Log out;
        for (const auto& e : hooks)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    ClassNameStandIns standIns;
    Log hooks;
};

TEST_F(MobilePartyScreenTest, AKeptScreenRunsInitOnceSetupAtEachShowingAndTeardownAtEachRemovalAndDestroy) {
    auto a = std::make_shared<HeaderScreenA>("a", hooks);
    manager->setCurrentScreen(a, false, CUT);
    // The true argument keeps a in the history, so it is removed and torn down but not destroyed,
    // and can be shown again.
    manager->setCurrentScreen(std::make_shared<HeaderScreenB>("b", hooks), true, CUT);
    manager->showPreviousScreen();
    loop().advance(1000);
    // Without that argument a is destroyed when it is replaced.
    manager->setCurrentScreen(std::make_shared<HeaderScreenB>("b2", hooks), false, CUT);
    loop().advance(1000);
    // The second showing runs drawBG and setup again but not init. At the end teardown appears
    // twice in a row, once for the removal and once for the destroy, so a teardown must stand
    // being run again with no setup in between.
    EXPECT_EQ(only("a."), (Log{"a.init", "a.drawBG", "a.setup", "a.onAdded", "a.onRemoved", "a.teardown", "a.drawBG",
                               "a.setup", "a.onAdded", "a.onRemoved", "a.teardown", "a.teardown", "a.onDestroy"}));
}

TEST_F(MobilePartyScreenTest, TheSharedBarStaysWithTheArrivingScreenAndAnUnknownTypeKeepsTheContent) {
    auto a = std::make_shared<HeaderScreenA>("a", hooks, "PartyHeaderType.TEXT");
    manager->setCurrentScreen(a, false, CUT);
    auto bar = sharedBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->content, "text:TITLE");
    EXPECT_TRUE(a->contains(bar->clip().get()));
    // The unknown type puts nothing new into the bar, so the text set for a is still there after
    // the bar has moved to b.
    auto b = std::make_shared<HeaderScreenB>("b", hooks, "PartyHeaderType.SOMETHING_ELSE");
    manager->setCurrentScreen(b, false, CUT);
    loop().advance(1000);
    EXPECT_TRUE(a->isActive() == false);
    EXPECT_TRUE(b->contains(bar->clip().get()));
    EXPECT_EQ(bar->content, "text:TITLE");
    EXPECT_FALSE(bar->disposed);
    EXPECT_EQ(manager->getPartyHeader(), bar);
}

TEST_F(MobilePartyScreenTest, BackFiresOncePerSetupHeaderAndNotAfterTheScreenLeaves) {
    auto a = std::make_shared<HeaderScreenA>("a", hooks);
    int backs = 0;
    a->onBackClicked().add([&] { ++backs; });
    manager->setCurrentScreen(a, false, CUT);
    auto bar = sharedBar();
    // The first click uses up the forwarding, so the second adds nothing and backs stays at 1.
    bar->backClicked.dispatch();
    bar->backClicked.dispatch();
    EXPECT_EQ(backs, 1);
    // Two setups in a row arm one forwarding, not two: the next two clicks take backs from 1 to 2.
    a->takeBar();
    a->takeBar();
    bar->backClicked.dispatch();
    bar->backClicked.dispatch();
    EXPECT_EQ(backs, 2);
    // Armed once more, so that the unchanged count afterwards is due to the removal and not to a
    // forwarding already used up.
    a->takeBar();
    a->parent()->removeChild(a.get());  // any removal withdraws the forwarding
    bar->backClicked.dispatch();
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(bar->backVisible);
}

TEST_F(MobilePartyScreenTest, AnOwnBarIsDisposedWithItsScreenAndTheColourFollowsAtOnce) {
    auto a = std::make_shared<HeaderScreenA>("a", hooks, "PartyHeaderType.STATS_COINS", true);
    manager->setCurrentScreen(a, false, CUT);
    // A raw pointer into a bar that goes away with its screen, so it is not read again after the
    // replacement below.
    auto* own = dynamic_cast<FakePartyHeaderView*>(a->headerView());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->content, "coins");
    a->setHeaderColor(0x2DA8F8);
    EXPECT_EQ(own->colour, 0x2DA8F8u);
    // A position, not an iterator, because hooks grows afterwards and growth can invalidate
    // iterators. Counting from here leaves out anything logged earlier.
    const auto before = hooks.size();
    manager->setCurrentScreen(std::make_shared<HeaderScreenB>("b", hooks), false, CUT);
    loop().advance(1000);
    // The own bar is gone with its screen: only its log tells it was disposed.
    EXPECT_EQ(std::count(hooks.begin() + static_cast<std::ptrdiff_t>(before), hooks.end(), "bar:dispose"), 1);
    EXPECT_FALSE(sharedBar()->disposed);
}

TEST_F(MobilePartyScreenTest, TheLoadingWheelIsOneFreshCopyPlacedBelowTheBar) {
    auto a = std::make_shared<HeaderScreenA>("a", hooks);
    a->removeLoadingWheel();  // none: nothing
    a->showLoadingWheel();
    // The second call replaces the first wheel, so the count below is 1 and not 2.
    a->showLoadingWheel();
    int wheels = 0;
    for (int i = 0; i < a->numChildren(); ++i) wheels += std::dynamic_pointer_cast<MovieClip>(a->getChildAt(i)) ? 1 : 0;
    EXPECT_EQ(wheels, 1);
    auto wheel = std::dynamic_pointer_cast<MovieClip>(a->getChildAt(a->numChildren() - 1));
    ASSERT_TRUE(wheel);
    // The middle of what remains below the top 100 of the 1136 high stage: 100 + 1036 / 2 = 618.
    // Across, it is half of 640.
    EXPECT_DOUBLE_EQ(wheel->y(), 100 + (1136 - 100) / 2.0);
    EXPECT_DOUBLE_EQ(wheel->x(), 320);
    a->removeLoadingWheel();
    EXPECT_FALSE(a->contains(wheel.get()));
}

TEST_F(MobilePartyScreenTest, APlainScreenIsReportedByItsClassNameAndColoursTheStage) {
    auto plain = std::make_shared<PlainPartyScreen>();
    EXPECT_EQ(plain->getTrackingName(), "PlainPartyScreen");
    stage->addChild(plain);
    EXPECT_EQ(stage->color(), MobilePartyScreen::BGCOLOR_BLUE);
    EXPECT_TRUE(plain->isActive());
}

TEST_F(MobilePartyScreenTest, APopupDrawsBeforeInitFiresOnAddedBeforeSetupAndItsDestroyRunsNoTeardown) {
    auto popup = std::make_shared<LoggingPartyPopup>(hooks);
    stage->addChild(popup);
    stage->removeChild(popup.get());
    // The second showing skips drawBG and init, which run once for the popup's life.
    stage->addChild(popup);
    EXPECT_TRUE(popup->isActive());
    // The popup is still on the stage, so handing it to the manager moves it: one removal with
    // teardown, then a third arrival with setup.
    manager->setCurrentPopUp(popup);
    manager->removePopup();
    // Unlike a screen, a popup fires onAdded before setup. Its last teardown belongs to the
    // removal, and onDestroy follows without another one.
    EXPECT_EQ(hooks, (Log{"popup.drawBG", "popup.init", "popup.onAdded", "popup.setup", "popup.onRemoved",
                          "popup.teardown", "popup.onAdded", "popup.setup", "popup.onRemoved", "popup.teardown",
                          "popup.onAdded", "popup.setup", "popup.onRemoved", "popup.teardown", "popup.onDestroy"}));
}

}  // namespace
}  // namespace qx::test
