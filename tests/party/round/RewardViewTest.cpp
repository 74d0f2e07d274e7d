/*
 * Checks how RewardView turns a group of rewards into a frame, icons and amounts on a movie clip,
 * and how it then packs those pieces towards the right. The tests build a clip from the clip
 * library, hand the view a group, and read the clip back, often as one string from shown(). Badges
 * leave their trace in the fixture's badges record. The layout tests shift or narrow pieces by
 * hand before adjustXPositions, and setReward has to come before both, since it chooses the frame
 * that holds the pieces.
 */
#include "party/round/RewardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/logic/PartyRewardResult.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

// A group that lists exactly the rewards given, in that order.
class ListedRewards : public PartyResourceGroup {
public:
    explicit ListedRewards(std::vector<PartyResource> rewards) : _rewards(std::move(rewards)) {}
    bool hasResources() const override { return !_rewards.empty(); }
    std::vector<PartyResource> resources() const override { return _rewards; }

private:
    std::vector<PartyResource> _rewards;
};

// The level travels as the resource's amount, yet it does not count as an amount when the frame is
// chosen: badge(1) alone gives oneReward, where coins(500) alone gives oneNumberReward.
PartyResource badge(int level = 0) { return PartyResource("badge", level, "rock"); }
PartyResource coins(int n = 500) { return PartyResource("coins", n); }
PartyResource tickets(int n = 3) { return PartyResource("tickets", n); }
PartyResource powerUps(int n = 2) { return PartyResource("powerUps", n); }
PartyResource none() { return PartyResource("none", 0); }

class RewardViewTest : public test::PartyViewFixture {
protected:
    // The three-reward widget of the rows and the two-reward widget of the bands.
    static MovieClipPtr threeWidget() { return ClipLibrary::instance().create("partyRound_RewardLayout"); }
    static MovieClipPtr twoWidget() { return ClipLibrary::instance().create("partyRound_RewardLayoutTwo"); }

    // Gives null when the child is missing or is no MovieClip. Look icons up again after a reward
    // is set, since a change of frame can replace the child behind a name.
    static MovieClipPtr icon(const MovieClipPtr& widget, const char* name) {
        return std::dynamic_pointer_cast<MovieClip>(widget->getChildByName(name));
    }
    static std::string amount(const MovieClipPtr& widget, const char* name) {
        auto field = std::dynamic_pointer_cast<TextField>(widget->getChildByName(name));
        return field ? field->text() : "<none>";
    }
    // What the widget shows: its frame, then each visible icon's frame and each amount.
    static std::string shown(const MovieClipPtr& widget) {
        std::string out = widget->currentFrameLabel();
        for (const char* name : {"mainReward", "secondReward", "thirdReward"})
            if (auto i = icon(widget, name); i && i->visible()) out += std::string(" ") + name + "=" + i->currentFrameLabel();
        // Amounts are listed when the field exists, visible or not, so an empty field still prints
        // its name, as in "thirdRewardAmount=".
        for (const char* name : {"rewardAmount", "secondRewardAmount", "thirdRewardAmount"})
            if (widget->getChildByName(name)) out += std::string(" ") + name + "=" + amount(widget, name);
        return out;
    }
};

TEST_F(RewardViewTest, TheFrameFollowsHowManyRewardsThereAreAndHowManyCarryAnAmount) {
    struct Case {
        const char* name;
        std::vector<PartyResource> rewards;
        bool threeRewardWidget;
        const char* shows;
    };
    // The frame comes from the number of rewards and how many have an amount; at most three
    // rewards count. One badge and two amounts take threeRewards, but on the two-reward widget the
    // badge is dropped and coins and tickets take twoNumberRewards. The amount fields fill in the
    // order of the rewards that have one, not by icon: with badge, none and coins the 500 lands in
    // rewardAmount and thirdRewardAmount stays empty.
    const std::vector<Case> cases = {
        {"coins alone", {coins()}, true, "oneNumberReward mainReward=coins rewardAmount=500"},
        {"a badge alone", {badge(1)}, true, "oneReward mainReward=badge"},
        {"badge and coins", {badge(), coins()}, true,
         "twoRewardsOneNumber mainReward=badge secondReward=coins rewardAmount=500"},
        {"coins and tickets", {coins(), tickets()}, true,
         "twoNumberRewards mainReward=coins secondReward=tickets rewardAmount=500 secondRewardAmount=3"},
        {"two without amounts", {badge(), none()}, true, "twoRewards mainReward=badge secondReward=none"},
        {"badge, coins and tickets", {badge(), coins(), tickets()}, true,
         "threeRewards mainReward=badge secondReward=coins thirdReward=tickets rewardAmount=500 thirdRewardAmount=3"},
        {"badge, coins and tickets without a three-reward frame", {badge(), coins(), tickets()}, false,
         "twoNumberRewards mainReward=coins secondReward=tickets rewardAmount=500 secondRewardAmount=3"},
        {"two without amounts and one with", {badge(), none(), coins()}, true,
         "threeRewards mainReward=badge secondReward=none thirdReward=coins rewardAmount=500 thirdRewardAmount="},
        {"three amounts show the first two", {coins(), powerUps(), tickets()}, true,
         "twoNumberRewards mainReward=coins secondReward=powerUps rewardAmount=500 secondRewardAmount=2"},
        {"a fourth reward does not count", {badge(), coins(), powerUps(), tickets()}, true,
         "threeRewards mainReward=badge secondReward=coins thirdReward=powerUps rewardAmount=500 thirdRewardAmount=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MovieClipPtr widget = c.threeRewardWidget ? threeWidget() : twoWidget();
        RewardView view(widget);
        const ListedRewards rewards(c.rewards);
        view.setReward(&rewards);
        EXPECT_EQ(shown(widget), c.shows);
    }
}

TEST_F(RewardViewTest, NoRewardHidesTheIconAndClearsTheBadgesShownBefore) {
    const MovieClipPtr widget = threeWidget();
    RewardView view(widget);
    // The 500 comes back as coins and the badge's last argument, 3, as the level in "rock:3"; the
    // zeros add no reward, so two rewards are left.
    const PartyRewardResult won(nullptr, 500, 0, 0, 0, 0, std::make_shared<PartyBadge>("rock", 1, 0, 3));
    view.setReward(&won);
    EXPECT_EQ(shown(widget), "twoRewardsOneNumber mainReward=badge secondReward=coins rewardAmount=500");
    // badges.shown is a running log that grows through the whole test. These are ASSERTs because
    // holders.back() below needs a badge to have been drawn.
    ASSERT_EQ(badges.shown, (std::vector<std::string>{"rock:3"}));
    ASSERT_EQ(view.badgeViews().size(), 1u);
    // The badge is drawn in the first child of the icon's badge frame.
    EXPECT_EQ(badges.holders.back(), icon(widget, "mainReward")->getChildAt(0));

    // A null group still picks a frame, oneReward, but hides its icon; the "none" in the log is
    // the earlier badge view being cleared.
    view.setReward(nullptr);
    EXPECT_EQ(widget->currentFrameLabel(), "oneReward");
    EXPECT_FALSE(icon(widget, "mainReward")->visible());
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"rock:3", "none"}));
    EXPECT_TRUE(view.badgeViews().empty());

    // Without clearing, the earlier views are only forgotten.
    view.setReward(&won);
    // With false as second argument no further "none" is logged, so the log ends at the badge just
    // shown.
    view.setReward(nullptr, false);
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"rock:3", "none", "rock:3"}));
    // An empty result is no reward.
    const PartyRewardResult nothing(nullptr);
    view.setReward(&nothing);
    EXPECT_EQ(widget->currentFrameLabel(), "oneReward");
    EXPECT_FALSE(icon(widget, "mainReward")->visible());
}

TEST_F(RewardViewTest, ABadgeOfAmountOneIsLevelZeroAndAboveOneItsAmount) {
    for (const auto& [amount, shows] : std::vector<std::pair<int, std::string>>{{0, "rock:0"}, {1, "rock:0"}, {3, "rock:3"}}) {
        // The log belongs to the fixture and would otherwise still hold the levels of the earlier
        // amounts.
        badges.shown.clear();
        const ListedRewards rewards({badge(amount)});
        const RewardView::BadgeViews made = RewardView::showRewards(&rewards, threeWidget());
        EXPECT_EQ(made.size(), 1u);
        EXPECT_EQ(badges.shown, std::vector<std::string>{shows}) << amount;
    }
}

TEST_F(RewardViewTest, AnIconWithoutTheTypesFrameKeepsItsFrame) {
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    const MovieClipPtr widget = threeWidget();
    const ListedRewards gems({PartyResource("gems", 4)});
    RewardView::showRewards(&gems, widget);
    // The icon has no frame named gems and stays on coins, the one it had, while the amount 4 is
    // still written and still counts towards oneNumberReward.
    EXPECT_EQ(shown(widget), "oneNumberReward mainReward=coins rewardAmount=4");
    EXPECT_TRUE(std::any_of(console.begin(), console.end(),
                            [](const std::string& l) { return l.find("No frame label for gems") != std::string::npos; }));
}

TEST_F(RewardViewTest, PackingRunsFromTheRightWithTheGapsOfAmountsAndIcons) {
    const MovieClipPtr widget = twoWidget();
    RewardView view(widget);
    const ListedRewards rewards({coins(12), tickets(3)});
    view.setReward(&rewards);
    // Spread the pieces out as an art with other spacing would place them.
    for (const char* name : {"mainReward", "rewardAmount", "plusDivider1", "secondReward"})
        widget->getChildByName(name)->setX(widget->getChildByName(name)->x() - 40);
    // Edges are taken in the widget's coordinates, so pieces with different origins of their own
    // can be compared.
    const auto right = [&](const char* name) {
        const Rectangle r = widget->getChildByName(name)->getBounds(widget.get());
        return r.x + r.width;
    };
    const auto left = [&](const char* name) { return widget->getChildByName(name)->getBounds(widget.get()).x; };
    const auto textWidth = [&](const char* name) {
        return std::dynamic_pointer_cast<TextField>(widget->getChildByName(name))->textWidth();
    };
    // Read before packing, because the rightmost piece is the anchor that the others are placed
    // from.
    const double end = right("secondRewardAmount");
    view.adjustXPositions();
    EXPECT_DOUBLE_EQ(right("secondRewardAmount"), end) << "the rightmost piece stays";
    // An icon keeps 10 from the text itself, not from the box of its field: with the field ending
    // at 300 and a text 20 wide, the icon ends at 270.
    EXPECT_NEAR(right("secondReward"), end - textWidth("secondRewardAmount") - 10, 1e-9);
    // The divider has 5 on both sides, measured between bounds and not from the text.
    EXPECT_NEAR(right("plusDivider1"), left("secondReward") - 5, 1e-9);
    EXPECT_NEAR(right("rewardAmount"), left("plusDivider1") - 5, 1e-9);
    EXPECT_NEAR(right("mainReward"), right("rewardAmount") - textWidth("rewardAmount") - 10, 1e-9);
}

TEST_F(RewardViewTest, AnAmountWiderThanItsFieldGrowsAndMovesLeft) {
    const MovieClipPtr widget = twoWidget();
    RewardView view(widget);
    const ListedRewards rewards({coins(1000)});
    view.setReward(&rewards);
    auto field = std::dynamic_pointer_cast<TextField>(widget->getChildByName("rewardAmount"));
    field->setWidth(40);  // narrower than "1000"
    const double x = field->x();
    const double end = field->x() + field->width();
    // Without a text wider than the field the growth below would not be tested.
    ASSERT_GT(field->textWidth(), field->width());
    view.adjustXPositions();
    EXPECT_DOUBLE_EQ(field->width(), field->textWidth() + 10);
    EXPECT_DOUBLE_EQ(field->x(), x - 22);
    const Rectangle icon = widget->getChildByName("mainReward")->getBounds(widget.get());
    // Measured from the right edge the field had before the call, since end was read earlier.
    EXPECT_NEAR(icon.x + icon.width, end - field->textWidth() - 10, 1e-9) << "the icon ends 10 before the text";

    // Three characters never widen the field.
    const ListedRewards hundred({coins(100)});
    // This view gets a clip of its own, reached again through container(). "1000" has four
    // characters and grows its field; "100" has three, so the 20 stays.
    RewardView small(twoWidget());
    small.setReward(&hundred);
    auto narrow = std::dynamic_pointer_cast<TextField>(small.container()->getChildByName("rewardAmount"));
    narrow->setWidth(20);
    small.adjustXPositions();
    EXPECT_DOUBLE_EQ(narrow->width(), 20);
}

TEST_F(RewardViewTest, ASinglePieceIsNotMovedAndPiecesAreCollectedAgainAfterAFrameChange) {
    const MovieClipPtr widget = twoWidget();
    RewardView view(widget);
    const ListedRewards one({badge()});
    view.setReward(&one);
    auto mainReward = widget->getChildByName("mainReward");
    // The frame holds one piece here, so there is nothing to pack it against and the 17 set by
    // hand survives.
    mainReward->setX(17);
    view.adjustXPositions();
    EXPECT_EQ(mainReward->x(), 17);

    // The pieces of the new frame are packed, not those of the frame before.
    const ListedRewards two({coins(7), tickets(9)});
    view.setReward(&two);
    auto packed = widget->getChildByName("mainReward");
    // The old pointer is still held, so a new piece can't reuse its address and look like the same
    // one. Pieces remembered from the earlier frame would no longer be the widget's children.
    ASSERT_NE(packed, mainReward);
    // Moved away first, so that the last check depends on packing putting this piece back.
    packed->setX(packed->x() - 50);
    view.adjustXPositions();
    auto amount = std::dynamic_pointer_cast<TextField>(widget->getChildByName("rewardAmount"));
    const Rectangle a = amount->getBounds(widget.get());
    const Rectangle m = packed->getBounds(widget.get());
    EXPECT_NEAR(m.x + m.width, a.x + a.width - amount->textWidth() - 10, 1e-9);
}

}  // namespace
}  // namespace qx
