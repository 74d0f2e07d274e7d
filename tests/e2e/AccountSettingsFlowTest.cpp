#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "core/sdk/Vono.h"
#include "platform/display/MovieClip.h"
#include "platform/textinput/NativeTextInput.h"
#include "server/AccountService.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "settings/SettingsController.h"
#include "settings/screens/AccountSettingsScreen.h"
#include "settings/screens/SettingsScreen.h"
#include "support/QtTextInputDriver.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "ui/INativeText.h"
#include "ui/MobileStageText.h"
#include "ui/helpers/ButtonHelper.h"
#include "welcome/ConfirmEmailPopUp.h"

namespace qx::test {
namespace {

// The account screen against the local server: an address typed and sent there waits for its
// validation, and shows verified once the link of its mail is followed.
class AccountSettingsFlowTest : public LocalServerFixture {
protected:
    // From the settings menu to the account screen, once its content is filled.
    std::shared_ptr<AccountSettingsScreen> openAccount() {
        if (!current<SettingsScreen>()) SettingsController::instance().showSettingsScreen();
        EXPECT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
        run(500);
        EXPECT_TRUE(tap("content.view.accountBtn"));
        EXPECT_TRUE(until([&] {
            auto screen = current<AccountSettingsScreen>();
            return screen && !currentScreenManager()->isLoadingScreenDisplayed();
        })) << currentScreenName();
        run(800);
        return current<AccountSettingsScreen>();
    }
};

TEST_F(AccountSettingsFlowTest, AnAddressSentOnTheAccountScreenWaitsForValidationUntilItsLinkIsFollowed) {
    const std::string id = createAccount();
    ASSERT_TRUE(startApp());
    signInByEmail();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    // The sign-up address goes, so that the account has none verified.
    FuturePtr unlinked = Vono::accountService()->unpairEmail("ann@example.com");
    ASSERT_TRUE(until([&] { return unlinked->isComplete(); })) << heard();
    ASSERT_TRUE(ProfileService::me() && ProfileService::me()->emails().empty());

    auto screen = openAccount();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view()->currentLabel(), AccountSettingsScreen::FRAME_EMAIL_NOT_VALIDATED);
    ASSERT_TRUE(until([&] { return screen->emailInput() != nullptr; }));
    auto stageText = std::dynamic_pointer_cast<MobileStageText>(screen->emailInput()->stageText());
    ASSERT_TRUE(stageText && stageText->nativeInput());
    EXPECT_TRUE(ButtonHelper::getDisabled(screen->view()->getDescendant("sendBtn").get()));
    screen->emailInput()->assignFocus();
    run(300);
    QtTextInputDriver::type(*stageText->nativeInput(), "new@example.com");
    run(200);
    EXPECT_FALSE(ButtonHelper::getDisabled(screen->view()->getDescendant("sendBtn").get()));

    ASSERT_TRUE(tap("content.view.sendBtn"));
    // The confirmation of the address (named here, so that the test binary holds its class).
    ASSERT_TRUE(until([&] {
        return std::dynamic_pointer_cast<ConfirmEmailPopUp>(currentScreenManager()->getCurrentPopUp()) != nullptr;
    })) << heard();
    run(800);
    ASSERT_TRUE(tapInPopup("yesButton"));
    ASSERT_TRUE(until([&] { return popupShows("EMAIL_SENT_POPUP_TITLE"); })) << heard();
    const localserver::Json& waiting = serverState()["accounts"][id]["pendingEmails"];
    ASSERT_TRUE(waiting.contains("new@example.com")) << serverState()["accounts"][id].dump();
    EXPECT_TRUE(waiting["new@example.com"].contains("sentAt")) << "the validation mail went";
    EXPECT_TRUE(serverState()["accounts"][id]["email"].is_null());
    ASSERT_TRUE(tapInPopup("button"));

    // Back and in again: the address waits, already typed in.
    ASSERT_TRUE(tap("header.backButton"));
    screen = openAccount();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view()->currentLabel(), AccountSettingsScreen::FRAME_EMAIL_NOT_VALIDATED);
    ASSERT_TRUE(until([&] { return screen->emailInput() != nullptr; }));
    EXPECT_EQ(screen->emailInput()->text(), "new@example.com");

    // After a restart the address still waits: the player data brings it back.
    run(2000);  // the stored player is written
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    screen = openAccount();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view()->currentLabel(), AccountSettingsScreen::FRAME_EMAIL_NOT_VALIDATED);
    ASSERT_TRUE(until([&] { return screen->emailInput() != nullptr; }));
    EXPECT_EQ(screen->emailInput()->text(), "new@example.com");

    // The mail's link, followed elsewhere; the next visit shows the address verified.
    const std::string code = serverState()["accounts"][id]["pendingEmails"]["new@example.com"].value("code", "");
    ASSERT_FALSE(code.empty());
    const localserver::Json confirmed =
        localserver::Json::parse(server().handle(localserver::ApiRequest::form("api/v3/account/email/confirm", {{"code", code}})).body);
    ASSERT_FALSE(confirmed.contains("error")) << confirmed.dump();
    ASSERT_TRUE(tap("header.backButton"));
    screen = openAccount();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(until([&] { return screen->view()->currentLabel() == AccountSettingsScreen::FRAME_EMAIL_VALIDATED; }))
        << screen->view()->currentLabel() << "\n" << heard();
    EXPECT_EQ(textOf(screen->view(), "changeEmail.emailText"), "new@example.com");
    EXPECT_FALSE(screen->emailInput());
}

}  // namespace
}  // namespace qx::test
