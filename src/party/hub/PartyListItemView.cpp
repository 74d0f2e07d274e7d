/*
 * Fills one row of the party list from the party bound to it. setParty asks whether notifications
 * are possible, and the answer, at once or later, runs draw, which picks a frame of the clip for
 * the party's requirement and lays out the parts that frame holds. onUpdateTime refreshes only the
 * time line and the label beside it. Taps leave as NOTIF_CLICKED for the bell or CLICK for the
 * rest of the row. One lifetime covers pending answers; another covers the row's listeners, which
 * each draw renews.
 */
#include "party/hub/PartyListItemView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyViewColorUtils.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

// The room between a party's name and the drawing beside it (the bell, the player's rank).
constexpr double NAME_GAP = 10;

void partyListItemViewSetKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
            bool resize = false) {
    // A null field is ignored, so callers can pass a lookup straight in. Without a translation
    // manager the key itself is shown and the values are dropped.
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize);
    else
        FontManager::setFormatedText(field, key);
}

void show(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

std::unique_ptr<IPartyBadgeView> partyListItemViewMakeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    // Null without a factory or a holder, so callers test the view before using it.
    return factory && holder ? factory->create(holder) : nullptr;
}

// Uses the width of the text, not of the field: text 60 wide in a field at x 4 ends at 64. A
// missing field counts as 0.
double rightEdge(const std::shared_ptr<TextField>& field) { return field ? field->x() + field->textWidth() : 0; }

// Where a one-line field's line ends below, in its parent's plane.
double lineBottom(const std::shared_ptr<TextField>& field) {
    // The field must not be null. Without line metrics the whole text height stands in for ascent
    // plus descent.
    const auto line = field->getLineMetrics(0);
    return field->y() + (TextEngine::GUTTER + (line ? line->ascent + line->descent : field->textHeight())) * field->scaleY();
}

}  // namespace

PartyListItemView::PartyListItemView(MovieClipPtr clip) : _clip(std::move(clip)) {
    if (!_clip) return;
    if (auto background = child("background")) {
        // Kept from the untouched art, because updateBG later empties the background and redraws
        // it to this size.
        _backgroundWidth = background->width();
        _backgroundHeight = background->height();
    }
    // draw may move the rank below the name, so its place in the art is kept for the next draw to
    // start from.
    if (auto rank = child("rankInfo")) _rankPlace = {rank->x(), rank->y()};
    partyListItemViewSetKey(child<TextField>("calculatingResultText"), "PARTY_CALCULATING_RESULTS");
    moveBadgeView(child<DisplayObjectContainer>("badge"));

    const auto bell = child<InteractiveObject>("notificationToggle");
    if (!bell) return;
    if (DeviceUtil::isWeb()) {
        bell->setVisible(false);
        bell->setMouseEnabled(false);
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(bell)) container->setMouseChildren(false);
        // Runs once per row, so the shift does not add up: with a bell 40 wide, a duration at x
        // 500 goes to 460.
        if (auto duration = child("shortTimeText")) duration->setX(duration->x() - bell->width());
        return;
    }
    ButtonHelper::setupAlphaButton(bell);
    _bellTap = bell->addEventListener(MouseEvent::CLICK, [this](Event& event) { onBellTap(event); });
    // The row shows no pressed state for a press on the bell.
    _bellPress = bell->addEventListener(MouseEvent::MOUSE_DOWN, [](Event& event) { event.stopPropagation(); });
}

PartyListItemView::~PartyListItemView() {
    // The clip is shared and may outlive this object. Ending both lifetimes keeps a late answer or
    // a row listener from calling into it.
    _answers.end();
    _rowTaps.end();
}

double PartyListItemView::effectiveHeight() const {
    if (!_clip) return 0;
    // Only a party with limited rounds uses the clip's full height, strip included. Otherwise the
    // row ends at the background's lower edge: at y 2 and 90 high, that is 92.
    if (party() && party()->hasLimitedRounds()) return _clip->height();
    const auto background = child("background");
    return background ? background->y() + background->height() : _clip->height();
}

void PartyListItemView::setParty(const std::shared_ptr<Party>& party) {
    PartyTimeWatcher::setParty(party);
    if (!party) return;
    const auto registry = NativeServiceRegistry::instance();
    IPushNotificationManager* push = registry ? registry->pushNotificationManager().get() : nullptr;
    // Without a push manager a ready answer of false takes the same path, so the row is still
    // drawn, with its bell off.
    const FuturePtr answer = push ? push->canGetPartyNotifications() : Future::completed(Value(false));
    // Answers come in the order asked, so the last one draws the last binding.
    answer->onResult([this, guard = _answers.guard()](const Either& result) {
        // The row may have been destroyed or unbound while the answer was pending. A failed answer
        // counts as false.
        if (guard.expired() || !this->party()) return;
        draw(result.isRight() && result.getRight().toBool());
    });
}

void PartyListItemView::draw(bool canNotify) {
    const std::shared_ptr<Party> bound = party();
    // A row can be drawn many times for different parties, so whatever one draw changes, the next
    // must set again: positions, visibility, alpha, blend mode and listeners.
    if (!bound || !_clip) return;
    const auto& user = SessionProxy::instance().currentUser();

    // 1. Bell, new marker, duration and name.
    setNotify(canNotify && user && user->shouldNotifyPartyType(bound->badgeId()));
    PartyManager* manager = PartyManager::installed();
    // A rank of -1 means the player has not entered. Without a manager the party counts as unseen,
    // so the marker shows.
    show(child("newParty"), bound->myRank() == -1 && !(manager && manager->hasSeenParty(*bound)));
    if (auto duration = child<TextField>("shortTimeText")) {
        duration->setVisible(true);
        duration->setText(PartyViewTextUtils::getPartyDurationString(bound->endTime() - bound->startTime()));
        UIUtils::reduceFontSizeIfWidthTooBig(duration);
    }
    if (auto name = child<TextField>("nameText")) {
        // The name takes the row's room: up to a gap before the bell, or before the player's rank
        // where that shows beside it; without either, a gap before the row's right edge. A name
        // that the room beside the rank holds only smaller keeps the room up to the bell, and the
        // rank goes down under the bell, its end at the bell's (the row's edge on the web), a gap
        // under the name, right of the duration and the time left.
        double right = _backgroundWidth;
        std::optional<Rectangle> bellBounds;
        if (const auto bell = child("notificationToggle"); bell && bell->visible()) {
            bellBounds = bell->getBounds(_clip);
            right = std::min(right, bellBounds->left());
        }
        // With the name at x 100 and the bell's left edge at 540, the name gets 540 - 10 - 100 =
        // 430. The floor of 0 covers a name that starts beyond the room's end.
        name->setWidth(std::max(0.0, right - NAME_GAP - name->x()));
        name->setText(bound->name());
        if (const auto rank = child("rankInfo")) {
            // Back to the art's place before measuring; otherwise a rank moved by an earlier draw
            // would give the wrong room.
            rank->setX(_rankPlace.x);
            rank->setY(_rankPlace.y);
            if (bound->myRank() != -1 && !bound->isEnded()) {
                // With the rank's left edge at 440 and the name at x 100, the room is 330. The
                // text has to fit there at full size, with a gutter on both sides, for the rank to
                // stay beside it.
                const double besideRank = rank->getBounds(_clip).left() - NAME_GAP - name->x();
                const auto duration = child<TextField>("shortTimeText");
                if (name->textWidth() + 2 * TextEngine::GUTTER <= besideRank || !duration) {
                    name->setWidth(std::max(0.0, besideRank));
                } else {
                    const double end = bellBounds ? bellBounds->right() : _backgroundWidth - NAME_GAP;
                    // Moves by the distance between the right edges, since the rank's x need not
                    // be its left edge. With x 450, right edge 530 and a wanted end of 590, x
                    // becomes 510.
                    rank->setX(rank->x() + end - rank->getBounds(_clip).right());
                    const double under = std::max(lineBottom(name) + NAME_GAP, bellBounds ? bellBounds->bottom() + NAME_GAP / 2 : 0);
                    // Centred on the duration's height unless that is too high. A duration at y
                    // 60, 20 high, and a rank 30 high give 55; if the name and bell need 62, the
                    // rank goes to 62.
                    rank->setY(std::max(duration->y() + (duration->height() - rank->height()) / 2, under));
                }
            }
        }
        // Fitting waits until the name's width is final, as the rank may have narrowed it.
        UIUtils::reduceFontSizeIfWidthTooBig(name);
        UIUtils::autosize(name);  // a longer language's name, past the limited steps above
    }

    // 2. The row's press feedback and tap.
    _rowTaps.end();
    _clip->addEventListener(
        MouseEvent::MOUSE_DOWN, [this](Event&) { UIUtils::applyTint(*_clip, 0xFFFFFF, 0.2); }, _rowTaps);
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::MOUSE_OUT, MouseEvent::RELEASE_OUTSIDE})
        _clip->addEventListener(type, [this](Event&) { UIUtils::applyTint(*_clip, 0xFFFFFF, 0); }, _rowTaps);
    _clip->addEventListener(MouseEvent::CLICK, [this](Event& event) { onRowTap(event); }, _rowTaps);

    onUpdateTime();

    const bool ended = bound->isEnded();
    if (auto requirements = child<TextField>("requirements")) {
        if (ended) {
            partyListItemViewSetKey(requirements, "PARTY_IS_OVER");
            requirements->setTextColor(bound->color());
        } else {
            requirements->setText("");
        }
    }

    // 3. The layout of the requirement.
    const PartyRequirements& needs = bound->requirements();
    const std::string& badgeId = bound->badgeId();
    // A badge requirement goes before VIP status, so a party with both gets the badge layout. In
    // each branch the frame is changed first, because the parts looked up next belong to that
    // frame.
    if (needs.numBadges() > 0) {
        _clip->gotoAndStop("proParty");
        moveBadgeView(child<DisplayObjectContainer>("onlyBadge.defaultBadge"));
        moveRequiredBadgeView(child<DisplayObjectContainer>("badgeRequired.badgeIcon"));
        // This view shows the badge a player needs, while the tints below follow the party's own
        // badge.
        if (_requiredBadgeView) _requiredBadgeView->setBadge(std::make_shared<PartyBadge>(needs.badgeId(), 0, 0, 0));
        for (const char* part : {"onlyBadge.bg", "onlyBadge.strap", "onlyBadge.strap1"})
            if (auto object = child(part)) UIUtils::applyTint(*object, BadgeConfig::getStrokeColor(badgeId), 1);
        for (const char* part : {"onlyBadge.overStrap", "onlyBadge.overStrap1"})
            if (auto object = child(part)) UIUtils::applyTint(*object, BadgeConfig::getShadowColor(badgeId), 1);
        if (auto text = child<TextField>("badgeRequired.badgeText")) {
            partyListItemViewSetKey(text, "PARTY_NEEDS_BADGE_TITLE");
            text->setAutoSize(TextAutoSize::Left);
        }
    } else if (needs.vipStatus()) {
        _clip->gotoAndStop("vipParty");
        moveBadgeView(child<DisplayObjectContainer>("vipBadge.badge.badge"));
        if (auto bg = child("vipBadge.badge.bg")) UIUtils::applyTint(*bg, PartyViewColorUtils::VIP_PROFILE_BORDER, 1);
        if (auto text = child<TextField>("vipOnly.onlyText")) {
            partyListItemViewSetKey(text, "ONLY_EXCL");
            text->setAutoSize(TextAutoSize::Left);
        }
    } else {
        _clip->gotoAndStop("normalParty");
        moveBadgeView(child<DisplayObjectContainer>("badge"));
    }

    // 4. Rounds strip and rank.
    const bool limited = bound->hasLimitedRounds();
    for (const char* part : {"strip", "roundsText", "progressStrip"}) show(child(part), limited);
    // Has to follow the loop, which has just shown progressStrip; this hides it again when no
    // round has been played.
    if (limited) updateRoundsStrip();
    if (auto rank = child("rankInfo")) {
        const bool entered = bound->myRank() != -1 && !ended;
        rank->setVisible(entered);
        if (auto text = child<TextField>("rankInfo.rankText"); text && entered) {
            text->setText(PartyViewTextUtils::getTranslatedOrdinal(bound->myRank()));
            UIUtils::reduceFontSizeIfWidthTooBig(text, 15);
        }
    }
    // Set only now because the frame change may have replaced the badge view with a new, empty
    // one.
    if (_badgeView) _badgeView->setBadge(std::make_shared<PartyBadge>(badgeId, 0, 0, 0));

    // 5. Background and the ended look.
    if (auto background = child<Sprite>("background")) background->graphics().clear();
    if (ended) {
        _clip->setAlpha(ENDED_ALPHA);
        // The layer mode composes the row as a whole before fading it, so overlapping parts do not
        // show through one another.
        _clip->setBlendMode(BlendMode::Layer);
        show(child("shortTimeText"), false);
    } else {
        _clip->setAlpha(1);
        _clip->setBlendMode(BlendMode::Normal);
    }
    updateBG();
    // Needed again after the frame change, which decides whether a badgeRequired or vipOnly label
    // shares the line with the timer.
    onUpdateTime();
}

void PartyListItemView::updateBG() {
    const auto background = child<Sprite>("background");
    if (!background || !party()) return;
    // Children lie over a sprite's own graphics and would cover the colour drawn here.
    background->removeChildren();
    Graphics& g = background->graphics();
    g.beginFill(party()->color());
    // Divided by the scale so that the result has the recorded size: for 600 at scale 2, the
    // rectangle is 300 wide. The tiny minimum avoids dividing by zero.
    g.drawRect(0, 0, _backgroundWidth / std::max(1e-9, std::abs(background->scaleX())),
               _backgroundHeight / std::max(1e-9, std::abs(background->scaleY())));
    g.endFill();
}

void PartyListItemView::updateRoundsStrip() {
    const std::shared_ptr<Party> bound = party();
    if (!bound || !bound->hasLimitedRounds()) return;
    const auto strip = child("strip");
    const auto progress = child("progressStrip");
    if (strip) UIUtils::applyTint(*strip, BadgeConfig::getProgressBGColor(bound->badgeId()), 1);
    if (progress) {
        UIUtils::applyTint(*progress, BadgeConfig::getProgressFGColor(bound->badgeId()), 1);
        // Measured from the strip, not from the bar's own width, so repeated updates do not
        // compound. With a strip 300 wide, 2 of 5 rounds give 120.
        const double width = strip ? strip->width() * bound->roundsPlayed() / bound->maxRounds() : 0;
        progress->setVisible(width > 0);
        if (width > 0) progress->setWidth(width);
    }
    const auto text = child<TextField>("roundsText");
    // Of 5 rounds, none played shows just the total, 2 played shows 2 and 5, and a player with no
    // rounds left gets the finished wording.
    if (bound->roundsPlayed() <= 0)
        partyListItemViewSetKey(text, "ROUNDS_SHORT", Value::object({{"numRounds", bound->maxRounds()}}));
    else
        partyListItemViewSetKey(text, bound->maxRoundsPlayed() ? "ROUNDS_PROGRESS_FINISHED" : "ROUNDS_PROGRESS_SHORT",
               Value::object({{"roundsPlayed", bound->roundsPlayed()}, {"totalRounds", bound->maxRounds()}}));
}

void PartyListItemView::setNotify(bool on) {
    if (auto bell = child<MovieClip>("notificationToggle")) bell->gotoAndStop(on ? 1 : 2);
}

void PartyListItemView::onUpdateTime() {
    const std::shared_ptr<Party> bound = party();
    if (!bound || !_clip) return;
    const auto calculating = child("calculatingResultText");
    const auto timer = child("shortTimer");
    if (bound->isEnded()) {
        // Once the party has ended, the waiting text takes the place of both the timer and the
        // requirement label.
        show(calculating, true);
        show(timer, false);
        show(child("badgeRequired"), false);
        show(child("vipOnly"), false);
        return;
    }
    show(calculating, false);
    show(timer, true);
    const auto time = child<TextField>("shortTimer.timeText");
    if (time) {
        time->setAutoSize(TextAutoSize::Left);
        time->setText(PartyViewTextUtils::getTimeDescription(*bound));
    }
    if (!timer) return;
    const double t = rightEdge(time);
    DisplayObjectPtr label = child("badgeRequired");
    std::shared_ptr<TextField> labelText = child<TextField>("badgeRequired.badgeText");
    // The label depends on the current frame; a normal party has neither, and its timer is centred
    // alone.
    if (!label) {
        label = child("vipOnly");
        labelText = child<TextField>("vipOnly.onlyText");
    }
    if (label) {
        label->setVisible(true);
        // Centres timer and label as one group with 20 between them. For a row 600 wide, a time 90
        // wide and a label 150 wide, x0 is (600 - 150 - 90 - 20) / 2 = 170. The label starts at
        // 280 and ends at 430, leaving 170 on both sides.
        const double x0 = std::trunc((_backgroundWidth - rightEdge(labelText) - t - 20) / 2);
        timer->setX(x0);
        label->setX(x0 + t + 20);
    } else {
        // Dividing by the scale gives the width in the clip's own coordinates, where the timer is
        // placed: 300 at scale 0.5 is 600, so a time 90 wide goes to x 255.
        timer->setX((_clip->width() / std::max(1e-9, std::abs(_clip->scaleX())) - t) / 2);
    }
}

void PartyListItemView::destroy() {
    // Pending answers end before the base class is torn down, so none of them can draw the row
    // afterwards.
    _answers.end();
    _rowTaps.end();
    _bellTap.disconnect();
    _bellPress.disconnect();
    PartyTimeWatcher::destroy();
}

void PartyListItemView::onBellTap(Event& event) {
    // Keeps the click from bubbling on to the row, where it would be handled a second time.
    event.stopPropagation();
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    dispatchEvent(NOTIF_CLICKED);
}

void PartyListItemView::onRowTap(Event& event) {
    const auto bell = child("notificationToggle");
    // Walks up from the part that was hit, so a click on something inside the bell also counts as
    // the bell's and does not open the party.
    for (auto* target = dynamic_cast<DisplayObject*>(event.target()); target && bell; target = target->parent())
        if (target == bell.get()) return onBellTap(event);
    dispatchEvent(CLICK);
}

void PartyListItemView::moveBadgeView(const std::shared_ptr<DisplayObjectContainer>& target) {
    // The same holder keeps its view. If the view is null, creation is tried again even for the
    // same holder.
    if (_badgeView && target == _badgeHolder) return;
    // Empties the old view first, so the holder left behind does not go on showing a badge.
    if (_badgeView) _badgeView->setBadge(nullptr);
    _badgeHolder = target;
    _badgeView = partyListItemViewMakeBadgeView(target);
}

void PartyListItemView::moveRequiredBadgeView(const std::shared_ptr<DisplayObjectContainer>& target) {
    // Tracked apart from the party's own badge because the proParty frame shows both at once.
    if (_requiredBadgeView && target == _requiredBadgeHolder) return;
    if (_requiredBadgeView) _requiredBadgeView->setBadge(nullptr);
    _requiredBadgeHolder = target;
    _requiredBadgeView = partyListItemViewMakeBadgeView(target);
}

}  // namespace qx
