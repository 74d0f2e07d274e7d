/*
 * Drives the two challenge-limit popups through the screen manager, first for behaviour and then
 * for layout. The behaviour tests show a popup, run frames until it has settled, tap a display
 * object and compare three records: the promo events, the controller log and the screen history.
 * The quiz and shop fakes write into one shared log, so the order of calls between the two
 * controllers can be checked. The layout tests rebuild the stage for a device profile and measure
 * the drawn popup in stage coordinates. Frames have to run after showing and after tapping, before
 * the result is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "pvp/TooManyChallengesPopUp.h"
#include "pvp/TooManyChallengesVipPopUp.h"
#include "support/FakeQuizController.h"
#include "support/FakeShopController.h"
#include "support/FeatureScreenStandIns.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// A home screen as the screen manager knows it, and another screen to stack over it.
class HomeScreen : public Sprite, public test::PvpListScreenStandIn {};
class OtherScreen : public Sprite {};

// The shop, noting how far the popup's button had gone when the VIP shop opened.
class NotingShopController : public test::FakeShopController {
public:
    using FakeShopController::FakeShopController;
    // The base fake logs the call before the hook runs, so a hook that reads the log finds this
    // entry in it. The hook is optional: an empty std::function would throw when called.
    void openVipShop(const std::string& source, bool keepPrevious, bool disableTabs) override {
        FakeShopController::openVipShop(source, keepPrevious, disableTabs);
        if (onOpenVipShop) onOpenVipShop();
    }
    std::function<void()> onOpenVipShop;
};

// The two challenge-limit popups over the real screen manager on a phone.
class ChallengeLimitPopupsTest : public test::WelcomeFixture {
protected:
    ChallengeLimitPopupsTest() { names.implements(typeid(HomeScreen), typeid(test::PvpListScreenStandIn)); }

    // Returns the popup that is current after 40 frames, not the one passed in, cast to P. The
    // result is null if another popup or none is current, so callers assert on it before using
    // clip().
    template <class P>
    std::shared_ptr<P> show() {
        manager->setCurrentPopUp(std::make_shared<P>());
        runFrames(40);
        return std::dynamic_pointer_cast<P>(manager->getCurrentPopUp());
    }
    // ASSERT_TRUE needs a function returning void and leaves this helper alone on failure; the
    // calling test goes on to its next line.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // "promoDisplay:name:type" and "promoAction:name:interaction" so far.
    Strings promos() {
        // Flushing comes before reading, so that records a tap has just queued on the loop are
        // counted. The result covers the whole test so far, not just what is new since the last
        // call.
        loop().flush();
        Strings out;
        for (const Value& r : allRecords()) {
            const std::string name = r["eventName"].text();
            if (name == "promoDisplay") out.push_back("promoDisplay:" + r["promoName"].text() + ":" + r["promoType"].text());
            if (name == "promoAction")
                out.push_back("promoAction:" + r["promoName"].text() + ":" + r["promoInteraction"].text());
        }
        return out;
    }
    static std::string text(const MovieClipPtr& view, const std::string& path) {
        auto field = view ? view->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    static std::string frameLabel(const MovieClipPtr& view) {
        auto top = view ? view->getDescendantAs<MovieClip>("topGraphic") : nullptr;
        return top ? top->currentLabel() : "<none>";
    }

    test::FeatureScreenNames names;
    // Declared before the two fakes because they are given its address: members are built in
    // declaration order and destroyed in reverse, so the log outlives both of its writers.
    Strings log;
    test::FakeQuizController quiz{&log};
    NotingShopController shop{&log};
};

// Closes the popup once by its button and once by the overlay behind it. Both ways must end with
// no popup, but they differ in the tracked action and in the sound.
TEST_F(ChallengeLimitPopupsTest, TheVipPopupInformsAndClosesEitherWay) {
    const std::vector<const char*> ways = {"button", "overlay"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // promos() is cumulative, so this pass compares only what comes after the mark. The first
        // pass adds a display and an action, which puts the mark of the second pass two entries
        // further on.
        const std::size_t before = promos().size();
        auto popup = show<TooManyChallengesVipPopUp>();
        ASSERT_TRUE(popup);
        const MovieClipPtr& view = popup->clip();
        EXPECT_EQ(frameLabel(view), "trash");
        EXPECT_EQ(text(view, "title"), "CHALLENGE_LIMIT");
        EXPECT_EQ(text(view, "text"), "VIP_REACHED_LIMIT");
        EXPECT_EQ(text(view, "deleteTextfield"), "DELETE_CHALLENGE_MOBILE_EXPLANATION");
        EXPECT_EQ(text(view, "button.text"), "OK_BTN");
        if (std::string(way) == "button")
            tap(view->getChildByName("button"));
        else
            tap(manager->getOverlay());
        // The popup is not expected to be gone right after the tap; 30 frames give it time to
        // close.
        runFrames(30);
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
        const Strings all = promos();
        const Strings tracked(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        const std::string action = std::string(way) == "button" ? "click" : "close";
        EXPECT_EQ(tracked, (Strings{"promoDisplay:too many challenges VIP:overlay",
                                    "promoAction:too many challenges VIP:" + action}));
        // The button makes one sound, the overlay none. The list is cleared afterwards so that the
        // overlay pass counts from zero.
        EXPECT_EQ(sounds.played.size(), std::string(way) == "button" ? 1u : 0u);
        sounds.played.clear();
    }
    EXPECT_TRUE(log.empty()) << "the VIP popup does nothing else";
}

// Stacks screens first, because the interesting part is what the popup leaves of the history. The
// state is sampled from inside the shop call, since after the tap the steps before and after that
// call can no longer be told apart.
TEST_F(ChallengeLimitPopupsTest, TheOfferLeavesThePlayerInTheVipShopOverTheHomeScreen) {
    manager->setCurrentScreen(std::make_shared<HomeScreen>());
    runFrames(40);
    // The second argument keeps the previous screen in the history. After the two stacked screens
    // the history holds HomeScreen and OtherScreen, hence 2; the current screen is not counted.
    manager->setCurrentScreen(std::make_shared<OtherScreen>(), true);
    runFrames(40);
    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>(), true);
    runFrames(40);
    ASSERT_EQ(manager->historySize(), 2u);

    auto popup = show<TooManyChallengesPopUp>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(frameLabel(popup->clip()), "vip");
    EXPECT_EQ(text(popup->clip(), "text"), "CHALLENGE_USER_LIMIT_BECOME_VIP");
    EXPECT_EQ(text(popup->clip(), "button.text"), "UPGRADE_NOW");
    // A value the history cannot have here: if the shop were not opened at all, the check for 1
    // below would fail on 99.
    std::size_t historyAtShop = 99;
    Strings promosAtShop;
    // Captures locals by reference, which is sound because the hook is called during the tap
    // below, while they are still alive.
    shop.onOpenVipShop = [&] {
        historyAtShop = manager->historySize();
        promosAtShop = promos();
    };
    tap(popup->clip()->getChildByName("button"));
    // One vector compared as a whole pins the order too: the quiz is cancelled before the shop
    // opens.
    EXPECT_EQ(log, (Strings{"QuizController.cancelQuiz", "ShopController.openVipShop:too many challenges"}));
    EXPECT_EQ(historyAtShop, 1u) << "only the home screen is left under the shop";
    // While the shop opens, just the display has been tracked. The click record must come after
    // openVipShop, or this list would hold two entries.
    EXPECT_EQ(promosAtShop, (Strings{"promoDisplay:too many challenges:overlay"})) << "the click is tracked last";
    EXPECT_EQ(promos().back(), "promoAction:too many challenges:click");
    runFrames(30);
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
}

// No frames run between the calls, so each popup must be current at once, and the second must take
// the place of the first without being closed beforehand.
TEST_F(ChallengeLimitPopupsTest, BothAreBuiltByNameWithoutArguments) {
    manager->showTooManyChallengesVipPopUp();
    EXPECT_TRUE(std::dynamic_pointer_cast<TooManyChallengesVipPopUp>(manager->getCurrentPopUp()));
    manager->showTooManyChallengesPopUp();
    EXPECT_TRUE(std::dynamic_pointer_cast<TooManyChallengesPopUp>(manager->getCurrentPopUp()));
}

// Both popups drawn headless with the English texts on a phone and a tablet; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class ChallengeLimitPopupsPictureTest : public test::WelcomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture is constructed before the `device` member, so its stage was made under the
    // earlier profile. By the time this body runs the parameter's profile is current, and stage,
    // sizes, ratios, fonts and manager are set up again. The old manager goes first because it
    // belongs to the old stage.
    ChallengeLimitPopupsPictureTest() {
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // NaN wipes the ratio of the earlier stage. The recalculation has to follow the new width
        // and height.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
    }

    // Draws the stage over a white screen; the popup's face must show, and its button inside it.
    void picture(const std::shared_ptr<TooManyChallengesBasePopUp>& popup, const std::string& name) {
        runFrames(60);
        const DeviceProfile& p = DeviceProfile::current();
        auto bitmap = test::stagePicture(*stage, 0xFFFFFFFFu);
        const auto view = popup->clip();
        ASSERT_TRUE(view);
        // The bounds are taken in stage coordinates, so they include the popup's position and
        // scaling and can be compared directly with the screen size.
        const auto box = view->getChildByName("background")->getBounds(stage.get());
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, p.screenWidth);
        EXPECT_GE(box.y, 0) << "the view has slid in";
        EXPECT_LE(box.y + box.height, p.screenHeight);
        const auto button = view->getChildByName("button")->getBounds(stage.get());
        EXPECT_GE(button.y, box.y);
        // One unit of slack absorbs rounding from scaling; the text height check below allows the
        // same.
        EXPECT_LE(button.y + button.height, box.y + box.height + 1);
        // Counted inside the background's box only, so the white screen around the popup adds
        // nothing. Missing texts or graphics would leave few colours.
        EXPECT_GT(test::countColours(*bitmap, 8, box), 6u) << name << " shows little but its background";
        for (const char* field : {"title", "text", "deleteTextfield", "button.text"}) {
            auto f = view->getDescendantAs<TextField>(field);
            ASSERT_TRUE(f) << field;
            EXPECT_FALSE(f->text().empty()) << field;
            EXPECT_LE(f->textHeight(), f->height() + 1) << field << " fits its box";
        }
        // The parameter keeps the devices' pictures apart, for example
        // "pvp_iphone_too-many-challenges-vip.png".
        test::savePicture(*bitmap, std::string("pvp_") + GetParam() + "_" + name + ".png");
    }

    // Holds the parameter's profile for the lifetime of the test.
    DeviceProfileScope device{GetParam()};
};

// The first popup has to be drawn before the second is shown, since showing the second makes it
// the current one.
TEST_P(ChallengeLimitPopupsPictureTest, BothPopupsFitTheScreen) {
    manager->showTooManyChallengesVipPopUp();
    picture(std::dynamic_pointer_cast<TooManyChallengesBasePopUp>(manager->getCurrentPopUp()), "too-many-challenges-vip");
    manager->showTooManyChallengesPopUp();
    picture(std::dynamic_pointer_cast<TooManyChallengesBasePopUp>(manager->getCurrentPopUp()), "too-many-challenges");
}

INSTANTIATE_TEST_SUITE_P(Devices, ChallengeLimitPopupsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
