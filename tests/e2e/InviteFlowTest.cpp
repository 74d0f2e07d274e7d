#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/native/NativeServiceRegistry.h"
#include "e2e/LocalServerFixture.h"
#include "opponents/FacebookMobile.h"
#include "opponents/FacebookUserService.h"
#include "opponents/InviteFriendPopUp.h"
#include "opponents/ShareController.h"
#include "platform/display/MouseEvent.h"
#include "server/IFacebookUserService.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// The desktop has no Facebook SDK and no share sheet: the app starts and signs up without a word
// about Facebook, and the invitation goes by e-mail through the device's mail composer.
class InviteFlowTest : public LocalServerFixture {};

TEST_F(InviteFlowTest, WithoutFacebookTheAppStartsQuietlyAndTheMailInviteOpensTheComposer) {
    ASSERT_TRUE(startApp());
    auto registry = NativeServiceRegistry::instance();
    ASSERT_TRUE(registry);
    auto facebook = std::dynamic_pointer_cast<FacebookMobile>(registry->facebook());
    ASSERT_TRUE(facebook) << "the Facebook service over the desktop's bridge";
    EXPECT_TRUE(facebook->initialized()->isSuccess());
    EXPECT_FALSE(facebook->isLogIn());
    ASSERT_TRUE(current<WelcomeScreen>()) << currentScreenName();
    EXPECT_EQ(currentScreenManager()->getCurrentPopUp(), nullptr) << "no Facebook error at start-up";

    // A new player signs up by e-mail; the session start asks nothing of Facebook.
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("ann@example.com"));
    run(6000);
    EXPECT_EQ(currentScreenManager()->getCurrentPopUp(), nullptr);
    ASSERT_TRUE(FacebookUserService::instance());
    EXPECT_EQ(IFacebookUserService::installed(), FacebookUserService::instance());
    EXPECT_FALSE(FacebookUserService::instance()->isFacebookUser());

    // The invite-a-friend popup offers the e-mail only; its button opens the mail composer.
    ASSERT_TRUE(ShareController::instance());
    ShareController::instance()->showInviteFriendPopUp();
    run(1000);
    auto popup = std::dynamic_pointer_cast<InviteFriendPopUp>(currentScreenManager()->getCurrentPopUp());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->clip()->getChildByName("Facebook"));
    auto email = popup->clip()->getChildByName("Email");
    ASSERT_TRUE(email);
    openedLinks.clear();
    email->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    run(500);
    ASSERT_EQ(openedLinks.size(), 1u);
    EXPECT_EQ(openedLinks[0].rfind("mailto:%20?subject=Come%20play%20Quavix%20with%20me!&body=Hi!%0A%0A", 0), 0u)
        << openedLinks[0];
    EXPECT_EQ(currentScreenManager()->getCurrentPopUp(), nullptr);
}

}  // namespace
}  // namespace qx::test
