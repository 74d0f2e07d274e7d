#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "shop/ShopController.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The shop's playlist tab scrolled by a player's finger, on each device profile: drags that
// start low on the screen, where a thumb scrolls, bring the last row above the tab bar.
class PlaylistTabScrollFlowTest : public LocalServerFixture, public ::testing::WithParamInterface<const char*> {
protected:
    PlaylistTabScrollFlowTest() : _device(GetParam()) {}

    // A finger pressed at that fraction of the stage's height, moved up by a third of the
    // height in half a second, held, then lifted; then the glide settles.
    void dragUpFrom(double heightFraction) {
        const auto shown = UIUtils::stage();
        ASSERT_TRUE(shown);
        const double h = UIUtils::stageHeight();
        Point p{UIUtils::stageWidth() / 2.0, h * heightFraction};
        shown->pointerDown(p);
        for (int i = 0; i < 30; ++i) {
            p.y -= h / 90;
            shown->pointerMove(p);
            run(16);
        }
        run(200);
        shown->pointerUp(p);
        run(1500);
    }

    DeviceProfileScope _device;
};

TEST_P(PlaylistTabScrollFlowTest, DragsFromLowOnTheScreenReachTheLastRow) {
    createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ShopController::instance()->openPlaylistShop(ShopPlaylistScreen::FROM_HOME);
    std::shared_ptr<ShopPlaylistScreen> tab;
    ASSERT_TRUE(until([&] {
        tab = current<ShopPlaylistScreen>();
        return tab && !tab->rows().empty() && tab->scroller() && tab->tabs();
    })) << currentScreenName();
    // The first visit's tip slides the rows down and back.
    run(8000);
    ASSERT_EQ(current<ShopPlaylistScreen>(), tab) << currentScreenName();
    const double tabsTop = tab->tabs()->getBounds(nullptr).y;
    const auto lastBottom = [&] { return tab->rows().back()->getBounds(nullptr).bottom(); };
    const auto position = [&] { return tab->scroller() ? tab->scroller()->scrollPosition().y : -1.0; };
    ASSERT_GT(lastBottom(), tabsTop) << "the rows reach below the tab bar before any scrolling";

    double before = position();
    for (int drag = 0; drag < 12 && lastBottom() > tabsTop + 1; ++drag) {
        ASSERT_NO_FATAL_FAILURE(dragUpFrom(0.75));
        ASSERT_EQ(current<ShopPlaylistScreen>(), tab) << currentScreenName();
        const double after = position();
        ASSERT_GT(after, before) << "drag " << drag + 1 << " from 75 % of the height moved nothing";
        before = after;
    }
    EXPECT_LE(lastBottom(), tabsTop + 1) << "the last row stays below the tab bar's top";
    screenshot(shotName("playlist-tab-scrolled-to-its-end"));
}

INSTANTIATE_TEST_SUITE_P(Devices, PlaylistTabScrollFlowTest,
                         ::testing::Values("iphone", "iphone-notch", "ipad", "android", "desktop"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx::test
