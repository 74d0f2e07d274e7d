/*
 * Checks InterstitialList, the screen that lists the rotation's interstitials as buttons and opens
 * one on a tap. The colour rule is tested on its own with server arrays; the rest runs on a real
 * InterstitialManager and QuizController, because order, listeners and the way back depend on
 * them. A test feeds the rotation through updateInterstitialsFromBackend() before showList(), then
 * reads the buttons by the record's id. The screen that was current before the list is kept, to
 * prove where closing an interstitial leads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interstitials/InterstitialManager.h"
#include "interstitials/InterstitialsDefinition.h"
#include "interstitials/screens/FollowUsInterstitial.h"
#include "interstitials/screens/InterstitialList.h"
#include "interstitials/screens/InterstitialScreensFixture.h"
#include "pvp/QuizController.h"
#include "support/FakeGameHost.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

TEST(InterstitialListColours, AnEntryIsGreenWhenItsFirstServerEntryHasAPositivePeriod) {
    struct Case {
        const char* entries;  // the server's array
        bool green;
    };
    // Either of the two periods is enough, so 0 with a VIP period of 3 is green. Only the first
    // entry with the id decides: the x with period 0 wins over the later x with 5. Missing
    // periods, an unknown id and a value that is not an array come out as not enabled.
    const Case cases[] = {
        {R"([{"id": "x", "period": 0, "periodVip": 3}])", true},
        {R"([{"id": "x", "period": 2, "periodVip": 0}])", true},
        {R"([{"id": "x", "period": 0, "periodVip": 0}])", false},
        {R"([{"id": "x", "period": -1, "periodVip": -1}])", false},
        {R"([{"id": "x"}])", false},
        {R"([{"id": "y", "period": 4}])", false},
        {R"([{"id": "x", "period": 0}, {"id": "x", "period": 5}])", false},
        {R"([])", false},
        {R"(null)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        EXPECT_EQ(InterstitialList::isEnabledByServer(Json::parse(c.entries).value(), "x"), c.green);
    }
}

// The list over the real rotation and quiz controller; the screen before it stays in the history.
class InterstitialListTest : public InterstitialScreensFixtureOn {
protected:
    // The base fixture has already set this screen, so it is the one in place when the list opens.
    InterstitialListTest() { before = manager->getCurrentScreen(); }
    // Runs while the members below are still alive: the current screen is replaced and its
    // transition played out before the rotation and the controller it may use are destroyed.
    ~InterstitialListTest() override {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
    }
    std::shared_ptr<InterstitialList> showList() {
        // The cast gives null when another screen came up, so callers test the result before using
        // it.
        auto list = std::dynamic_pointer_cast<InterstitialList>(manager->showInterstitials());
        runFrames(30);
        return list;
    }
    std::uint32_t colourAt(const DisplayObjectPtr& button) {
        auto bitmap = test::stageSizedPicture(*stage, 0xFF000000u);
        const Rectangle box = button->getBounds(stage.get());
        // Reads one pixel, 8 in from the left edge at half the height of the button. The mask
        // drops the alpha byte, so 0xFF123456 becomes 0x123456 and can be compared with the list's
        // colour constants.
        return bitmap->getPixel(static_cast<int>(box.x + 8), static_cast<int>(box.y + box.height / 2)) & 0xFFFFFF;
    }

    // The real rotation takes the place of a fake one, which is why the class derives from the
    // fixture that brings none.
    InterstitialManager rotation{InterstitialsDefinition::getInterstitials()};
    QuizController quizController;
    FakeGameHost host;
    DisplayObjectPtr before;
};

// No server data has been given to the rotation, so it has nothing to list, and the screen must
// still open and offer a way back.
TEST_F(InterstitialListTest, WithoutARotationOnlyTheBackButtonShows) {
    auto list = showList();
    ASSERT_TRUE(list && list->content());
    EXPECT_EQ(list->content()->numChildren(), 1);
    EXPECT_TRUE(list->content()->getChildByName("backButton"));
}

TEST_F(InterstitialListTest, TheRotationsInterstitialsAreListedInOrderGreenOrRed) {
    // Covers the three cases that matter: followus is green through its VIP period alone, likeus
    // has 0 for both and may only show red, and twitter's period of -1 keeps it out although its
    // VIP period is positive.
    rotation.updateInterstitialsFromBackend(
        Json::parse(R"([{"id": "followus", "period": 0, "periodVip": 3, "priority": 3},
                        {"id": "likeus", "period": 0, "periodVip": 0, "priority": 2},
                        {"id": "tipRemoveTwo", "period": 2, "periodVip": 2, "priority": 1},
                        {"id": "twitter", "period": -1, "periodVip": 2, "priority": 1}])").value(),
        false);
    // The loop below dereferences the result, so a null has to stop the test here.
    ASSERT_TRUE(rotation.getInterstitials());
    auto list = showList();
    ASSERT_TRUE(list);
    std::vector<std::string> ids;
    for (const auto& record : *rotation.getInterstitials()) ids.push_back(record->id);
    // One more child than there are records, for the back button.
    ASSERT_EQ(list->content()->numChildren(), static_cast<int>(ids.size()) + 1);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "twitter"), ids.end()) << "a negative period is out of the rotation";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        auto button = list->content()->getChildByName(ids[i]);
        ASSERT_TRUE(button);
        // The order on screen is the rotation's own: record 0 stands at FIRST_BUTTON_Y and record
        // 2 two spacings below it.
        EXPECT_DOUBLE_EQ(button->y(), InterstitialList::FIRST_BUTTON_Y + InterstitialList::BUTTON_SPACING * static_cast<double>(i));
        EXPECT_EQ(colourAt(button), ids[i] == "likeus" ? InterstitialList::DISABLED_COLOR : InterstitialList::ENABLED_COLOR);
    }
}

TEST_F(InterstitialListTest, AnInterstitialShownFromItReturnsOnCloseToTheScreenBeforeTheList) {
    rotation.updateInterstitialsFromBackend(Json::parse(R"([{"id": "followus", "period": 1, "periodVip": 1, "priority": 1}])").value(), false);
    auto list = showList();
    ASSERT_TRUE(list);
    tap(list->content()->getChildByName("followus"));
    runFrames(30);
    auto shown = std::dynamic_pointer_cast<FollowUsInterstitial>(manager->getCurrentScreen());
    ASSERT_TRUE(shown) << "at once, outside the rotation";
    tap(shown->getChildByName("closeButton"));
    runFrames(30);
    // Compares the object itself: the very screen from before the list returns, neither the list
    // nor a new screen of the same type.
    EXPECT_EQ(manager->getCurrentScreen(), before);
    EXPECT_EQ(quizController.userHasClosedInterstitial.numListeners(), 0u) << "the listener was once only";
}

TEST_F(InterstitialListTest, BackClearsEveryInterstitialClosedListener) {
    auto list = showList();
    ASSERT_TRUE(list);
    // Lives until the end of the test, so the listener below can only vanish by being cleared, not
    // because its lifetime ran out.
    Lifetime other;
    // A listener that has nothing to do with the list; the back button removes it as well.
    quizController.userHasClosedInterstitial.add([] {}, other);
    tap(list->content()->getChildByName("backButton"));
    EXPECT_EQ(host.calls, Strings{"previousScreen"});
    EXPECT_EQ(quizController.userHasClosedInterstitial.numListeners(), 0u);
}

}  // namespace
}  // namespace qx::test
