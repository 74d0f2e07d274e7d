/*
 * Exercises how the screen manager shows, replaces and removes popups, and how popups share
 * dimming and input freezing with the loading overlay. The fixture installs fakes and makes a
 * first screen current, so a test can go straight to showing popups through the manager. Results
 * are read from the returned futures, the child counts of the manager's layers and a counter fed
 * by the popup removal event. Buttons are clicked by dispatching an event at a child of the
 * popup's clip, with the loop advanced by hand before and after.
 */
#include <gtest/gtest.h>

#include "platform/display/MouseEvent.h"
#include "support/FakeStageText.h"
#include "ui/INativeTextRegistry.h"
#include "ui/IStageTextFactory.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/NativeText.h"
#include "ui/navigation/LoadingScreen.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;

// A popup that stays under the loading overlay.
class TestCoinShopPopUp : public Sprite {};
// A popup built by name that keeps the arguments it was built with.
class TestFuturePopup : public Sprite {
public:
    explicit TestFuturePopup(std::vector<Value> args) : arguments(std::move(args)) {}
    // When built through showPopUpWithFuture, index 0 holds the future, and index 1, if there is
    // one, holds a list of the caller's values followed by the overlay.
    std::vector<Value> arguments;
};


// Every input made, registered for every screen.
class TestNativeTextRegistry : public INativeTextRegistry {
public:
    std::vector<std::shared_ptr<INativeText>> retrieveNativeTextByScreen(const std::optional<std::string>&) override {
        return inputs;
    }
    // Filled by input() and never emptied by the fixture, so a test that makes inputs in a loop
    // clears it between rounds.
    std::vector<std::shared_ptr<INativeText>> inputs;
};

class ScreenManagerPopupsTest : public ScreenManagerFixture {
protected:
    // The fakes go in before the first screen is set, and the listener comes last, so
    // popupsRemoved counts only removals that follow this setup.
    ScreenManagerPopupsTest() {
        testScreens.names.add<TestCoinShopPopUp>("CoinShopPopUp", "shop");
        // This class has no default constructor, so it needs a factory that receives the argument
        // list.
        testScreens.names.addWithArguments<TestFuturePopup>("TestFuturePopup", "test", [](const std::vector<Value>& args) {
            return std::static_pointer_cast<Object>(std::make_shared<TestFuturePopup>(args));
        });
        IStageTextFactory::install(&stageTexts);
        INativeTextRegistry::install(&registry);
        manager->setCurrentScreen(screen("a"));
        manager->addEventListener(ScreenManagerEvent::POPUP_REMOVED, [this] { ++popupsRemoved; });
    }
    // Yields null both when no popup is current and when the popup is of another class, because
    // casting a null or unrelated pointer gives null.
    std::shared_ptr<MovieClip> popupClip() {
        if (auto one = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp())) return one->clip();
        if (auto two = std::dynamic_pointer_cast<TwoButtonPopup>(manager->getCurrentPopUp())) return two->clip();
        return nullptr;
    }
    // Clicks a button of the popup shown and lets its removal run.
    void press(const std::string& button) {
        // The clip is looked up only after this wait, so the click goes to whatever popup is
        // current by then.
        loop().advance(600);
        auto clip = popupClip();
        // A failed ASSERT leaves only this helper; the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(clip);
        auto target = clip->getChildByName(button);
        ASSERT_TRUE(target) << button;
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(1000);
    }
    // The input is sized, put on the stage and rendered before it is registered, so the manager
    // meets one that is already in use.
    std::shared_ptr<NativeText> input() {
        auto nt = std::make_shared<NativeText>();
        nt->init(1);
        nt->setScaleRatio(1);
        nt->setWidth(200);
        nt->setHeight(40);
        stage->addChild(nt);
        nt->render();
        registry.inputs.push_back(nt);
        return nt;
    }

    FakeStageTextFactory stageTexts;
    TestNativeTextRegistry registry;
    int popupsRemoved = 0;
};

// Being replaced is not an answer: the first future must stay pending after the replacement and
// also after the second popup is answered.
TEST_F(ScreenManagerPopupsTest, APopupShownOverAnotherRunsNoneOfItsCallbacks) {
    auto first = manager->showOneButtonPopupWithFuture("T", "Body", "OK");
    auto firstPopup = manager->getCurrentPopUp();
    loop().advance(600);
    auto second = manager->showTwoButtonPopupWithFuture("T2", "Body2");
    loop().advance(2000);
    EXPECT_FALSE(first->isComplete()) << "the replaced popup's future stays pending";
    EXPECT_EQ(firstPopup->parent(), nullptr);
    EXPECT_EQ(popupsRemoved, 1);
    // Two popups were shown, yet the layer holds a single child, so the replaced popup left
    // nothing behind.
    EXPECT_EQ(manager->overlayLayer()->numChildren(), 1);

    press("noButton");
    EXPECT_TRUE(second->isFailure());
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(manager->overlayLayer()->numChildren(), 0);
    EXPECT_FALSE(first->isComplete());
}

TEST_F(ScreenManagerPopupsTest, PopupFuturesSettleByTheirButtons) {
    // The error popup is closed by the same child name, "button", as the one-button popup below,
    // but its future fails where the other succeeds.
    auto error = manager->showErrorPopupWithFuture("Oops", "Broken");
    press("button");
    EXPECT_TRUE(error->isFailure()) << "the error popup's future fails on OK";

    auto one = manager->showOneButtonPopupWithFuture("T", "Body", "OK");
    press("button");
    EXPECT_TRUE(one->isSuccess());

    auto yes = manager->showTwoButtonPopupWithFuture("T", "Body");
    press("yesButton");
    EXPECT_TRUE(yes->isSuccess());
}

TEST_F(ScreenManagerPopupsTest, TheDeviceNotificationPopupOpensThatChannelsSettingsOnlyOnYes) {
    auto yes = manager->showDeviceNotificationSettingsPopUp("party", "Parties");
    EXPECT_TRUE(std::dynamic_pointer_cast<TwoButtonPopup>(manager->getCurrentPopUp())) << "in the app, never native";
    EXPECT_TRUE(fakes.alerts->alerts.empty());
    press("yesButton");
    EXPECT_TRUE(yes->isSuccess());
    // The first argument, the channel, reaches the push service; the second, "Parties", does not.
    EXPECT_EQ(fakes.push->openedSettings, (Strings{"party"}));

    auto no = manager->showDeviceNotificationSettingsPopUp("party", "Parties");
    press("noButton");
    EXPECT_TRUE(no->isFailure());
    // The one entry is left from the yes case above, so answering no added nothing.
    EXPECT_EQ(fakes.push->openedSettings.size(), 1u);
}

TEST_F(ScreenManagerPopupsTest, NativeAlertsListTheNoButtonFirstAndFallBackWithoutTheService) {
    // The last argument asks for a native alert. The labels are left unset, which is why the
    // defaults NO_BTN and YES_BTN appear.
    auto future = manager->showTwoButtonPopupWithFuture("T", "Body", std::nullopt, std::nullopt, std::nullopt, true);
    ASSERT_EQ(fakes.alerts->alerts.size(), 1u);
    EXPECT_EQ(fakes.alerts->alerts[0].labels, (Strings{"NO_BTN", "YES_BTN"}));
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    // Alerts are answered by label index, so 1 means YES_BTN here; swapping the label order would
    // turn this into a refusal.
    fakes.alerts->press(1);
    EXPECT_TRUE(future->isSuccess());

    // Works on a copy of the services with only the alert manager taken out, then makes the
    // registry anew, so the native request below has to end in a popup inside the app.
    auto services = fakes.services();
    services.alertManager = nullptr;
    NativeServiceRegistry::create(services);
    manager->showOneButtonPopup("T", "Body", nullptr, "OK", false, true);
    EXPECT_TRUE(std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp()));
}

TEST_F(ScreenManagerPopupsTest, ShowPopUpWithFutureAddsTheOverlayOnlyAfterArguments) {
    auto bare = manager->showPopUpWithFuture("TestFuturePopup");
    auto popup = std::dynamic_pointer_cast<TestFuturePopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->arguments.size(), 1u);
    EXPECT_EQ(popup->arguments[0].ref(), bare);

    auto withArgument = manager->showPopUpWithFuture("TestFuturePopup", {Value("x")});
    popup = std::dynamic_pointer_cast<TestFuturePopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->arguments.size(), 2u);
    EXPECT_EQ(popup->arguments[0].ref(), withArgument);
    // The caller's values arrive as one list in the second slot, with the overlay appended: {"x"}
    // becomes future, ["x", overlay].
    const Value& list = popup->arguments[1];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text(), "x");
    EXPECT_EQ(list[1].ref(), manager->getOverlay());
    EXPECT_FALSE(bare->isComplete()) << "the popup settles its future itself";
}

TEST_F(ScreenManagerPopupsTest, TheLoadingOverlayKeepsShopPopupsAndRemovesOthers) {
    manager->setCurrentPopUp(std::make_shared<Sprite>());
    manager->showLoadingScreen();
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    EXPECT_DOUBLE_EQ(manager->getOverlay()->alpha(), 0.9);

    // A popup removes the loading overlay, even without the overlay of its own.
    manager->setCurrentPopUp(std::make_shared<Sprite>(), false);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    // This popup was shown without an overlay, so an empty layer proves that the loading screen's
    // dimming went too.
    EXPECT_EQ(manager->overlayLayer()->numChildren(), 0);

    // This class is registered under the name CoinShopPopUp by the fixture, unlike the plain
    // Sprite above, which the loading screen removed.
    auto shop = std::make_shared<TestCoinShopPopUp>();
    manager->setCurrentPopUp(shop);
    manager->showLoadingScreen();
    EXPECT_EQ(manager->getCurrentPopUp(), shop);
    EXPECT_EQ(manager->loadingScreenLayer()->numChildren(), 1);
    manager->removePopup();
    EXPECT_EQ(manager->overlayLayer()->numChildren(), 0) << "the dimming goes with the popup";
    EXPECT_EQ(manager->loadingScreenLayer()->numChildren(), 1) << "the spinner stays";
}

// The popup and the loading overlay both hold the input frozen, so removing either one must not
// release it. Both orders are run because each leaves a different holder behind.
TEST_F(ScreenManagerPopupsTest, AnInputFrozenByAPopupAndTheLoadingOverlayReturnsWhenBothAreGone) {
    for (bool popupFirst : {true, false}) {
        SCOPED_TRACE(popupFirst ? "popup removed first" : "loading overlay removed first");
        auto field = input();
        manager->setCurrentPopUp(std::make_shared<TestCoinShopPopUp>());
        EXPECT_TRUE(field->isFrozen());
        manager->showLoadingScreen();
        if (popupFirst) manager->removePopup();
        else manager->removeLoadingScreen();
        EXPECT_TRUE(field->isFrozen());
        if (!popupFirst) { EXPECT_EQ(manager->overlayLayer()->numChildren(), 1) << "the popup keeps the overlay"; }
        if (popupFirst) manager->removeLoadingScreen();
        else manager->removePopup();
        EXPECT_FALSE(field->isFrozen());
        // Drops this round's input so that the next round freezes and releases only its own.
        registry.inputs.clear();
    }
}

TEST_F(ScreenManagerPopupsTest, RemovingNoPopupDispatchesNothingAndClearsTheDismissAction) {
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    // A dismiss callback is registered while no popup is current, so removePopup has something to
    // clear although it has nothing to remove.
    NativeApplicationBackButtonUtil::registerDismissCallback(NativeApplicationBackButtonUtil::makeCallback([](Event&) {}));
    manager->removePopup();
    EXPECT_EQ(popupsRemoved, 0);
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasDismissCallback());
}

TEST_F(ScreenManagerPopupsTest, AScreenChangeTakesThePopupAndTheLoadingOverlayAway) {
    manager->setCurrentPopUp(std::make_shared<TestCoinShopPopUp>());
    manager->showLoadingScreen();
    manager->setCurrentScreen(screen<ScreenB>("b"));
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    // Child counts cannot be negative, so a sum of zero means that all three layers are empty.
    EXPECT_EQ(manager->overlayLayer()->numChildren() + manager->loadingScreenLayer()->numChildren() +
                  manager->getPopupLayer()->numChildren(),
              0);
}

}  // namespace
}  // namespace qx::test
