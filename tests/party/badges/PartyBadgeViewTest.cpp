/*
 * Checks the view that loads a badge's art into a holder, and the tile built around such a view. A
 * scripted factory keeps each art request open until the test completes or fails it, which makes
 * it possible to replace a badge, clear a view or destroy it while a load is pending. The view
 * fits the art to the placeholder drawn in the holder, reuses a clip for other levels of the same
 * badge, and forwards clicks. Heights come from a table by level and are scaled with the clip the
 * view was given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/CancelTrigger.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/IBadgeFactory.h"
#include "party/badges/PartyBadgeView.h"
#include "party/badges/PartyBadgeViewExtended.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/helpers/ClipPulseHelper.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

// Badge art on request: each request stays open until the test answers it; a clip of the last
// answered badge can be set to another level of that badge.
struct ScriptedBadgeFactory : IBadgeFactory {
    void init() override {}
    bool setupBadge(const MovieClipPtr& clip, const PartyBadge& badge) override {
        // A clip of another badge is refused, which tells the caller that new art has to be
        // requested.
        if (clip->name() != badge.genreId()) return false;
        // Frames count from 1, so level 0 is shown on frame 1.
        clip->gotoAndStop(std::max(1, badge.badgeLevel()));
        return true;
    }
    // Both lists grow together, so pending[i] is the answer to requests[i].
    std::shared_ptr<ICancelFuture> getRibbonBadgeDisplayObject(const PartyBadge& badge) override {
        requests.push_back(badge.genreId() + ":" + std::to_string(badge.badgeLevel()));
        pending.push_back(std::make_shared<CancelTrigger>());
        return pending.back();
    }
    // Records the clip's name and leaves the clip itself alone; taking it off the holder is the
    // view's work.
    void disposeRibbonBadgeDisplayObject(const MovieClipPtr& clip) override { disposed.push_back(clip->name()); }

    // A 40 x 60 badge clip of eight levels named after the badge.
    static MovieClipPtr art(const std::string& id) {
        // The name matters: setupBadge() compares it with the badge's id to decide on reuse.
        auto clip = std::make_shared<MovieClip>();
        clip->setTotalFrames(8);
        clip->setName(id);
        clip->graphics().beginFill(0xFD9039);
        clip->graphics().drawRect(-20, -30, 40, 60);
        clip->graphics().endFill();
        return clip;
    }

    std::vector<std::string> requests;
    std::vector<std::shared_ptr<CancelTrigger>> pending;
    std::vector<std::string> disposed;
};

class PartyBadgeViewTest : public test::CoreFixture {
protected:
    PartyBadgeViewTest() {
        // The factory is set for the whole program, so each test installs its own. Member
        // initialisers run before this body, so the pointer is already filled.
        BadgeConfig::setBadgeFactory(factory);
        // The holder as drawn: a 48 x 60 placeholder centred on (0, 0), at half scale.
        auto placeholder = std::make_shared<Sprite>();
        placeholder->graphics().beginFill(0x999999);
        placeholder->graphics().drawRect(-24, -30, 48, 60);
        placeholder->graphics().endFill();
        holder->addChild(placeholder);
        // A scale other than 1 shows whether reported heights take the holder's scale into
        // account.
        holder->setScaleX(0.5);
        holder->setScaleY(0.5);
        // Hidden at first, so a test can see that creating the view shows the holder.
        holder->setVisible(false);
    }
    static PartyBadgePtr badge(const std::string& id, int level) { return std::make_shared<PartyBadge>(id, 1, 0, level); }
    bool logged(const std::string& part) const {
        for (const auto& line : console)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<ScriptedBadgeFactory> factory = std::make_shared<ScriptedBadgeFactory>();
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
};

TEST_F(PartyBadgeViewTest, TheArtTakesThePlaceholdersWidthAndCentreAndTheSameBadgeLoadsNothing) {
    PartyBadgeView view(holder);
    EXPECT_TRUE(holder->visible());
    EXPECT_FALSE(holder->getChildAt(0)->visible()) << "the placeholder is hidden";
    auto shown = view.setBadge(badge("rock", 2));
    EXPECT_FALSE(shown->isComplete());
    factory->pending[0]->complete(Value(ScriptedBadgeFactory::art("rock")));
    EXPECT_TRUE(shown->isSuccess());
    ASSERT_TRUE(view.content());
    EXPECT_EQ(view.content()->parent(), holder.get());
    // The art is 40 wide and the placeholder 48, a scale of 1.2, which turns the height of 60 into
    // 72.
    EXPECT_NEAR(view.content()->width(), 48, 1e-9);
    EXPECT_NEAR(view.content()->height(), 72, 1e-9);
    EXPECT_EQ(view.content()->x(), 0);
    EXPECT_EQ(view.content()->y(), -6) << "the top (-30) plus half the width (24)";

    // The badge is already shown, so the future returns complete without a request.
    EXPECT_TRUE(view.setBadge(badge("rock", 2))->isSuccess());
    // Another level of the badge shown reuses its clip.
    EXPECT_TRUE(view.setBadge(badge("rock", 5))->isSuccess());
    EXPECT_EQ(factory->requests, (std::vector<std::string>{"rock:2"}));
    EXPECT_EQ(view.content()->currentFrame(), 5);
    // The height comes from the table for level 5, halved by the holder, and not from the measured
    // art.
    EXPECT_NEAR(view.getHeight(), PartyBadgeView::HEIGHTS[5] * 0.5, 1e-9);

    EXPECT_TRUE(view.setBadge(nullptr)->isSuccess());
    // Clearing removes the hidden placeholder along with the art.
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(factory->disposed, (std::vector<std::string>{"rock"}));
    // With no badge the view reports the height for level 0.
    EXPECT_NEAR(view.getHeight(), PartyBadgeView::HEIGHTS[0] * 0.5, 1e-9);
}

TEST_F(PartyBadgeViewTest, ANewerRequestCancelsThePendingOneAndAFailureIsLogged) {
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    PartyBadgeView view(holder);
    auto first = view.setBadge(badge("rock", 1));
    auto second = view.setBadge(badge("pop", 1));
    // Answers the replaced request late; its art must not appear under the newer badge.
    factory->pending[0]->complete(Value(ScriptedBadgeFactory::art("rock")));
    EXPECT_FALSE(first->isComplete()) << "cancelled: it never completes";
    EXPECT_FALSE(view.content());
    factory->pending[1]->fail(Value("404"));
    EXPECT_TRUE(second->isFailure());
    EXPECT_TRUE(logged("PartyBadgeView, error loading asset for badge pop error:"));
    EXPECT_FALSE(view.content());
    // The failed badge stays the view's badge, which is why asking for it again counts as done and
    // the request count stays at 2.
    EXPECT_EQ(view.badge()->genreId(), "pop");
    EXPECT_TRUE(view.setBadge(badge("pop", 1))->isSuccess()) << "the same badge again does not retry";
    EXPECT_EQ(factory->requests.size(), 2u);
}

TEST_F(PartyBadgeViewTest, TheAppsFactoryMakesViewsAndAViewGoneBeforeItsArtIsLeftAlone) {
    auto made = PartyBadgeViewFactory::instance().create(holder);
    ASSERT_TRUE(dynamic_cast<PartyBadgeView*>(made.get()));
    made->setBadge(badge("rock", 1));
    // Destroys the view while its request is open. The answer that follows must not reach the dead
    // object or add art to the holder, which the fixture keeps alive.
    made.reset();
    factory->pending[0]->complete(Value(ScriptedBadgeFactory::art("rock")));
    EXPECT_EQ(holder->numChildren(), 1) << "only the placeholder";
}

// Clicks on the holder are dispatched again by the view until it is cleared; level 8 is the
// tallest badge.
TEST_F(PartyBadgeViewTest, ClicksAreForwardedUntilTheViewIsClearedAndHeightsFollowTheLevel) {
    PartyBadgeView view(holder);
    int clicks = 0;
    view.addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    holder->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(clicks, 1);
    view.setBadge(badge("rock", 8));
    factory->pending[0]->complete(Value(ScriptedBadgeFactory::art("rock")));
    EXPECT_NEAR(view.getHeight(), 112.65 * 0.5, 1e-9);
    // Clearing ends the click forwarding, and setting another badge later does not bring it back.
    view.setBadge(nullptr);
    view.setBadge(badge("rock", 2));
    holder->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(clicks, 1) << "cleared for good";
}

// The tile: name, faded when never earned, "new" over "upgradable", height from its badge.
TEST_F(PartyBadgeViewTest, ATileShowsItsBadgeNameAndIndicators) {
    auto tile = std::make_shared<MovieClip>();
    auto badgeHolder = std::make_shared<Sprite>();
    badgeHolder->setName("badge");
    // The badge's offset inside the tile is part of the tile's height, as checked below.
    badgeHolder->setY(20);
    badgeHolder->graphics().beginFill(0x999999);
    badgeHolder->graphics().drawRect(-24, 0, 48, 60);
    badgeHolder->graphics().endFill();
    tile->addChild(badgeHolder);
    auto name = std::make_shared<TextField>();
    name->setName("badgeName");
    tile->addChild(name);
    for (const char* n : {"newTag", "upgrade"}) {
        auto s = std::make_shared<Sprite>();
        s->setName(n);
        tile->addChild(s);
    }
    // The tile's own scale multiplies the badge height and the offset alike: a table height of 80
    // would give (80 + 20) * 2 = 200.
    tile->setScaleY(2);
    PartyBadgeViewExtended view(tile);
    EXPECT_FALSE(tile->getChildByName("newTag")->visible());
    EXPECT_FALSE(tile->getChildByName("upgrade")->visible());

    // The first number is how often the badge was earned; 0 fades the badge, and the 2 further
    // down restores it.
    view.setBadge(std::make_shared<PartyBadge>("summer", 0, 0, 1));
    EXPECT_EQ(name->text(), "summer");
    EXPECT_EQ(badgeHolder->alpha(), PartyBadgeViewExtended::UNEARNED_ALPHA);
    view.setBadge(std::make_shared<PartyBadge>("summer", 2, 0, 3));
    EXPECT_EQ(badgeHolder->alpha(), 1);
    EXPECT_NEAR(view.getHeight(), (PartyBadgeView::HEIGHTS[3] + 20) * 2, 1e-9);
    int clicks = 0;
    view.addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    tile->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(clicks, 1);
    view.setBadge(nullptr);
    EXPECT_EQ(name->text(), "summer") << "the name stays";

    // A new badge hides the upgrade mark even when it can be upgraded, so at most one of the two
    // shows.
    struct Case {
        bool isNew, isUpgradable, newShown, upgradeShown;
    };
    for (const Case& c : {Case{true, true, true, false}, Case{false, true, false, true}, Case{false, false, false, false}}) {
        view.setIndicators(c.isNew, c.isUpgradable);
        EXPECT_EQ(tile->getChildByName("newTag")->visible(), c.newShown);
        EXPECT_EQ(tile->getChildByName("upgrade")->visible(), c.upgradeShown);
    }
}

}  // namespace
}  // namespace qx
