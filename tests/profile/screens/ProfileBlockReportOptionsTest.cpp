/*
 * Opens and closes a menu that slides in under a screen's header and offers to block, unblock or
 * report another player. One toggle() call does both jobs, so the tests repeat it with the same
 * arguments and use frames() to let the animations run in between. A tap on a button closes the
 * menu and leads to a popup or a screen. Unblocking goes further: it asks for confirmation, then
 * needs two server answers in a row before the refresh callback runs, and the tests supply those
 * answers by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {
namespace {

// The menu over a stand-in profile screen: a header clip with a back button at the top offset,
// a scroll controller and a refresh counter.
class ProfileBlockReportOptionsTest : public BlockReportFixture {
protected:
    explicit ProfileBlockReportOptionsTest(const char* device = "iphone") : BlockReportFixture(device) {
        screen = std::make_shared<Sprite>();
        show(screen);
        header = std::make_shared<Sprite>();
        auto back = std::make_shared<Sprite>();
        // The back button is looked up by this name in backAlpha(), and the opening test expects
        // the menu to hide and restore it.
        back->setName("backButton");
        back->graphics().beginFill(0x20A7FC);
        back->graphics().drawRect(0, 0, 80, 80);
        back->graphics().endFill();
        header->addChild(back);
        header->graphics().beginFill(0x2DA8F8);
        // The header's drawn height, 100 design pixels times the ratio, is what the opening test
        // builds its expected band height from.
        header->graphics().drawRect(0, 0, UIUtils::stageWidth(), 100 * UIUtils::widthScaleRatio);
        header->graphics().endFill();
        header->setY(MobileDeviceUtil::getPossibleTopOffset());
        screen->addChild(header);
        scroll = std::make_shared<ScrollController>();
        menu = std::make_unique<ProfileBlockReportOptions>(*screen);
        // The callback captures the fixture, not the menu, so the counter can still be read after
        // a test destroys the menu.
        menu->setRefresh([this] { ++refreshes; });
    }

    // A null game stands for a player without a shared game. The same call opens a closed menu and
    // closes an open one; the profile id and name stay fixed, and the name reappears in the
    // unblock question.
    void toggle(std::shared_ptr<PvPStatus> game, bool blocked, bool vip = false) {
        menu->toggle(game, ProfileId::createFromId("7"), vip, header, scroll, blocked, "Rita");
    }
    // Needs a live panel: panel() is null once a close has run to its end.
    DisplayObjectPtr button(const char* name) const { return menu->panel()->getChildByName(name); }
    std::string label(const char* name) const {
        auto field = menu->panel()->getDescendantAs<TextField>(std::string(name) + ".textfield");
        return field ? field->text() : "<none>";
    }
    double backAlpha() const { return header->getChildByName("backButton")->alpha(); }
    // Yields null both when no popup is showing and when the current one is of another type, so
    // callers assert on it before use.
    std::shared_ptr<TwoButtonPopup> popup() const {
        return std::dynamic_pointer_cast<TwoButtonPopup>(screens->getCurrentPopUp());
    }

    std::shared_ptr<Sprite> screen;
    std::shared_ptr<Sprite> header;
    std::shared_ptr<ScrollController> scroll;
    // Members are destroyed in reverse order, so the menu goes before the screen it was built on;
    // being a unique_ptr, it can also be ended early with reset().
    std::unique_ptr<ProfileBlockReportOptions> menu;
    int refreshes = 0;
};

TEST_F(ProfileBlockReportOptionsTest, TheBlockButtonDependsOnTheGameAndTheBlock) {
    struct Case {
        const char* name;
        bool game;
        bool blocked;
        bool blockShown;
        const char* blockLabel;
    };
    // The button is shown when there is a game or a block, that is, hidden just for the first row.
    // Its label follows the block alone, so the hidden button still reads BLOCK_USER.
    const std::vector<Case> cases = {
        {"stranger without game", false, false, false, "BLOCK_USER"},
        {"opponent of a game", true, false, true, "BLOCK_USER"},
        {"blocked stranger", false, true, true, "UNBLOCK_USER"},
        {"blocked with a game", true, true, true, "UNBLOCK_USER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toggle(c.game ? rita() : nullptr, c.blocked);
        ASSERT_TRUE(menu->isOpen());
        ASSERT_TRUE(menu->panel());
        EXPECT_EQ(button("blockButton")->visible(), c.blockShown);
        EXPECT_EQ(label("blockButton"), en(c.blockLabel));
        EXPECT_TRUE(button("reportButton")->visible());
        EXPECT_EQ(label("reportButton"), en("REPORT_USER"));
        // The second toggle closes the menu, and the 60 frames let its pieces leave the screen
        // before the next case opens new ones.
        toggle(c.game ? rita() : nullptr, c.blocked);
        EXPECT_FALSE(menu->isOpen());
        frames(60);
    }
}

TEST_F(ProfileBlockReportOptionsTest, OpeningSlidesThePiecesInUnderTheHeaderAndClosingTakesThemOut) {
    // Sounds from the set-up are dropped, so the count of 1 belongs to the opening alone.
    sounds.played.clear();
    toggle(rita(), false, true);
    EXPECT_EQ(sounds.played.size(), 1u);
    auto panel = menu->panel();
    auto tint = menu->tint();
    auto band = menu->band();
    ASSERT_TRUE(panel && tint && band);
    // The panel is opened here with the vip argument true, for which it has to stand on frame 2.
    EXPECT_EQ(panel->currentFrame(), 2);
    const double topOffset = MobileDeviceUtil::getPossibleTopOffset();
    // The band covers the header and the strip above it: at ratio 1 with an offset of 40 it is 140
    // high. A panel 200 high then starts at -(200 + 140) = -340, fully out of sight.
    const double bandHeight = 100 * UIUtils::widthScaleRatio + topOffset;
    EXPECT_NEAR(band->height(), bandHeight, 0.5);
    EXPECT_NEAR(panel->y(), -(panel->height() + bandHeight), 0.5);
    EXPECT_DOUBLE_EQ(tint->alpha(), 0);
    // Bottom to top: tint, panel, band, header.
    const int first = screen->getChildIndex(tint);
    EXPECT_EQ(screen->getChildIndex(panel), first + 1);
    EXPECT_EQ(screen->getChildIndex(band), first + 2);
    // The header has to be the topmost child, otherwise the panel and band would slide in over it
    // instead of from behind it.
    EXPECT_EQ(screen->getChildIndex(header), first + 3);
    EXPECT_EQ(screen->getChildIndex(header), screen->numChildren() - 1);
    // No frame has passed yet, so the back button is hidden at once rather than together with the
    // slide.
    EXPECT_DOUBLE_EQ(backAlpha(), 0);

    frames(65);
    // At rest the panel's top edge touches the header's bottom edge.
    EXPECT_NEAR(panel->y(), header->y() + header->height(), 0.5);
    EXPECT_NEAR(tint->alpha(), ProfileBlockReportOptions::TINT_ALPHA, 0.01);
    EXPECT_NEAR(band->y(), 0, 0.5);

    toggle(rita(), false, true);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_DOUBLE_EQ(backAlpha(), 1);
    // The pieces leave at different times: the tint is gone within 35 frames while the panel is
    // still attached, and panel and band are gone by frame 55. The header was only raised by the
    // menu and stays on the screen.
    frames(35);
    EXPECT_EQ(tint->parent(), nullptr);
    EXPECT_NE(panel->parent(), nullptr);
    frames(20);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(band->parent(), nullptr);
    EXPECT_EQ(header->parent(), screen.get());
}

TEST_F(ProfileBlockReportOptionsTest, ReopeningDuringTheCloseReplacesThePiecesAndTheTintCloses) {
    toggle(nullptr, false);
    frames(65);
    auto firstPanel = menu->panel();
    toggle(nullptr, false);
    // Ten frames are too few for the close to finish, so the old pieces are still on the screen
    // when the menu opens again.
    frames(10);
    toggle(nullptr, false);
    EXPECT_TRUE(menu->isOpen());
    // The old panel is detached immediately, without waiting for its closing animation, and a new
    // one takes its place.
    EXPECT_EQ(firstPanel->parent(), nullptr);
    ASSERT_NE(menu->panel(), firstPanel);
    int panels = 0;
    // Counts the screen's children that hold a report button, which finds a second panel even if
    // the menu itself no longer refers to it.
    for (int i = 0; i < screen->numChildren(); ++i)
        if (auto child = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getChildAt(i)))
            if (child->getChildByName("reportButton")) ++panels;
    EXPECT_EQ(panels, 1);
    frames(65);
    // A tap on the tint closes the menu just as a second toggle() does, and panel() becomes null
    // after the animation.
    tap(menu->tint());
    EXPECT_FALSE(menu->isOpen());
    frames(60);
    EXPECT_FALSE(menu->panel());
}

TEST_F(ProfileBlockReportOptionsTest, BlockAndReportOpenTheirScreens) {
    // A game is passed because the block button is hidden for an unblocked player without one.
    toggle(rita(), false);
    frames(65);
    tap(button("blockButton"));
    EXPECT_FALSE(menu->isOpen());
    frames(60);
    auto shown = screens->getCurrentPopUp();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ClassName::implements(*shown, "BlockUserPopup"));
    // The popup is removed and the frames run out so that the report half starts from the plain
    // screen again.
    screens->removePopup();
    frames(60);

    toggle(rita(), false);
    frames(65);
    tap(button("reportButton"));
    frames(120);
    auto current = screens->getCurrentScreen();
    ASSERT_TRUE(current);
    EXPECT_TRUE(ClassName::implements(*current, "ReportUserScreen"));
}

TEST_F(ProfileBlockReportOptionsTest, UnblockAsksFirstAndRefreshesOnlyAfterTheServerAgrees) {
    struct Case {
        const char* name;
        bool yes;
        bool unblockSucceeds;
        bool previousSucceeds;
        int refreshes;
    };
    // Flags after the first refusal have no effect: a cancelled row never sends a request, and a
    // refused unblock never reaches the previous-game request. Only the row where all three steps
    // succeed expects a refresh.
    const std::vector<Case> cases = {
        {"cancelled", false, true, true, 0},
        {"unblock refused", true, false, true, 0},
        {"previous game not found", true, true, false, 0},
        {"unblocked", true, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refreshes = 0;
        // Requests add up over the cases, so the cancelled case compares with the count taken here
        // rather than with zero.
        const int unblocks = requestsTo(UNBLOCK);
        toggle(nullptr, true);
        frames(65);
        tap(button("blockButton"));
        frames(60);
        auto confirm = popup();
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(confirm->clip());
        EXPECT_EQ(confirm->clip()->getDescendantAs<TextField>("title")->text(), en("UNBLOCK_USER"));
        EXPECT_NE(confirm->clip()->getDescendantAs<TextField>("text")->text().find("Rita"), std::string::npos);
        EXPECT_EQ(confirm->clip()->getDescendantAs<TextField>("yesButton.text")->text(), en("UNBLOCK_BTN"));
        EXPECT_EQ(confirm->clip()->getDescendantAs<TextField>("noButton.text")->text(), en("CANCEL_BTN"));
        tap(confirm->clip()->getChildByName(c.yes ? "yesButton" : "noButton"));
        frames(60);
        if (!c.yes) {
            EXPECT_EQ(requestsTo(UNBLOCK), unblocks);
        } else {
            ASSERT_TRUE(respond(UNBLOCK, c.unblockSucceeds ? Value::object({{"success", true}})
                                                           : Value::object({{"error", "NOPE"}})));
            loop().flush();
            // The second request is answered only after a successful unblock; a refused one ends
            // the chain there.
            if (c.unblockSucceeds) {
                ASSERT_TRUE(respond("api/v3/pvp/opponents/previous/pvp",
                                    c.previousSucceeds ? Value::object({{"pvpId", "p7"}, {"aId", ME}, {"bId", "7"}})
                                                       : Value::object({{"error", "NOPE"}})));
                loop().flush();
            }
            frames(60);
            // Some outcomes may leave a popup showing; it is removed so that popup() in the next
            // case finds the new confirmation.
            if (screens->getCurrentPopUp()) screens->removePopup();
            frames(30);
        }
        EXPECT_EQ(refreshes, c.refreshes);
    }
}

TEST_F(ProfileBlockReportOptionsTest, AGoneMenuIsNeverCalledBack) {
    toggle(nullptr, true);
    frames(65);
    tap(button("blockButton"));
    frames(60);
    auto confirm = popup();
    ASSERT_TRUE(confirm);
    tap(confirm->clip()->getChildByName("yesButton"));
    frames(60);
    // The menu is destroyed while the unblock request is still unanswered. Both answers are then
    // delivered to the end of the chain, and the callback must not run even though the fixture it
    // points to is alive.
    menu.reset();
    ASSERT_TRUE(respond(UNBLOCK, Value::object({{"success", true}})));
    loop().flush();
    ASSERT_TRUE(respond("api/v3/pvp/opponents/previous/pvp", Value::object({{"pvpId", "p7"}, {"aId", ME}, {"bId", "7"}})));
    loop().flush();
    frames(60);
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
}  // namespace qx::test
