/*
 * Drives a small popup through its life on a stage whose time is advanced by hand. Showing it
 * triggers addedToStage, which sizes, places and slides in the view; an overlay tap, the back key
 * or displacement then ends it in different ways. Popup and header write to one shared log, so its
 * order shows which callbacks ran and when, while promos() and the fake screen manager record the
 * effects outside the popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "platform/display/Shape.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/MobilePopUpUtils.h"
#include "ui/popups/PopupFixture.h"

namespace qx::test {
namespace {

class TestPopup : public BasePopup {
public:
    // The log is held by reference, so it must outlive the popup; here it belongs to the fixture.
    TestPopup(std::vector<std::string>& log, std::optional<std::string> name, bool withBackground = true)
        : BasePopup(std::move(name)), _log(log) {
        _view = std::make_shared<Sprite>();
        auto background = std::make_shared<Sprite>();
        background->graphics().beginFill(0xFFFFFF);
        background->graphics().drawRect(0, 0, 400, 300);
        background->graphics().endFill();
        // Without the name, a lookup of "background" finds nothing, yet the view is still 300
        // high, which is the height expected of popupHeight() in that case.
        if (withBackground) background->setName("background");
        _view->addChild(background);
    }
    using BasePopup::addHeader;
    using BasePopup::animateOut;
    std::shared_ptr<DisplayObjectContainer> view() const { return _view; }
    // Logs after the base has accepted the dismissal, so a refused repeat leaves a single
    // "dismissed".
    bool dismissPopup() override {
        if (!BasePopup::dismissPopup()) return false;
        _log.push_back("dismissed");
        return true;
    }

protected:
    void addedToStage() override {
        MobilePopUpUtils::sizePopup(*_view);
        // The start position has to be set before animateIn, since the slide runs from where the
        // view stands.
        MobilePopUpUtils::positionViewToAnimateIn(*_view, 0);
        addChild(_view);
        animateIn([this] { _log.push_back("in"); });
    }
private:
    std::vector<std::string>& _log;
};

class Header : public IPopupHeader {
public:
    explicit Header(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    std::shared_ptr<DisplayObject> clip() const override { return _clip; }
    void dispose() override {
        _log.push_back(_name + ".dispose");
        // The parent check covers a clip that was never added or has already been taken off.
        if (_clip->parent()) _clip->parent()->removeChild(_clip.get());
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
    std::shared_ptr<Sprite> _clip = std::make_shared<Sprite>();
};

class BasePopupTest : public PopupFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(BasePopupTest, ConstructionSendsTheDisplayEventEvenWhenNeverShown) {
    auto named = std::make_shared<TestPopup>(log, "shop offer");
    auto unnamed = std::make_shared<TestPopup>(log, std::nullopt);
    EXPECT_EQ(promos(), (std::vector<std::string>{"promoDisplay:shop offer"}));
}

TEST_F(BasePopupTest, SlideInStartsBelowTheStageAndOverlayTapClosesLater) {
    UIUtils::scaleRatio = 0.5;
    auto popup = std::make_shared<TestPopup>(log, "p");
    show(popup);
    // At scale 0.5 the start is 1136 + 380 * 0.5 = 1326, below the stage's lower edge; the centred
    // end position is (1136 - 150) / 2 = 493.
    EXPECT_DOUBLE_EQ(popup->view()->y(), 1136 + (300 + 80) * 0.5);
    loop().advance(600);
    EXPECT_EQ(log, (std::vector<std::string>{"in"}));
    EXPECT_DOUBLE_EQ(popup->view()->y(), (1136 - 300 * 0.5) / 2);
    tapOverlay();
    // 140 ms after the tap the popup is still there and at 160 ms it is gone, so the removal falls
    // between the two.
    loop().advance(140);
    EXPECT_FALSE(popup->isRemoved());
    loop().advance(20);
    EXPECT_TRUE(popup->isRemoved());
    EXPECT_EQ(log, (std::vector<std::string>{"in", "dismissed"}));
    EXPECT_EQ(promos(), (std::vector<std::string>{"promoDisplay:p", "promoAction:close:"}));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"removePopup"}));
}

TEST_F(BasePopupTest, ATapDuringTheSlideInReversesAndTheSlideInCallbackNeverRuns) {
    auto popup = std::make_shared<TestPopup>(log, std::nullopt);
    show(popup);
    loop().advance(100);
    const double midway = popup->view()->y();
    EXPECT_LT(midway, 1136 + 380);
    tapOverlay();
    // A smaller y is higher up, so one more step after the tap must still lower y instead of
    // jumping back to the start at 1516.
    loop().advance(17);
    EXPECT_LT(popup->view()->y(), midway) << "goes on up from where it was";
    loop().advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"dismissed"}));
}

TEST_F(BasePopupTest, BackKeyRemovesAtOnceWithoutCloseAndALaterSlideOutEndDoesNothing) {
    auto popup = std::make_shared<TestPopup>(log, "p");
    show(popup);
    loop().advance(600);
    // The slide-out is under way when the back key removes the popup. The 500 ms that follow let
    // it run past its end, and neither that nor a second key press may log another dismissal.
    popup->animateOut();
    backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"in", "dismissed"}));
    loop().advance(500);
    backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"in", "dismissed"}));
    EXPECT_EQ(promos(), (std::vector<std::string>{"promoDisplay:p"}));
}

TEST_F(BasePopupTest, ADisplacedPopupRunsNothingAndIgnoresTheNextOverlay) {
    auto first = std::make_shared<TestPopup>(log, "first");
    int removedSignals = 0;
    first->removed.add([&] { ++removedSignals; });
    show(first);
    loop().advance(100);
    displace();
    auto second = std::make_shared<TestPopup>(log, "second");
    show(second);
    loop().advance(600);
    // The tap starts the second popup's slide-out and sends its close record; the back key then
    // dismisses it at once. The first popup left after 100 ms, before its slide-in ended, so both
    // log entries come from the second.
    tapOverlay();
    backKey();
    loop().advance(500);
    EXPECT_TRUE(first->isDisplaced());
    EXPECT_EQ(removedSignals, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "dismissed"}));
    EXPECT_EQ(promos(), (std::vector<std::string>{"promoDisplay:first", "promoDisplay:second", "promoAction:close:"}));
}

TEST_F(BasePopupTest, SizesMeasuresHeadersAndRecentres) {
    auto noBackground = std::make_shared<TestPopup>(log, std::nullopt, false);
    EXPECT_DOUBLE_EQ(noBackground->popupHeight(), 300);
    noBackground.reset();

    UIUtils::scaleRatio = 0.5;
    auto wide = std::make_shared<Sprite>();
    wide->graphics().beginFill(0);
    wide->graphics().drawRect(0, 0, 800, 10);
    wide->graphics().endFill();
    MobilePopUpUtils::sizePopup(*wide);
    // A drawing 800 wide is fitted to 620, a scale of 0.775, instead of taking the ratio of 0.5;
    // the one 100 wide takes the ratio.
    EXPECT_DOUBLE_EQ(wide->scaleX(), 620.0 / 800);
    auto narrow = std::make_shared<Sprite>();
    narrow->graphics().beginFill(0);
    narrow->graphics().drawRect(0, 0, 100, 10);
    narrow->graphics().endFill();
    MobilePopUpUtils::sizePopup(*narrow);
    EXPECT_DOUBLE_EQ(narrow->scaleY(), 0.5);

    auto popup = std::make_shared<TestPopup>(log, std::nullopt);
    show(popup);
    popup->addHeader(std::make_shared<Header>(log, "h1"));
    popup->addHeader(std::make_shared<Header>(log, "h2"));
    // A popup holds one header at a time: adding h2 disposes h1.
    EXPECT_EQ(log, (std::vector<std::string>{"h1.dispose"}));
    stage->setSize(1000, 1136);
    const int redraws = screens.overlayRedraws;
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_EQ(screens.overlayRedraws, redraws + 1);
    // The view is 400 * 0.5 = 200 wide, so on the widened stage it is centred at x = 400.
    EXPECT_DOUBLE_EQ(popup->view()->x(), (1000 - 200) / 2.0);
    EXPECT_DOUBLE_EQ(popup->view()->scaleX(), 0.5) << "not rescaled";
    popup->dismissPopup();
    EXPECT_EQ(log.back(), "dismissed");
    // The header goes during the base dismissal, before the popup logs its own entry.
    EXPECT_EQ(log[log.size() - 2], "h2.dispose");
}

}  // namespace
}  // namespace qx::test
