/*
 * Drives one card of the daily-bonus calendar: it picks the view for an item, sets the card's
 * faces, icon and texts, and animates it. The factory wires clicks and calls updateItem, which
 * chooses the face from whether the item has been given. The animations share one timeline, and
 * showDetails, returnToLast and showRevive finish the old run before queuing their own. Each
 * animation hands back a future that completes when it ends. The position and scale stored at
 * construction are what returnToLast brings the card back to.
 */
#include "dailyBonus/views/DailyBonusItemView.h"

#include <cmath>
#include <utility>

#include "core/log/Logger.h"
#include "core/value/Value.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "dailyBonus/views/LastDayBonusItemViewV2.h"
#include "dailyBonus/views/NormalDayBonusItemView.h"
#include "dailyBonus/views/SeventhDayBonusItemViewV2.h"
#include "dailyBonus/views/ThirdDayBonusItemView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

struct IconFrame {
    const char* type;
    const char* label;
    const char* medium;
};

// A null medium label means the type has just one icon size. A type missing from this table leaves
// the icon clip on its current frame.
constexpr IconFrame ICON_FRAMES[] = {
    {DailyBonusItem::TYPE_COINS, "coins", "mediumcoins"},
    {DailyBonusItem::TYPE_KNOWN_PLAYLIST, "small", nullptr},
    {DailyBonusItem::TYPE_POWERUPS, "powerups", "mediumpowerups"},
    {DailyBonusItem::TYPE_TICKETS, "tickets", "mediumtickets"},
    {DailyBonusItem::TYPE_VIP, "vip", nullptr},
    {DailyBonusItem::TYPE_VIP_MINUTES, "vip", nullptr},
    {DailyBonusItem::TYPE_STREAK, "normal", nullptr},
    {DailyBonusItem::TYPE_GOLD_RUSH, "goldrush", nullptr},
    {DailyBonusItem::TYPE_THANK_YOU_BADGE, "thankyoubadge", nullptr},
    {DailyBonusItem::TYPE_MASTERY_BADGE, "masteryBadge", nullptr},
    {DailyBonusItem::TYPE_PARTY_TIME, "partytime", nullptr},
};

}  // namespace

// --- Factory

IDailyBonusItemViewPtr DailyBonusItemView::getBonusItemView(const DailyBonusItemPtr& item, const MovieClipPtr& clip) {
    // Callers must cope with a null view when either the item or its clip is missing.
    if (!item || !clip) return nullptr;
    std::shared_ptr<DailyBonusItemView> view;
    const int day = item->dayIndex();
    // Tested before the day, so an item with a redo reward gets this view even on a seventh day.
    if (item->redoReward()) {
        // Day indexes count from 0, so the seventh days are 6, 13, 20 and 27: 20 % 7 is 6 and
        // gives the seventh-day view, while 27 gives the last-day one.
        view = std::make_shared<ThirdDayBonusItemView>(item, clip);
    } else if (day % 7 == 6) {
        if (day == 27)
            view = std::make_shared<LastDayBonusItemViewV2>(item, clip);
        else
            view = std::make_shared<SeventhDayBonusItemViewV2>(item, clip);
    } else if (item->reward()->type() == DailyBonusItem::TYPE_KNOWN_PLAYLIST) {
        // The playlist card takes the editor clip's place, name and stacking index.
        MovieClipPtr card = ClipLibrary::instance().create(PLAYLIST_CARD);
        card->setName(clip->name());
        card->setX(clip->x());
        card->setY(clip->y());
        card->setScaleX(clip->scaleX());
        card->setScaleY(clip->scaleY());
        if (DisplayObjectContainer* parent = clip->parent()) {
            // The index is read before the old clip is removed, since afterwards it could no
            // longer be looked up; the new card then lands between the same neighbours.
            const int index = parent->getChildIndex(clip);
            parent->removeChild(clip);
            parent->addChildAt(card, index);
        }
        view = std::make_shared<NormalDayBonusItemView>(item, card);
    } else {
        view = std::make_shared<NormalDayBonusItemView>(item, clip);
    }
    // Both calls wait until make_shared has returned: listenToClicks uses weak_from_this, which is
    // still empty while the constructor runs.
    view->listenToClicks();
    view->updateItem();
    return view;
}

void DailyBonusItemView::updateIconFromReward(const DailyBonusItemReward& reward, const MovieClipPtr& clip,
                                              bool shouldDisplayMediumIcon) {
    if (!clip) return;
    const std::string type = reward.type();
    for (const IconFrame& frame : ICON_FRAMES) {
        if (type != frame.type) continue;
        // The medium frame is tried first; if the clip lacks that label, gotoLabel returns false
        // and the normal label is used instead.
        if (!(shouldDisplayMediumIcon && frame.medium && gotoLabel(clip, frame.medium))) gotoLabel(clip, frame.label);
        break;
    }
    if (clip->linkageName() == CARD_BACK_V2) {
        // This card back carries its own marks, one for a single reward and a left and right pair
        // for a doubled one, so just one set may show.
        const bool doubled = reward.isDouble();
        setVisible(child(clip, "checkmark"), !doubled);
        setVisible(child(clip, "checkmark2Left"), doubled);
        setVisible(child(clip, "checkmark2Right"), doubled);
    }
    if (type != DailyBonusItem::TYPE_KNOWN_PLAYLIST) setVisible(child(clip, "playlist"), false);
}

// --- Life

DailyBonusItemView::DailyBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip, MovieClipPtr rewardClip,
                                       MovieClipPtr iconClip, MovieClipPtr faceDownClip)
    : _item(std::move(item)),
      _clip(std::move(clip)),
      _rewardClip(std::move(rewardClip)),
      _iconClip(std::move(iconClip)),
      _faceDownClip(std::move(faceDownClip)),
      _timeline(Timeline::create({.owner = _life.guard()})),
      flippedFuture(TriggerFuture::completed()) {
    // The resting place is read once, here, so the clip must already stand where it belongs. Only
    // the horizontal scale is kept, and cardBack applies it to both axes.
    if (_clip) {
        _startX = _clip->x();
        _startY = _clip->y();
        _startScale = _clip->scaleX();
    }
}

DailyBonusItemView::~DailyBonusItemView() {
    // The timeline can hold runFlip's update callback, which captures a bare this, so it must not
    // go on running after the view is gone.
    _click.disconnect();
    _timeline.kill();
}

void DailyBonusItemView::listenToClicks() {
    if (!_clip) return;
    // The listener holds the view weakly, so the clip does not keep it alive, and a click that
    // comes after the view has gone does nothing. Otherwise the click is sent on as the view's own
    // event.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    _click = _clip->addEventListener(
        "click",
        [weakSelf] {
            if (auto self = std::dynamic_pointer_cast<EventDispatcher>(weakSelf.lock()))
                self->dispatchEvent(std::make_shared<Event>("click"));
        },
        _life);
}

void DailyBonusItemView::destroy() {
    _timeline.clear();
    _click.disconnect();
}

void DailyBonusItemView::setItem(const DailyBonusItemPtr& item) {
    _item = item;
    updateItem();
}

// --- States

void DailyBonusItemView::updateItem() {
    // Without an item the card keeps the look it had.
    if (!_item) return;
    if (_item->hasBeenGiven())
        showFaceUpState();
    else
        showFaceDownState();
    updateIcon();
}

// Not the same test as in updateItem: today's item, while not yet given, is drawn face down there
// but counts as face up here, so its details show the reward rather than the waiting text.
bool DailyBonusItemView::isFaceDown() const { return _item && !_item->hasBeenGiven() && !_item->isTodaysItem(); }

bool DailyBonusItemView::isDouble() const { return _item && _item->reward()->isDouble(); }

void DailyBonusItemView::showFaceUpState() {
    updateIcon();
    setVisible(_faceDownClip, false);
    setVisible(_rewardClip, true);
    const bool given = _item->hasBeenGiven();
    // Marks and text take turns: a given item has marks at alpha 1 and text at 0, an open one the
    // reverse. The marks stay visible even at alpha 0, so that later tweens can fade them in.
    const double markAlpha = given ? 1 : 0;
    if (isDouble()) {
        setVisible(child(_rewardClip, "checkmark"), false);
        for (const char* name : {"checkmark2Left", "checkmark2Right"}) {
            setVisible(child(_rewardClip, name), true);
            setAlpha(child(_rewardClip, name), markAlpha);
        }
    } else {
        setVisible(child(_rewardClip, "checkmark2Left"), false);
        setVisible(child(_rewardClip, "checkmark2Right"), false);
        setVisible(child(_rewardClip, "checkmark"), true);
        setAlpha(child(_rewardClip, "checkmark"), markAlpha);
    }
    const double textAlpha = given ? 0 : 1;
    // A card with the small text field uses it in place of the large one, which is made
    // transparent so the two do not overlap.
    if (auto small = child(_rewardClip, "textfieldSM")) {
        small->setVisible(true);
        small->setAlpha(textAlpha);
        setAlpha(child(_rewardClip, "textfield"), 0);
    } else if (auto title = child(_rewardClip, "textfield")) {
        title->setVisible(true);
        title->setAlpha(textAlpha);
    }
}

void DailyBonusItemView::showFaceDownState() {
    // With no face-down clip the reward side is left as it is, since hiding it would leave nothing
    // in its place.
    if (!_faceDownClip) return;
    _faceDownClip->setVisible(true);
    setVisible(_rewardClip, false);
    setVisible(child(_faceDownClip, "checkmark"), false);
}

void DailyBonusItemView::updateIcon() {
    // Needs an item, which updateItem checks before coming here. Days 21 and 25 ask for the medium
    // icon and fall back to the normal one when the type or the clip has none.
    const int day = _item->dayIndex();
    updateIconFromReward(*_item->reward(), _iconClip, day == 21 || day == 25);
}

std::string DailyBonusItemView::getTitleText() { return DailyBonusTextUtils::getTitleTextForItem(*_item); }

void DailyBonusItemView::updateTextTitle() {
    auto field = childText(_rewardClip, "textfield");
    if (!field) return;
    FontManager::setFormatedText(field, getTitleText());
    TranslationManager::adjustLocalizedTextfield(field, true);
}

DisplayObjectPtr DailyBonusItemView::getIcon() const { return child(_iconClip, "icon"); }

void DailyBonusItemView::setNotYetText(const std::shared_ptr<TextField>& field) {
    // The session is tested for existence before it is used; with no session, user or calendar the
    // field keeps its old text.
    auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    const auto& calendar = user ? user->getDailyBonus() : nullptr;
    if (!calendar) {
        Logger::debug("User has no daily spin, oops");
        return;
    }
    if (!field) return;
    const int n = calendar->getDaysBeforeItem(*_item) + 1;
    if (n > 0)
        TranslationManager::instance().setText(field, "DAILYBONUS_REWARD_DAYS", Value::object({{"numDays", n}}));
    else
        TranslationManager::instance().setText(field, "DAILYBONUS_REWARD_TOMORROW");
}

void DailyBonusItemView::setFacedownDetailsTitle() {
    if (auto title = childText(_faceDownClip, "title")) TranslationManager::instance().setText(title, "LUCKY_CARD");
}

// --- Animations

void DailyBonusItemView::clearTimeline() {
    // Jumping to the end before clearing puts the card where the old animation was taking it, so
    // the next one does not start from a half-way pose.
    _timeline.jumpToEnd();
    _timeline.clear();
}

void DailyBonusItemView::bringToFront() {
    // The highest child index is drawn on top; with 28 children that is 27. A card without a
    // parent is left alone.
    if (DisplayObjectContainer* parent = _clip ? _clip->parent() : nullptr)
        parent->setChildIndex(_clip, parent->numChildren() - 1);
}

FuturePtr DailyBonusItemView::showDetails(bool now) { return runDetails(now, true); }

FuturePtr DailyBonusItemView::runDetails(bool now, bool faceDownToDetails) {
    clearTimeline();
    auto future = std::make_shared<TriggerFuture>();
    bringToFront();
    // The frame is changed before the tweens are collected, because they look up children by name
    // and a frame change can swap those children.
    if (faceDownToDetails && _faceDownClip) gotoLabel(_faceDownClip, "details");
    std::vector<TimelineItem> group;
    addDetailsTweens(group);
    if (group.empty()) {
        // Nothing moves: done at once.
        future->complete();
        return future;
    }
    _timeline.appendGroup(group);
    // Queued behind the group, so the future completes only after the tweens have run.
    _timeline.appendCall([future] { future->complete(); });
    // The immediate form builds the same timeline and skips through it, so both forms end in the
    // same pose.
    if (now) _timeline.jumpToEnd();
    return future;
}

void DailyBonusItemView::addDetailsTweens(std::vector<TimelineItem>& group) {
    group.push_back(cardToCentre());
    // A waiting card shrinks and lifts its icon to make room for two texts that fade in from alpha
    // 0. The frame, scale and height set here are undone by addReturnTweens, so change the two
    // together.
    if (isFaceDown()) {
        if (!_faceDownClip) return;
        gotoLabel(_faceDownClip, "details");
        auto title = childText(_faceDownClip, "title");
        auto text = childText(_faceDownClip, "text");
        setAlpha(title, 0);
        setAlpha(text, 0);
        setFacedownDetailsTitle();
        setNotYetText(text);
        add(group, move(child(_faceDownClip, "icon"), {{"scaleX", 0.9}, {"scaleY", 0.9}, {"y", -123}}));
        add(group, fade(title, 1, TEXT_DELAY));
        add(group, fade(text, 1, TEXT_DELAY));
        return;
    }
    updateTextTitle();
    auto field = child(_rewardClip, "textfield");
    setVisible(field, true);
    // Starting from 0 lets the title fade in after TEXT_DELAY while the marks, which begin at
    // once, fade out.
    setAlpha(field, 0);
    if (isDouble()) {
        add(group, fade(child(_rewardClip, "checkmark2Left"), 0));
        add(group, fade(child(_rewardClip, "checkmark2Right"), 0));
    } else {
        add(group, fade(child(_rewardClip, "checkmark"), 0));
    }
    add(group, fade(field, 1, TEXT_DELAY));
}

FuturePtr DailyBonusItemView::returnToLast() {
    clearTimeline();
    auto future = std::make_shared<TriggerFuture>();
    std::vector<TimelineItem> group;
    addReturnTweens(group);
    if (!group.empty()) _timeline.appendGroup(group);
    // The callback holds the card weakly, so the timeline does not keep it alive; if the card is
    // gone the future still completes.
    std::weak_ptr<DisplayObject> card = _clip;
    // The card drops to index 0, behind its siblings, only after the move, so it stays on top
    // while it shrinks back.
    _timeline.appendCall([card, future] {
        if (auto c = card.lock())
            if (DisplayObjectContainer* parent = c->parent()) parent->setChildIndex(c, 0);
        future->complete();
    });
    return future;
}

void DailyBonusItemView::addReturnTweens(std::vector<TimelineItem>& group) {
    group.push_back(cardBack());
    if (isFaceDown() && _faceDownClip) {
        // Frames count from 1, so this leaves the details frame before the icon is looked up and
        // grown back from 0.9 to 1.7.
        _faceDownClip->gotoAndStop(1);
        add(group, move(child(_faceDownClip, "icon"), {{"scaleX", 1.7}, {"scaleY", 1.7}, {"y", -10}}));
        return;
    }
    if (isFaceDown()) return;
    // Mirrors the way in: the text goes first and the marks follow after TEXT_DELAY.
    add(group, fade(child(_rewardClip, "textfield"), 0));
    if (isDouble()) {
        add(group, fade(child(_rewardClip, "checkmark2Left"), 1, TEXT_DELAY));
        add(group, fade(child(_rewardClip, "checkmark2Right"), 1, TEXT_DELAY));
    } else {
        add(group, fade(child(_rewardClip, "checkmark"), 1, TEXT_DELAY));
    }
}

// Turns the card to its other side: a rotation of 0 gives -180, and one of 180 gives 0.
double DailyBonusItemView::flipTarget() const { return _clip->rotationY() > 89 ? 0 : -180; }

void DailyBonusItemView::checkFace() {
    // Runs on each step of the turn and stops once the face has changed, so the win sound is not
    // repeated on the later steps. It relies on child 0 being the face-up side and child 1 the
    // face-down one.
    if (_isFlipped || !_clip) return;
    auto faceUp = _clip->getChildAt(0);
    auto faceDown = _clip->numChildren() > 1 ? _clip->getChildAt(1) : nullptr;
    // A half turn reads back as 180 rather than -180.
    if (_clip->rotationY() < -89 || _clip->rotationY() >= 180) {
        _isFlipped = true;
        UIUtils::playSound(SoundBundler::DailyBonusWinItem);
        setVisible(faceDown, false);
        setVisible(faceUp, true);
    } else {
        setVisible(faceUp, false);
        setVisible(faceDown, true);
    }
}

FuturePtr DailyBonusItemView::doFlipAnimation() { return runFlip(); }

FuturePtr DailyBonusItemView::runFlip() {
    UIUtils::playSound(SoundBundler::BonusCardComesUp);
    // Perspective is centred on the middle of the stage, converted to the parent's coordinates; a
    // 1000 by 600 stage starts from (500, 300). A card that is not on the stage skips this.
    if (Stage* stage = _clip->stage(); stage && _clip->parent()) {
        const Point centre =
            _clip->parent()->globalToLocal({stage->stageWidth() / 2.0, stage->stageHeight() / 2.0});
        _clip->setProjectionCenter(centre);
    }
    updateTextTitle();
    updateIcon();
    // The marks are cleared for single and double rewards alike; setAlpha ignores a name this card
    // lacks.
    for (const char* name : {"checkmark2Left", "checkmark2Right", "checkmark"}) setAlpha(child(_rewardClip, name), 0);
    // This move to the centre is not part of the timeline, so it runs beside the turn and is tied
    // to the view's lifetime by its own guard.
    Tween::to(_clip, 0.8, {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}},
              {.ease = STRONG_OUT, .owner = _life.guard()});
    _clip->setZ(0);
    if (_clip->numChildren() > 0) {
        auto faceUp = _clip->getChildAt(0);
        faceUp->setVisible(false);
        // The front is turned half round in advance: added to the card's -180 it comes to 0, so it
        // is not mirrored once the card has flipped.
        faceUp->setRotationY(180);
    }
    bringToFront();
    flippedFuture = std::make_shared<TriggerFuture>();
    // The callback captures this copy, so it completes the future of its own run even if the
    // member has since been replaced.
    auto future = flippedFuture;
    const double target = flipTarget();
    // The depth goes out to 60, then to -20 from 0.5 s, then back to 0 from 0.8 s. That last tween
    // ends at 0.8 + 0.5 = 1.3 s, after the rotation's 1.25 s, which is why it is the one to
    // complete the future.
    Timeline turn = Timeline::create();
    turn.insert(Tween::to(_clip, 0.5, {{"z", 60}}, {.ease = STRONG_OUT}), 0);
    turn.insert(Tween::to(_clip, 1.25, {{"rotationY", target}}, {.ease = STRONG_IN_OUT, .onUpdate = [this] {
                              checkFace();
                          }}),
                0);
    turn.insert(Tween::to(_clip, 0.5, {{"z", -20}}, {.ease = BACK_IN}), 0.5);
    turn.insert(Tween::to(_clip, 0.5, {{"z", 0}}, {.ease = CARD_FLIP, .onComplete = [future] { future->complete(); }}),
                0.8);
    _timeline.append(turn);
    return future;
}

// Ends with the same face up as the flip, but without a turn: the rotation is set in one step and
// only the move to the centre is animated. The future completes with that move, after 0.8 s.
FuturePtr DailyBonusItemView::doZoomAnimation() {
    flippedFuture = std::make_shared<TriggerFuture>();
    auto future = flippedFuture;
    updateTextTitle();
    updateIcon();
    if (isDouble()) {
        setAlpha(child(_rewardClip, "checkmark2Left"), 0);
        setAlpha(child(_rewardClip, "checkmark2Right"), 0);
    } else {
        setAlpha(child(_rewardClip, "checkmark"), 0);
    }
    Tween::to(_clip, 0.8, {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}},
              {.ease = STRONG_OUT, .owner = _life.guard(), .onComplete = [future] { future->complete(); }});
    _clip->setZ(0);
    if (_clip->numChildren() > 0) {
        auto faceUp = _clip->getChildAt(0);
        faceUp->setVisible(false);
        faceUp->setRotationY(180);
    }
    bringToFront();
    _clip->setRotationY(flipTarget());
    // No tween reports progress here, so the faces are swapped by hand, and only after the
    // rotation is set, because checkFace reads it.
    checkFace();
    return future;
}

FuturePtr DailyBonusItemView::showRevive() {
    clearTimeline();
    auto future = std::make_shared<TriggerFuture>();
    bringToFront();
    // Faces, marks and title are settled before the card is made visible, so it appears with its
    // reward side ready.
    prepareRevive();
    _clip->setVisible(true);
    _clip->setAlpha(1);
    // The card pops up in place: it starts at the centre, small and tilted by 10 degrees, and the
    // bounce brings it to full size and upright.
    _clip->setScaleX(0.3);
    _clip->setScaleY(0.3);
    _clip->setX(0);
    _clip->setY(0);
    _clip->setRotation(10);
    _timeline.append(Tween::to(_clip, MOVE_SECONDS, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}},
                               {.ease = CUSTOM_BOUNCE}));
    _timeline.appendCall([future] { future->complete(); });
    return future;
}

void DailyBonusItemView::prepareRevive() {
    setVisible(_faceDownClip, false);
    if (isDouble()) {
        setAlpha(child(_rewardClip, "checkmark2Left"), 0);
        setAlpha(child(_rewardClip, "checkmark2Right"), 0);
    } else {
        setAlpha(child(_rewardClip, "checkmark"), 0);
    }
    updateTextTitle();
    setVisible(child(_clip, "facedown"), false);
    if (auto reward = child(_clip, "reward")) {
        reward->setVisible(true);
        reward->setAlpha(1);
    }
}

// --- Helpers

TimelineItem DailyBonusItemView::cardToCentre(double seconds) const {
    // The parent's origin serves as the centre, so the target is (0, 0) at full scale.
    return move(_clip, {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}}, 0, seconds);
}

TimelineItem DailyBonusItemView::cardBack() const {
    return move(_clip, {{"scaleX", _startScale}, {"scaleY", _startScale}, {"x", _startX}, {"y", _startY}});
}

Tween DailyBonusItemView::fade(const DisplayObjectPtr& target, double alpha, double delay, double seconds) {
    return move(target, {{"alpha", alpha}}, delay, seconds);
}

Tween DailyBonusItemView::move(const DisplayObjectPtr& target, const TweenProperties& properties, double delay,
                               double seconds) {
    // A missing target gives an empty tween, which add is there to drop; that lets the animation
    // code name parts that some cards do not have.
    if (!target) return {};
    return Tween::to(target, seconds, properties, {.delay = delay, .ease = STRONG_OUT});
}

void DailyBonusItemView::add(std::vector<TimelineItem>& group, const Tween& tween) {
    if (tween.isActive()) group.emplace_back(tween);
}

DisplayObjectPtr DailyBonusItemView::child(const DisplayObjectPtr& parent, const std::string& name) {
    // A null parent, or one that cannot hold children, gives null, so lookups can be nested
    // without checks between them.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(parent);
    return container ? container->getChildByName(name) : nullptr;
}

MovieClipPtr DailyBonusItemView::childClip(const DisplayObjectPtr& parent, const std::string& name) {
    return std::dynamic_pointer_cast<MovieClip>(child(parent, name));
}

std::shared_ptr<TextField> DailyBonusItemView::childText(const DisplayObjectPtr& parent, const std::string& name) {
    return std::dynamic_pointer_cast<TextField>(child(parent, name));
}

void DailyBonusItemView::setAlpha(const DisplayObjectPtr& object, double alpha) {
    if (object) object->setAlpha(alpha);
}

void DailyBonusItemView::setVisible(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

bool DailyBonusItemView::gotoLabel(const MovieClipPtr& clip, const std::string& label) {
    // An unknown label leaves the clip on its current frame, and the false result lets the caller
    // try another.
    if (!clip || !clip->frameOfLabel(label)) return false;
    clip->gotoAndStop(label);
    return true;
}

}  // namespace qx
