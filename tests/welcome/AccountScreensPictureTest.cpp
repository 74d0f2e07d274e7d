/*
 * Draws the account screens and their popups off screen and checks single pixels whose colour
 * tells one state from another. Each test pushes a screen, changes its inputs through the scripted
 * text fields and calls picture(), which lets animations end before rendering. Positions are taken
 * from the bounds of the displayed objects, so most checks follow the layout instead of fixed
 * coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "support/FakeProfileController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/AccountScreensFixture.h"
#include "welcome/ChangePasswordScreen.h"
#include "welcome/ChangeUsernameScreen.h"
#include "welcome/ConfirmUsernamePopUp.h"
#include "welcome/EmailUsernameInputScreen.h"

namespace qx {
namespace {

// The account screens and the confirmation popup drawn headless in their main states, with the
// English texts; with QX_SCREENSHOT_DIR set the pictures are also written there for review.
class AccountScreensPictureTest : public test::AccountScreensFixture {
protected:
    // Fonts and texts must be ready before a test builds its screen. The translation manager is
    // handed to both UIUtils and FontManager.
    AccountScreensPictureTest() {
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
    }

    // The stage as the window shows it (its colour behind everything), written under name.
    BitmapDataPtr picture(const std::string& name) {
        // Lets transitions and popup slides come to rest; otherwise the sampled pixels would
        // depend on how far a movement had got.
        runFrames(60);
        auto background = std::make_shared<Shape>();
        background->graphics().beginFill(stage->color());
        background->graphics().drawRect(0, 0, 640, 1136);
        background->graphics().endFill();
        // Goes to index 0 so that it lies behind all other content; on top it would hide the
        // screens.
        stage->addChildAt(background, 0);
        auto bitmap = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        test::savePicture(bitmap, std::string("account-") + name + ".png");
        // Taken off again so that the next picture does not stack a second background and the
        // stage is left as it was.
        stage->removeChild(background);
        return bitmap;
    }
    // The pixel at the middle of the object's face.
    std::uint32_t middleOf(const BitmapDataPtr& bitmap, const DisplayObjectPtr& object, double dy = 0.3) {
        // dy is the share of the height measured from the top: with a box 100 high, 0.6 samples 60
        // below its top edge. The bounds are in stage coordinates, which match the bitmap's pixels
        // one to one.
        const auto box = object->getBounds(stage.get());
        return bitmap->getPixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height * dy));
    }
};

TEST_F(AccountScreensPictureTest, UsernameScreenDimmedEnabledWrongAndItsConfirmation) {
    auto screen = std::make_shared<ChangeUsernameScreen>();
    push(screen);
    auto button = screen->view()->getChildByName("okButton");
    auto outline = screen->view()->getChildByName("username");
    auto opened = picture("username-opened");
    ASSERT_TRUE(opened);
    // A white stage; the save button shows faded over it.
    EXPECT_EQ(opened->getPixel(320, 1100), 0xFFFFFFu);
    // Kept for comparison with the enabled state, so both samples must use the same height of
    // 0.25.
    const std::uint32_t dimmed = middleOf(opened, button, 0.25);

    auto field = input(ChangeUsernameScreen::INPUT_ID);
    retype(*field, "bob");
    auto enabled = picture("username-valid");
    EXPECT_NE(middleOf(enabled, button, 0.25), dimmed);
    EXPECT_EQ(middleOf(enabled, button, 0.6), 0x23DB93u);

    retype(*field, "Bad-1");
    auto wrong = picture("username-wrong");
    const auto box = outline->getBounds(stage.get());
    // The outline's bottom line turns red.
    const std::uint32_t line = wrong->getPixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height - 2));
    // Red must be strong and green weak; ranges are used, so the exact shade may vary.
    EXPECT_GT((line >> 16) & 0xFF, 0xC0u);
    EXPECT_LT((line >> 8) & 0xFF, 0x60u);

    test::FakeProfileController fake;
    retype(*field, "new_name.2");
    // The return key takes the same path as the save button and opens the confirmation.
    field->type("\n");
    auto confirm = popup<ConfirmUsernamePopUp>();
    ASSERT_TRUE(confirm);
    auto shown = picture("username-confirm");
    const auto yes = confirm->clip()->getChildByName("yesButton");
    EXPECT_EQ(middleOf(shown, yes, 0.6), 0x23DB93u);
}

TEST_F(AccountScreensPictureTest, PasswordScreenAndItsMismatchPopup) {
    auto screen = std::make_shared<ChangePasswordScreen>();
    push(screen);
    auto opened = picture("password-opened");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->getPixel(320, 1100), 0xFFFFFFu);
    // The two texts differ on purpose, so that the return key below opens the mismatch popup
    // instead of storing anything.
    retype(*input(ChangePasswordScreen::PASSWORD_ID), "one");
    retype(*input(ChangePasswordScreen::CONFIRMATION_ID), "two");
    auto ready = picture("password-typed");
    EXPECT_EQ(middleOf(ready, screen->view()->getChildByName("okButton"), 0.6), 0x23DB93u);
    input(ChangePasswordScreen::CONFIRMATION_ID)->type("\n");
    auto mismatch = picture("password-mismatch");
    // The same point was white when the screen opened, so any other colour here comes from the
    // popup's overlay.
    EXPECT_NE(mismatch->getPixel(320, 1100), 0xFFFFFFu) << "the overlay darkens the screen";
}

TEST_F(AccountScreensPictureTest, OpponentSearchScreen) {
    auto screen = std::make_shared<EmailUsernameInputScreen>();
    push(screen);
    retype(*input(EmailUsernameInputScreen::INPUT_ID), "ann@example.com");
    auto shown = picture("search");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getPixel(320, 1100), 0xFFFFFFu);
    // A point 5 from the left edge and 20 below the header's top, to sample its background.
    EXPECT_EQ(shown->getPixel(5, static_cast<int>(screen->header()->y() + 20)), 0x20A7FCu);
    EXPECT_EQ(middleOf(shown, screen->view()->getChildByName("goButton"), 0.6), 0x23DB93u);
}

}  // namespace
}  // namespace qx
