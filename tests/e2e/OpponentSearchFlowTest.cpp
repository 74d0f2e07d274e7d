/*
 * Searches for a username that no account has and follows the answer from the server's check to
 * the popup and back to home. SetUp signs a player in, so the test begins with a usable session.
 * The expected body is built from the same translation the app uses, so the check does not depend
 * on its wording.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "core/util/Translations.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/MobileAuthController.h"
#include "ui/popups/OneButtonPopup.h"
#include "welcome/EmailUsernameInputScreen.h"

namespace qx::test {
namespace {

// The opponent search of a signed-in player, the app against the local server.
class OpponentSearchFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
    }
};

TEST_F(OpponentSearchFlowTest, AnUnknownUsernameShowsTheNotFoundPopupAndItsCloseGoesBack) {
    ScreenManager* screens = currentScreenManager();
    ASSERT_NO_FATAL_FAILURE(searchUsername("Nobody"));

    std::shared_ptr<OneButtonPopup> popup;
    // The popup can be current before its clip exists or while the loading screen still shows; the
    // later steps need the clip.
    ASSERT_TRUE(until([&] {
        popup = std::dynamic_pointer_cast<OneButtonPopup>(screens->getCurrentPopUp());
        return popup && popup->clip() && !screens->isLoadingScreenDisplayed();
    }));
    EXPECT_TRUE(answered("api/v3/pvp/match/login/check"));
    EXPECT_TRUE(popupShows("PLAYER_NOT_FOUND_POPUP_TITLE"));
    // The body names the player searched for, lower-cased as the screen sends it, on two lines.
    std::string body = Translations::getText("USERNAME_NOT_FOUND_POPUP_BODY");
    // The translation holds a backslash and an n as two characters. Both markers must be in the
    // text, as replace throws when find gives npos.
    body.replace(body.find("\\n"), 2, "\n");
    body.replace(body.find("{username}"), 10, "nobody");
    auto text = popup->clip()->getDescendantAs<TextField>("text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), body);
    EXPECT_TRUE(current<EmailUsernameInputScreen>()) << "the search stays under the popup";

    run(1000);
    auto button = popup->clip()->getChildByName("button");
    ASSERT_TRUE(button);
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(until([&] { return !screens->getCurrentPopUp() && currentScreenName() == "HomeScreen"; }))
        << currentScreenName();
}

}  // namespace
}  // namespace qx::test
