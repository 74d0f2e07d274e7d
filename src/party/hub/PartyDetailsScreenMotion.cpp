// The party details in motion: the scroller of their rewards and rank, and the opening
// animation from the party list's row.
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyScreenHelpers.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

using party_screens::stageWidthInDesign;

}  // namespace

// --- Scrolling

void PartyDetailsScreen::addScroller() {
    // A second call does nothing while a scroller exists, so releaseScroller has to run first if
    // the viewport and bounds are to be measured afresh.
    if (_scroller || !_scrollContainer || !isActive()) return;
    const double ratio = UIUtils::widthScaleRatio;
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    // The top section shows the band: its height is the band's.
    const double sectionHeight = _party ? getHeaderHeight(*_party) : (_topSection ? _topSection->height() : 0);
    auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection");
    // The viewport starts at the band's height, or higher if the rewards need more room above the
    // footer. With a band of 400, the footer at 900 and rewards 600 high, it is min(400, 300) =
    // 300 design units, which ratio then turns into stage units.
    const double top = std::min(sectionHeight, _footerY - (rewards ? rewards->height() : 0)) * ratio;
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()), _footerY * ratio};
    // From the container's origin, so that the content starts where it was laid out.
    const Rectangle measured = _scrollContainer->getBounds(_scrollContainer.get());
    Rectangle bounds{0, 0, measured.x + measured.width, measured.y + measured.height};
    if (DeviceUtil::isWeb()) bounds.height -= 100;
    _scroller->addScrollControll(_scrollContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                 viewport, bounds);
    _scroller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this](Event&) { updateWhiteCover(); }, _life);
    // Places the cover for the starting position, without waiting for a first scroll event.
    updateWhiteCover();
}

// Undoes addScroller. The control and its listeners are detached before the reference is dropped,
// and the empty pointer is what lets addScroller build a new one.
void PartyDetailsScreen::releaseScroller() {
    if (!_scroller) return;
    _scroller->removeScrollControll();
    _scroller->removeAllEventListeners();
    _scroller.reset();
}

// Keeps the cover at the band's lower edge as the content scrolls up, but no higher than the top
// section. With a band of 300 and the top section at 80, an offset of 100 gives 200, and an offset
// of 250 gives max(80, 50) = 80. Without a scroller the offset counts as 0.
void PartyDetailsScreen::updateWhiteCover() {
    if (!_topSection || !_whiteCover || !_party) return;
    const double offset = _scroller && _scroller->scrollRect() ? _scroller->scrollRect()->y : 0;
    const double bandBottom = getHeaderHeight(*_party);
    _whiteCover->setY(std::max(_topSection->y(), bandBottom - offset));
}

// --- Opening animation

void PartyDetailsScreen::runOpeningAnimation() {
    const double ratio = UIUtils::widthScaleRatio;
    const double topInset = MobileDeviceUtil::getPossibleTopOffset();
    // The shape goes beneath the other children and the view starts at its y, so that the two rise
    // together. Both must exist by now, as must the scroll container; the footer, header clip, top
    // section and strip are optional.
    addChildAt(_transitionShape, 0);
    _view->setY(_transitionShape->y());
    // Parks the footer 110 design units below the stage, from where it rises at the end.
    if (_footer) _footer->setY(UIUtils::stageHeight() / ratio + 110);
    if (auto headerClip = headerObject()) headerClip->setVisible(false);
    if (_topSection) _topSection->setVisible(false);
    _scrollContainer->setVisible(false);

    // The lower the row, the longer the ride: from 0.15 at the top to 0.35 at the bottom. A shape
    // at y 400 on a stage 800 high gives 0.25. The max keeps a stage height of 0 from dividing by
    // zero.
    const double t = 0.15 + 0.2 * _transitionShape->y() / std::max(1.0, static_cast<double>(UIUtils::stageHeight()));
    // Stops a timeline left from an earlier run, which would otherwise move the same objects as
    // the new one.
    _openingTimeline.kill();
    _openingTimeline = Timeline::create({.owner = _life.guard()});
    std::vector<TimelineItem> first{Tween::to(_view, t, {{"y", topInset}}, {.ease = "linear"}),
                                    Tween::to(_transitionShape, t, {{"y", topInset}}, {.ease = "linear"})};
    _openingTimeline.appendGroup(first);
    if (_safeAreaStrip) {
        _openingTimeline.insertCall([this] { _safeAreaStrip->setVisible(true); }, t);
        _openingTimeline.insert(Tween::to(_safeAreaStrip, t, {{"y", 0}}, {.ease = "linear"}), t / 2);
    }
    // Done in a call, because these parts must stay hidden until the view has reached the top.
    // Alpha 0 and the extra 75 in y are the starting points of the second group's fades and slide.
    _openingTimeline.appendCall([this] {
        if (auto headerClip = headerObject()) {
            _view->addChild(headerClip);
            headerClip->setY(0);
            headerClip->setVisible(true);
            headerClip->setAlpha(0);
        }
        if (_topSection) {
            _topSection->setVisible(true);
            _topSection->setY(HEADER_BAR_HEIGHT);
            _topSection->setAlpha(0);
        }
        _scrollContainer->setY(_scrollContentY + 75);
        _scrollContainer->setVisible(true);
    });
    std::vector<TimelineItem> second;
    if (auto headerClip = headerObject()) second.push_back(Tween::to(headerClip, 0.3, {{"alpha", 1}}, {.ease = "linear"}));
    if (_topSection)
        second.push_back(Tween::to(_topSection, 0.3, {{"alpha", 1}}, {.ease = "linear", .onComplete = [this] {
                                       // By now the top section is fully opaque, so the shape that
                                       // stood behind it during the fade can go.
                                       if (DeviceUtil::isTablet()) drawBand(stageWidthInDesign());
                                       if (_transitionShape) UIUtils::removeFromParent(_transitionShape);
                                   }}));
    second.push_back(Tween::to(_scrollContainer, 0.25, {{"y", _scrollContentY}}, {.ease = "linear"}));
    _openingTimeline.appendGroup(second);
    if (_footer) {
        // Counts back from the end of the group above, so the footer's rise ends with it. With a
        // duration of 0.65 the footer overshoots to 15 above its place by 0.65, dips 5 below it by
        // 0.85 and settles at 1.0.
        const double start = _openingTimeline.duration() - 0.3;
        _openingTimeline.insert(Tween::to(_footer, 0.3, {{"y", _footerY - 15}}, {.ease = "linear"}), start);
        _openingTimeline.insert(Tween::to(_footer, 0.2, {{"y", _footerY + 5}}, {.ease = "linear"}), start + 0.3);
        _openingTimeline.insert(Tween::to(_footer, 0.15, {{"y", _footerY}}, {.ease = "linear"}), start + 0.5);
    }
    _openingTimeline.appendCall([this] {
        // The scroller waits for the end because it measures the content, which has been moving
        // until now. The screen may have become inactive meanwhile, and then gets none.
        _openingTimeline.clear();
        if (isActive()) addScroller();
    });
    _openingTimeline.play();
}

}  // namespace qx
