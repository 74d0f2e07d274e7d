// The exits of the party list: to a party's details, to the reward claiming, and the return
// from the party profile screen.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyListScreen.h"
#include "party/logic/PartyManager.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

// Grows a coloured shape from the clicked row into the header of the details screen while the
// other rows and the top parts fade or slide away. The returned future completes with that shape,
// and resetTransition() then puts the list back.
FuturePtr PartyListScreen::doTransitionToDetails() {
    auto done = std::make_shared<TriggerFuture>();
    removeBanner();
    if (!_transitionShape) _transitionShape = std::make_shared<Shape>();
    addChild(_transitionShape);
    // An earlier run is stopped first, so two timelines never move the same clips. The new one is
    // bound to _life because its last call uses this.
    _transitionTimeline.kill();
    _transitionTimeline = Timeline::create({.owner = _life.guard()});

    const auto row = _clickedRow ? _clickedRow->sprite() : nullptr;
    // Without a clicked row the shape starts as a flat strip across the stage at y 0.
    const Rectangle r = row ? row->getBounds(this) : Rectangle{0, 0, static_cast<double>(UIUtils::stageWidth()), 0};
    Graphics& g = _transitionShape->graphics();
    g.clear();
    g.beginFill(_clickedParty ? _clickedParty->color() : BGCOLOR_BLUE);
    // Drawn at the origin and placed by x and y, so the later tweens of position and size start
    // from the row's own rectangle. The minimum height of 1 is the same one that grow subtracts
    // below.
    g.drawRect(0, 0, r.width, std::max(1.0, r.height));
    g.endFill();
    _transitionShape->setX(r.x);
    _transitionShape->setY(r.y);

    const auto headerClip = headerView() ? std::dynamic_pointer_cast<DisplayObject>(headerView()->clip()) : nullptr;
    const double d = (headerClip ? headerClip->height() : HEADER_HEIGHT) + _contentTop;
    const double h = (_clickedParty ? PartyDetailsScreen::getHeaderHeight(*_clickedParty) : PartyDetailsScreen::HEADER_HEIGHT_SMALL) *
                     UIUtils::widthScaleRatio;
    // With a target height of 300 and a row of 120, grow is 180; on a stage 900 high that takes
    // 0.2 seconds. A row taller than the target gives a negative grow and a duration of 0.
    const double grow = h - std::max(1.0, r.height);
    const double seconds = std::max(0.0, grow / UIUtils::stageHeight());
    std::vector<TimelineItem> group;
    for (const auto& other : _rows) {
        const auto clip = other->sprite();
        if (!clip || other.get() == _clickedRow) continue;
        const Rectangle b = clip->getBounds(this);
        // Rows wholly above or below the stage get no tween, since their fade could not be seen.
        if (b.y + b.height < 0 || b.y > UIUtils::stageHeight()) continue;
        clip->setBlendMode(BlendMode::Layer);
        group.emplace_back(Tween::to(clip, seconds, {{"alpha", 0}}, {.ease = "linear"}));
    }
    removeBanner();
    if (_comingUpBar) _comingUpBar->setVisible(false);
    if (_liveBar) _liveBar->setVisible(false);

    // Moving y up by grow while the height rises by grow keeps the bottom edge still: a row at y
    // 500 and 120 high ends at y 320 and 300 high, with its bottom at 620 both times.
    group.emplace_back(Tween::to(_transitionShape, seconds,
                                 {{"x", 0}, {"y", r.y - grow}, {"width", static_cast<double>(UIUtils::stageWidth())}, {"height", h}},
                                 {.ease = "linear"}));
    if (headerClip) group.emplace_back(Tween::to(headerClip, seconds, {{"y", -d}}, {.ease = "linear"}));
    if (_topSection) group.emplace_back(Tween::to(_topSection, seconds, {{"y", -_topSection->height()}}, {.ease = "linear"}));
    if (_topMask) group.emplace_back(Tween::to(_topMask, seconds, {{"y", _topMask->y() - d}}, {.ease = "linear"}));
    _transitionTimeline.appendGroup(group);
    // The future completes before the reset, because the reset drops _transitionShape. A receiver
    // that moves the shape to another parent at this point keeps it on display.
    _transitionTimeline.appendCall([this, done] {
        done->complete(Value(_transitionShape));
        resetTransition();
    });
    _transitionTimeline.play();
    return done;
}

// Hides the list and stretches the top section's background while the profile picture shrinks and
// fades. The future carries no value; the list is reset right after it completes.
FuturePtr PartyListScreen::doTransitionToClaimRewards() {
    auto done = std::make_shared<TriggerFuture>();
    _transitionTimeline.kill();
    _transitionTimeline = Timeline::create({.owner = _life.guard()});
    hideCollect();
    for (const auto& object : {std::static_pointer_cast<DisplayObject>(_scrollContainer), std::static_pointer_cast<DisplayObject>(_topMask)})
        if (object) object->setVisible(false);
    // Half of the height left under the header and the device's top inset, with the inset
    // converted to this screen's units.
    const double h = (displayHeight() - HEADER_HEIGHT - MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio) / 2;
    const auto background = _topSection ? _topSection->getChildByName("background") : nullptr;
    if (_topSection) _topSection->gotoAndPlay(1);
    const double height = background ? background->height() : 0;
    // The time shrinks with the distance left: a background of 200 with h at 400 takes (1 - 0.5) *
    // 0.4 = 0.2 seconds, and one already at h or beyond takes 0. The check on h also avoids a
    // division by zero.
    const double seconds = h > 0 ? std::max(0.0, (1 - height / h) * 0.4) : 0;
    if (headerView()) headerView()->showText("");
    std::vector<TimelineItem> group;
    if (background) group.emplace_back(Tween::to(background, seconds, {{"height", h}}));
    if (auto picture = _topSection ? _topSection->getChildByName("profilePicture") : nullptr)
        group.emplace_back(Tween::to(picture, seconds, {{"alpha", 0}, {"scaleAroundCenter", _pictureRestScale / 4}}));
    // With neither background nor picture, a pause takes the place of the tweens and the closing
    // call still follows it.
    if (group.empty())
        _transitionTimeline.appendPause(seconds);
    else
        _transitionTimeline.appendGroup(group);
    _transitionTimeline.appendCall([this, done] {
        done->complete();
        resetTransition();
    });
    _transitionTimeline.play();
    return done;
}

// Undoes what both transitions changed on the shape, top section, list, mask, header and rows.
// Each part is checked for null, so it can run on a partly built screen.
void PartyListScreen::resetTransition() {
    // A shape that has been moved to another parent is left there; only this screen's reference to
    // it is dropped.
    if (_transitionShape && _transitionShape->parent() == this) removeChild(_transitionShape);
    _transitionShape.reset();
    if (_topSection) {
        _topSection->setY(HEADER_HEIGHT - 2);
        _topSection->gotoAndStop(1);
        if (const auto picture = topChild("profilePicture")) {
            picture->setScaleX(_pictureRestScale);
            picture->setScaleY(_pictureRestScale);
            picture->setY(_pictureRestY);
            picture->setAlpha(1);
        }
        if (const auto background = topChild("background")) background->setHeight(_topBackgroundRestHeight);
    }
    if (_scrollContainer) {
        _scrollContainer->setY(HEADER_HEIGHT);
        // The list stays hidden while the collect view is showing.
        _scrollContainer->setVisible(!_showingCollect);
    }
    if (_topMask && _topSection) {
        // Reads the section's position and height, so both must be restored before this. With a
        // section 200 high the mask lands at HEADER_HEIGHT - 2 + 200 + 2 - 30, which is
        // HEADER_HEIGHT + 170.
        _topMask->setY(_topSection->y() + _topSection->height() + 2 - 30);
        _topMask->setVisible(true);
    }
    if (const auto headerClip = headerView() ? std::dynamic_pointer_cast<DisplayObject>(headerView()->clip()) : nullptr)
        headerClip->setY(0);
    for (const auto& row : _rows)
        if (row->sprite()) {
            row->sprite()->setAlpha(row->party() && row->party()->isEnded() ? PartyListItemView::ENDED_ALPHA : 1);
            // Rows of ended parties stay translucent, and their blend mode is left as it is.
            if (!(row->party() && row->party()->isEnded())) row->sprite()->setBlendMode(BlendMode::Normal);
        }
    for (const auto& row : _upcomingRows)
        if (row->sprite()) {
            row->sprite()->setAlpha(1);
            row->sprite()->setBlendMode(BlendMode::Normal);
        }
}

void PartyListScreen::showTransitionFromBadgeScreen() {
    if (!_content || !_topSection) return;
    if (const auto picture = topChild("profilePicture")) {
        // Its left edge 30 units from the top section's origin.
        const Rectangle bounds = picture->getBounds(_topSection.get());
        // Allows for a picture whose origin is not its left edge: with x at 100 and bounds
        // starting at 60, x becomes 30 + 40 = 70 and the left edge sits at 30. fadeIn() later
        // slides it from there to its rest position.
        picture->setX(30 + (picture->x() - bounds.x));
    }
    _comingFromProfile = true;
}

void PartyListScreen::fadeIn() {
    const auto picture = topChild("profilePicture");
    double delay = 0;
    if (picture) {
        picture->setScaleX(_pictureRestScale);
        picture->setScaleY(_pictureRestScale);
        picture->setY(_pictureRestY);
        picture->setAlpha(1);
        // Stops tweens still running on the picture before a new slide starts or x is set
        // directly.
        Tween::killTweensOf(picture);
    }
    // The flag is read and cleared in one step, ahead of the picture check, so it is used up even
    // when there is no picture.
    if (std::exchange(_comingFromProfile, false) && picture) {
        Tween::to(picture, 0.8, {{"x", _pictureRestX}}, {.ease = "strongOut", .owner = _shown.guard()});
        // The fades wait until the picture's slide is under way.
        delay = 0.3;
    } else if (picture) {
        picture->setX(_pictureRestX);
    }
    std::vector<DisplayObjectPtr> targets{topChild("levelInfo"), _scrollContainer};
    if (_leagueBackground) {
        _leagueBackground->setVisible(true);
        targets.push_back(_leagueBackground);
    }
    for (const auto& target : targets) {
        if (!target) continue;
        target->setAlpha(0);
        Tween::to(target, 0.5, {{"alpha", 1}}, {.delay = delay, .ease = "strongOut", .owner = _shown.guard()});
    }
}

void PartyListScreen::onProfilePictureClicked() {
    if (IPartyHeaderView* header = headerView()) {
        header->setBackButtonVisible(false);
        // Bound to _life rather than _shown, so the end of this showing alone does not cut the
        // fade short.
        if (const auto shown = header->currentVisibleObject())
            Tween::to(shown, 0.8, {{"alpha", 0}}, {.ease = "strongOut", .owner = _life.guard()});
    }
    for (const auto& object : {topChild("levelInfo"), std::static_pointer_cast<DisplayObject>(_leagueBackground),
                               std::static_pointer_cast<DisplayObject>(_collectButton),
                               std::static_pointer_cast<DisplayObject>(_collectTrophy)})
        if (object) object->setVisible(false);
    // Cleared along with the collect views, so the next resetTransition() makes the list visible
    // again.
    _showingCollect = false;
    UIUtils::playClick();
    PartyManager::showBadgeScreen();
}

}  // namespace qx
