/*
 * Checks the home's friends area: which of its two faces a layout builds, the friend strip or the
 * connect button, and how the strip is filled and placed. Init takes the suggestions from the
 * pool, and layout then builds the area into the content sprite according to the Facebook login,
 * so a changed pool needs a new init before the next layout. Some tests draw the stage and look at
 * pixels. Stage size and width scale are static in UIUtils, so the tests that turn the tablet set
 * them back at the end.
 */
#include "opponents/FriendsHomeList.h"

#include <gtest/gtest.h>


#include <memory>
#include <string>

#include "opponents/PlayingFacebookFriendElement.h"
#include "opponents/SuggestedOpponentService.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPControllerFixture.h"
#include "support/StagePicture.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

std::vector<FacebookFriendPtr> friends(int n) {
    std::vector<FacebookFriendPtr> out;
    for (int i = 0; i < n; ++i) {
        auto f = std::make_shared<FacebookFriend>("fb" + std::to_string(i));
        f->setNames("Ann" + std::to_string(i), "Lee");
        out.push_back(f);
    }
    return out;
}

// The home's friends area over the suggestion pool and the fake Facebook service.
class FriendsHomeListTest : public test::PvPControllerFixture {
protected:
    FriendsHomeListTest() {
        facebook().loggedIn = true;
        page->addChild(content);
    }
    test::FakeFacebook& facebook() { return *fakes.facebook; }
    // The counter goes up when the list reports an element as rendered, which shows how many the
    // layout announced.
    DisplayObjectPtr layout(FriendsHomeList& list) {
        return list.createFacebookArea(false, *content, scroller, [this](const DisplayObjectPtr&) { ++rendered; });
    }
    struct Counts {
        int friends = 0;
        int slots = 0;
    };
    static Counts counts(const FriendsHomeList& list) {
        Counts c;
        for (const auto& e : list.elements()) {
            if (std::dynamic_pointer_cast<PlayingFacebookFriendElement>(e)) ++c.friends;
            if (std::dynamic_pointer_cast<InviteFacebookFriendElement>(e)) ++c.slots;
        }
        return c;
    }
    static bool visible(const MovieClipPtr& strip, const char* name) { return strip->getChildByName(name)->visible(); }

    SuggestedOpponentService pool;
    std::shared_ptr<Sprite> page = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> content = std::make_shared<Sprite>();
    ScrollController scroller;
    int rendered = 0;
};

TEST_F(FriendsHomeListTest, FriendsAreFilledUpWithInviteSlotsAndTenShowSeeAll) {
    pool.setPoolForTesting(friends(3), 0);
    FriendsHomeList list;
    list.init();
    auto area = layout(list);
    ASSERT_EQ(area, list.strip());
    EXPECT_EQ(counts(list).friends, 3);
    // Upright the strip has four places: three friends leave one for an invite slot.
    EXPECT_EQ(counts(list).slots, 1);
    EXPECT_EQ(rendered, 3);
    // Elements start at 116 and stand 175 apart, so the fourth, index 3, lies at 641.
    EXPECT_DOUBLE_EQ(list.elements()[3]->x(), 116 + 175 * 3);
    EXPECT_TRUE(visible(list.strip(), "seeAllButton"));
    EXPECT_FALSE(visible(list.strip(), "inviteButton"));
    EXPECT_EQ(list.stripScroller()->displayName(), "HorizontalScroll");

    // An empty suggestion keeps what the strip shows.
    pool.setPoolForTesting({}, 0);
    list.init();
    layout(list);
    EXPECT_EQ(counts(list).friends, 3);

    pool.setPoolForTesting(friends(10), 0);
    list.init();
    layout(list);
    EXPECT_EQ(counts(list).friends, 10);
    EXPECT_EQ(counts(list).slots, 0);
}

// The strip and the connect button drawn; with QX_SCREENSHOT_DIR the pictures are written there.
TEST_F(FriendsHomeListTest, TheAreasDraw) {
    stage->addChild(page);
    content->setY(300);
    const auto picture = [&](const std::string& name) {
        auto bitmap = test::drawPicture(*stage, 640, 600, 0xFFEEF1F5u);
        // Content begins at 300, so this looks 110 below the area's top in the middle of the 640
        // wide picture; the background colour there would mean that nothing was drawn.
        EXPECT_NE(bitmap->getPixel(320, 300 + 110), 0xFFEEF1F5u) << name;
        test::savePicture(*bitmap, std::string("opponents_") + name + ".png");
    };
    pool.setPoolForTesting(friends(3), 0);
    FriendsHomeList list;
    list.init();
    layout(list);
    picture("stripPortrait");
    facebook().loggedIn = false;
    // A layout alone is enough after the login changed; the button replaces the strip without a
    // new init.
    layout(list);
    picture("connect");
    stage->removeChild(page);
}

TEST_F(FriendsHomeListTest, WithoutFriendsTheInviteButtonAndTheNoFriendsText) {
    FriendsHomeList list;
    list.init();
    layout(list);
    // With no friends the strip is not filled up with slots; the button and the text take their
    // place.
    EXPECT_TRUE(list.elements().empty());
    EXPECT_TRUE(visible(list.strip(), "inviteButton"));
    EXPECT_TRUE(visible(list.strip(), "noFbFriends"));
    EXPECT_FALSE(visible(list.strip(), "seeAllButton"));
}

TEST_F(FriendsHomeListTest, ALandscapeTabletShowsFiveElements) {
    DeviceProfile landscape = DeviceProfile::named("ipad");
    // Turned before the profile is put in force, so the width is the longer side whichever way the
    // profile is listed.
    if (landscape.screenWidth < landscape.screenHeight) std::swap(landscape.screenWidth, landscape.screenHeight);
    DeviceProfileScope ipad(landscape);
    UIUtils::setStageWidth(landscape.screenWidth);
    UIUtils::setStageHeight(landscape.screenHeight);
    pool.setPoolForTesting(friends(3), 0);
    FriendsHomeList list;
    list.init();
    layout(list);
    EXPECT_EQ(counts(list).friends, 3);
    // Five places in landscape, so three friends leave two slots.
    EXPECT_EQ(counts(list).slots, 2);
    // Each layout builds the strip anew with the last friends.
    const auto first = list.strip();
    layout(list);
    EXPECT_NE(list.strip(), first);
    EXPECT_EQ(counts(list).friends, 3);
    UIUtils::setStageWidth(640);
    UIUtils::setStageHeight(1136);
}

// The wide strip drawn at the tablet's own scale; with QX_SCREENSHOT_DIR the picture is written there.
TEST_F(FriendsHomeListTest, ALandscapeTabletStripDraws) {
    DeviceProfile landscape = DeviceProfile::named("ipad");
    if (landscape.screenWidth < landscape.screenHeight) std::swap(landscape.screenWidth, landscape.screenHeight);
    DeviceProfileScope ipad(landscape);
    UIUtils::setStageWidth(landscape.screenWidth);
    UIUtils::setStageHeight(landscape.screenHeight);
    // As the app scales a tablet in landscape: by the short side, over 1.5.
    const double scale = landscape.screenHeight / UIUtils::DEFAULT_WIDTH / 1.5;
    // The list uses this ratio for its layout while the content carries the drawing scale; the two
    // must agree, or the strip would be laid out for another width than it is drawn at. A short
    // side of 1.5 times the default width gives a scale of 1.
    UIUtils::widthScaleRatio = scale;
    content->setScaleX(scale);
    content->setScaleY(scale);
    content->setY(250);
    stage->addChild(page);
    pool.setPoolForTesting(friends(3), 0);
    FriendsHomeList list;
    list.init();
    layout(list);
    const int width = static_cast<int>(landscape.screenWidth);
    auto bitmap = test::drawPicture(*stage, width, 600, 0xFFFFFFFFu);
    ASSERT_EQ(list.elements().size(), 5u);
    for (const auto& element : list.elements()) {
        // Bounds taken against the stage include the content's scale, so they can be compared with
        // the picture's pixels.
        const Rectangle r = element->getBounds(stage.get());
        EXPECT_GT(r.x, 0);
        EXPECT_LT(r.x + r.width, width);
        EXPECT_NE(bitmap->getPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)) & 0xFFFFFFu,
                  0xFFFFFFu);
    }
    test::savePicture(*bitmap, "opponents_stripLandscape.png");
    stage->removeChild(page);
    UIUtils::widthScaleRatio = 1;
    UIUtils::setStageWidth(640);
    UIUtils::setStageHeight(1136);
}

// On a turned tablet the lists widen to both sides: each area's dividers lie one under the other,
// centred on the stage. The strip's heading follows the widened divider's left end; the connect
// button's icon and texts stay where they are upright, half the widening inside it.
TEST_F(FriendsHomeListTest, OnALandscapeTabletTheAreasDividersAndLeftPartsFollowTheWidenedLists) {
    DeviceProfile landscape = DeviceProfile::named("ipad");
    if (landscape.screenWidth < landscape.screenHeight) std::swap(landscape.screenWidth, landscape.screenHeight);
    DeviceProfileScope ipad(landscape);
    UIUtils::setStageWidth(landscape.screenWidth);
    UIUtils::setStageHeight(landscape.screenHeight);
    UIUtils::widthScaleRatio = landscape.screenHeight / UIUtils::DEFAULT_WIDTH / 1.5;
    // Half the stage width in unscaled units: the content is not scaled in this test, so the pixel
    // width is divided by the ratio first.
    const double centre = landscape.screenWidth / UIUtils::widthScaleRatio / 2;
    // The inset is how much further the part lies from the divider than in the art. The divider's
    // left end moves out by LANDSCAPE_SHIFT; the connect button's parts stay, so their gap grows
    // by that much, while the strip's heading moves along and keeps its gap.
    const struct {
        bool loggedIn;
        const char* linkage;
        const char* leftPart;
        double inset;
    } cases[] = {
        {false, FriendsHomeList::CONNECT_LINKAGE_NAME, "fbIcon", FriendsHomeList::LANDSCAPE_SHIFT},
        {false, FriendsHomeList::CONNECT_LINKAGE_NAME, "facebookConnect", FriendsHomeList::LANDSCAPE_SHIFT},
        {true, FriendsHomeList::STRIP_LINKAGE_NAME, "fbFriends", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.linkage) + " " + c.leftPart);
        facebook().loggedIn = c.loggedIn;
        pool.setPoolForTesting(friends(3), 0);
        FriendsHomeList list;
        list.init();
        const auto area = std::dynamic_pointer_cast<MovieClip>(layout(list));
        ASSERT_TRUE(area);
        const auto boundsOf = [&](const DisplayObjectPtr& part) { return part->getBounds(content.get()); };
        const Rectangle top = boundsOf(area->getChildByName("topDivider"));
        const Rectangle bottom = boundsOf(area->getChildByName("bottomDivider"));
        EXPECT_NEAR(bottom.left(), top.left(), 0.5);
        EXPECT_NEAR(bottom.right(), top.right(), 0.5);
        EXPECT_NEAR((top.left() + top.right()) / 2, centre, 0.5);
        // The divider is 592 wide upright and grows by the shift on both sides.
        EXPECT_NEAR(top.width, 592 + 2 * FriendsHomeList::LANDSCAPE_SHIFT, 0.5);
        // Where the art draws the part against its top divider, the widened divider's left end.
        const MovieClipPtr art = ClipLibrary::instance().create(c.linkage);
        // Measured on a fresh clip that the list has not touched, so the expected gap comes from
        // the art and not from the layout under test.
        const double drawn = art->getDescendant(c.leftPart)->getBounds(art.get()).left() -
                             art->getChildByName("topDivider")->getBounds(art.get()).left();
        EXPECT_NEAR(boundsOf(area->getDescendant(c.leftPart)).left() - top.left(), drawn + c.inset, 0.5);
        // The content outlives the list of this round, so the area must be taken out before the
        // next one is built.
        UIUtils::removeFromParent(area);
    }
    UIUtils::widthScaleRatio = 1;
    UIUtils::setStageWidth(640);
    UIUtils::setStageHeight(1136);
}

TEST_F(FriendsHomeListTest, LoggedOutOfFacebookTheConnectButtonSaysWhatItBrings) {
    facebook().loggedIn = false;
    FriendsHomeList list;
    // No init is needed for the connect button, since it shows no friends.
    auto area = layout(list);
    ASSERT_EQ(area, list.connectButton());
    EXPECT_EQ(list.connectButton()->getDescendantAs<TextField>("facebookConnectSubtitle")->text(), "GET_COINS_AND_TICKETS");
    EXPECT_EQ(list.connectButton()->parent(), content.get());
    // A logout while the strip shows: the next layout shows the button and no strip.
    facebook().loggedIn = true;
    layout(list);
    facebook().loggedIn = false;
    layout(list);
    // The list still holds the strip after taking it out of the content, so it is the parent that
    // is null and not the strip itself.
    EXPECT_EQ(list.strip()->parent(), nullptr);
    EXPECT_EQ(list.connectButton()->parent(), content.get());
}

}  // namespace
}  // namespace qx
