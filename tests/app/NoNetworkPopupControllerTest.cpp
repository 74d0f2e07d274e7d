#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/NoNetworkPopupController.h"
#include "platform/display/MouseEvent.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx::test {
namespace {

// The controller over a real screen manager with one screen on, and the device's connection
// as the test sets it.
class NoNetworkPopupControllerTest : public ScreenManagerFixture {
protected:
    NoNetworkPopupControllerTest() {
        shared = std::shared_ptr<ScreenManager>(manager.get(), [](ScreenManager*) {});
        controller = std::make_unique<NoNetworkPopupController>(shared, [this] { return connected; });
        manager->setCurrentScreen(screen("a"));
        loop().advance(1000);
        manager->addEventListener(ScreenManagerEvent::POPUP_REMOVED, [this] { ++popupsRemoved; });
    }
    ~NoNetworkPopupControllerTest() override { controller.reset(); }

    // Clicks the button of the one-button popup on screen and lets its removal run.
    void pressButton() {
        loop().advance(600);
        auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
        ASSERT_TRUE(popup);
        auto button = popup->clip()->getChildByName("button");
        ASSERT_TRUE(button);
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(1000);
    }

    bool connected = false;
    int popupsRemoved = 0;
    std::shared_ptr<ScreenManager> shared;
    std::unique_ptr<NoNetworkPopupController> controller;
};

TEST_F(NoNetworkPopupControllerTest, FailuresThatComeTogetherPutItUpOnce) {
    EXPECT_FALSE(controller->shows());
    controller->show();
    const auto popup = manager->getCurrentPopUp();
    ASSERT_TRUE(popup);
    controller->show();
    controller->show();
    loop().advance(1000);
    EXPECT_TRUE(controller->shows());
    EXPECT_EQ(manager->getCurrentPopUp(), popup);
    EXPECT_EQ(popupsRemoved, 0) << "never replaced by itself";
}

// Its close shows it again for as long as the device is offline; with the network back it goes.
TEST_F(NoNetworkPopupControllerTest, ItsCloseShowsItAgainUntilTheNetworkIsBack) {
    controller->show();
    ASSERT_NO_FATAL_FAILURE(pressButton());
    EXPECT_TRUE(controller->shows()) << "closed offline";
    ASSERT_NO_FATAL_FAILURE(pressButton());
    EXPECT_TRUE(controller->shows()) << "closed offline, twice";

    connected = true;
    ASSERT_NO_FATAL_FAILURE(pressButton());
    loop().advance(1000);
    EXPECT_FALSE(controller->shows());
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
}

// Whatever took its place, it comes back while the device is offline, and only then; taken off
// by code, it stays off.
TEST_F(NoNetworkPopupControllerTest, ItComesBackOnlyWhenAnotherPopupOrScreenTookItsPlaceOffline) {
    struct Case {
        const char* name;
        bool otherPopup;   // another popup replaces it (else a screen does, or code takes it off)
        bool otherScreen;  // a screen replaces it
        bool connectedAfter;
        bool comesBack;
    };
    const Case cases[] = {
        {"another popup, offline", true, false, false, true},
        {"another popup, online again", true, false, true, false},
        {"another screen, offline", false, true, false, true},
        {"another screen, online again", false, true, true, false},
        {"taken off by code, offline", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connected = false;
        manager->removePopup();
        manager->setCurrentScreen(screen(std::string("start ") + c.name));
        loop().advance(1000);
        controller->show();
        ASSERT_TRUE(controller->shows());
        const auto screenBefore = manager->getCurrentScreen();

        if (c.otherPopup) {
            manager->showErrorPopup("Other", "Another popup");
            loop().advance(1000);
            EXPECT_FALSE(controller->shows()) << "stays behind the other popup";
            connected = c.connectedAfter;
            ASSERT_NO_FATAL_FAILURE(pressButton());
        } else if (c.otherScreen) {
            connected = c.connectedAfter;
            manager->setCurrentScreen(screen<ScreenB>(std::string("next ") + c.name));
            loop().advance(1000);
            ASSERT_NE(manager->getCurrentScreen(), screenBefore);
        } else {
            manager->removePopup();
        }
        loop().advance(1000);
        EXPECT_EQ(controller->shows(), c.comesBack);
        if (c.comesBack && c.otherScreen) {
            EXPECT_NE(manager->getCurrentScreen(), screenBefore) << "over the new screen";
        }
    }
}

TEST_F(NoNetworkPopupControllerTest, ItsCloseAfterTheControllerIsGoneDoesNothing) {
    controller->show();
    controller.reset();
    ASSERT_NO_FATAL_FAILURE(pressButton());
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
}

}  // namespace
}  // namespace qx::test
