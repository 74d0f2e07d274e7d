// DailyBonusScreen: the surprise pick among nine cards, the redo offer and the second pick.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/DailyBonusItemView.h"
#include "platform/Random.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

void dailyBonusScreenPickShowPart(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

void dailyBonusScreenPickSetPartAlpha(const DisplayObjectPtr& object, double alpha) {
    if (object) object->setAlpha(alpha);
}

// Gives null for a null parent, a missing child or a child that is no movie clip, so lookups can
// be chained with a single test at the end.
MovieClipPtr childClip(const MovieClipPtr& parent, const char* name) {
    return parent ? std::dynamic_pointer_cast<MovieClip>(parent->getChildByName(name)) : nullptr;
}

// The grid places of card1 to card9 (card5 keeps its own), their tilts in flight and delays.
struct GridPlace {
    // The place is in the mini game's space, tilt is the rotation while the card flies, and delay
    // is the second at which it leaves the pile in dealOut.
    double x, y, tilt, delay;
};
// Row by row from the top left, so card N is entry N - 1. The middle entry only fills its slot:
// both places that read the grid leave out CENTRE.
constexpr GridPlace GRID[DailyBonusScreen::MINI_CARDS] = {
    {-204, -250, 5, 0},  {0, -250, -5, 0.1}, {204, -250, 5, 0.2}, {-204, 0, -5, 0.3}, {0, 0, 0, 0},
    {204, 0, 5, 0.4},    {-204, 250, -5, 0.5}, {0, 250, 5, 0.6},  {204, 250, -5, 0.7}};
// Zero-based index of card5, the pile from which the others are dealt and to which they gather.
constexpr int CENTRE = 4;

// The face shows once the card has turned past a quarter.
void checkMiniFace(const MovieClipPtr& card) {
    // The absolute value makes it work for turns in either direction. The swap comes just before
    // 90 degrees, when the card is nearly edge-on and the change is not noticed: at -180 the
    // reward shows, at 0 the back.
    const bool face = std::abs(card->rotationY()) > 89;
    dailyBonusScreenPickShowPart(card->getChildByName("reward"), face);
    dailyBonusScreenPickShowPart(card->getChildByName("facedown"), !face);
}

// A mini card shows neither a cover nor the marks of a given card.
void hideMarks(const MovieClipPtr& side) {
    for (const char* name : {"playlist", "checkmark", "checkmark2Left", "checkmark2Right"}) dailyBonusScreenPickShowPart(side->getChildByName(name), false);
}

// Asked before jumping to a label, since the back of a card may have no such animation. A null
// clip gives false.
bool hasLabel(const MovieClipPtr& clip, const std::string& label) {
    if (!clip) return false;
    const auto& labels = clip->currentLabels();
    return std::any_of(labels.begin(), labels.end(), [&](const FrameLabel& l) { return l.name == label; });
}

// Type, a space and the amount, used as the tracked detail of a pick.
std::string describe(const DailyBonusItemReward& reward) { return reward.type() + " " + std::to_string(reward.amount()); }

}  // namespace

void DailyBonusScreen::prepareThirdDay(bool fromRevive) {
    if (gone() || !_startingView || !_startingView->clip()) return;
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageView(TRACKING_NAME, "9 cards");
    const Guard alive = _life.guard();
    if (auto pick = part("pickCardText")) {
        pick->setVisible(true);
        pick->setAlpha(0);
    }
    const auto month = std::dynamic_pointer_cast<DisplayObjectContainer>(part("fullMonth"));
    if (month) {
        month->setVisible(true);
        month->setAlpha(1);
    }
    dailyBonusScreenPickSetPartAlpha(part("dayRewardText"), 0);
    const MovieClipPtr clip = _startingView->clip();
    // Moved to the end of the child list so that it is drawn above its neighbours while it
    // travels.
    if (month) month->setChildIndex(clip, month->numChildren() - 1);
    dailyBonusScreenPickSetPartAlpha(clip->getDescendant("reward.checkmark"), 0);
    if (!fromRevive)
        if (auto back = childClip(clip, "facedown"); hasLabel(back, "blink")) {
            back->gotoAndPlay("blink");
            // Frame scripts count from zero: the stop for frame 89 sits at index 88, and a clip of
            // only 40 frames stops on its last, index 39. The script is kept by the clip itself,
            // so it takes a raw pointer; a shared one would keep the clip alive for good.
            const int stopAt = std::min(89, back->totalFrames());
            back->addFrameScript(stopAt - 1, [raw = back.get()] { raw->stop(); }, alive);
        }
    UIUtils::playSound(SoundBundler::Bonus3rdDayCardAnimation);
    // The mini cards in their order, with card5's place and scale in the calendar's space.
    auto mini = clipPart("miniGame");
    // This can run a second time after a revive, so the lists are rebuilt together and their
    // indexes keep matching.
    _miniCards.clear();
    _miniPlaces.clear();
    _miniTaps.clear();
    for (int i = 1; i <= MINI_CARDS; ++i)
        if (auto card = childClip(mini, ("card" + std::to_string(i)).c_str())) _miniCards.push_back(card);
    // Nine cards or none: later steps index _miniCards up to MINI_CARDS after testing only that it
    // is not empty. Clearing it here makes those steps return.
    if (!mini || !month || _miniCards.size() != static_cast<std::size_t>(MINI_CARDS)) {
        Logger::customError(ErrorType::ERROR_DAILY_BONUS, "The surprise pick's art lacks its nine cards");
        _miniCards.clear();
        return;
    }
    const auto& centre = _miniCards[CENTRE];
    for (int i = 0; i < MINI_CARDS; ++i)
        _miniPlaces.push_back(i == CENTRE ? Point{centre->x(), centre->y()} : Point{GRID[i].x, GRID[i].y});
    // Card5's position is in the mini game's space, while today's card lives in the calendar, so
    // the point is converted by way of global coordinates.
    const Point place = month->globalToLocal(mini->localToGlobal(Point{centre->x(), centre->y()}));
    // Makes today's card look as large as card5 under a different parent. Card5 at 0.5 in a mini
    // game at 1 and a calendar at 0.8 gives 0.625, and 0.625 x 0.8 is 0.5 again. A calendar scale
    // of 0 is replaced by 1 to avoid dividing by zero.
    const double scale = centre->scaleX() * mini->scaleX() / (month->scaleX() != 0 ? month->scaleX() : 1);
    const double delay = fromRevive ? 0 : 1.5;
    Tween::to(clip, 0.5, {{"x", place.x}, {"y", place.y}, {"scaleX", scale}, {"scaleY", scale}},
              {.delay = delay, .ease = "strongOut", .owner = alive});
    // Same delay and length as the card's move above, so dealing begins just as the card arrives.
    if (auto label = part("dayText"))
        Tween::to(label, 0.5, {{"alpha", 0}}, {.delay = delay, .owner = alive, .onComplete = [this, alive] {
                      if (!alive.expired() && !gone()) dealOut();
                  }});
    if (!fromRevive)
        if (auto mask = part("fullMonth.fakeAlphaMask")) Tween::to(mask, 0.5, {{"alpha", 1}}, {.delay = 1.5, .owner = alive});
    for (int i = 0; i < MINI_CARDS; ++i) {
        if (auto back = childClip(_miniCards[i], "facedown")) hideMarks(back);
        _miniCards[i]->setX(centre->x());
        _miniCards[i]->setY(centre->y());
    }
    // Today's card now lies on this spot and stands in for it until dealOut shows the pile.
    centre->setVisible(false);
}

void DailyBonusScreen::dealOut() {
    auto mini = part("miniGame");
    if (!mini || _miniCards.empty()) return;
    mini->setVisible(true);
    mini->setAlpha(1);
    _miniCards[CENTRE]->setVisible(true);
    _miniCards[CENTRE]->setAlpha(1);
    // An earlier deal still in progress is brought to its end state first, so its cards are not
    // left halfway when the new timeline takes over.
    if (_dealTimeline.valid()) {
        _dealTimeline.jumpToEnd();
        _dealTimeline.kill();
    }
    const Guard alive = _life.guard();
    _dealTimeline = Timeline::create({.owner = alive});
    UIUtils::playSound(SoundBundler::Bonus3rdDayCardsDealOut);
    std::vector<TimelineItem> straighten;
    for (int i = 0; i < MINI_CARDS; ++i) {
        const auto& card = _miniCards[i];
        if (i != CENTRE)
            _dealTimeline.insert(Tween::to(card, 0.5, {{"x", GRID[i].x}, {"y", GRID[i].y}, {"rotation", GRID[i].tilt}},
                                           {.ease = "strongOut"}),
                                 GRID[i].delay);
        _dealTimeline.insert(Tween::to(card, 0.5, {{"rotation", 0}}), 1.0);
    }
    if (auto banner = part("pickCardText")) {
        setKey(textPart("pickCardText.pick.pickText"), "PICK_A_CARD");
        banner->setVisible(true);
        banner->setAlpha(0);
        _dealTimeline.insert(Tween::to(banner, 0.5, {{"y", 100}, {"alpha", 1}}, {.ease = "customBounce", .onComplete = [this, alive] {
                                           if (!alive.expired() && !gone()) dealCardsDone();
                                       }}),
                             1.3);
    } else {
        // Without the banner the same step is called at 1.8, the moment its tween would have
        // ended: 1.3 plus 0.5.
        _dealTimeline.insertCall([this] { dealCardsDone(); }, 1.8);
    }
    // The texts also sink by 10 while fading; showComebackText restores their height.
    for (const char* name : {"bonusTime", "subtitle"})
        if (auto text = part(name)) _dealTimeline.insert(Tween::to(text, 0.5, {{"alpha", 0}, {"y", text->y() + 10}}), 1.3);
    // The taps are connected now but stay without effect: showStarCard ignores them until
    // gatherCards has finished and raises this flag.
    _miniTapsOn = false;
    for (const auto& card : _miniCards) {
        card->setButtonMode(true);
        // Held weakly, because the card owns the listener and would otherwise own itself.
        const std::weak_ptr<MovieClip> weak = card;
        _miniTaps.emplace_back(card->addEventListener(MouseEvent::CLICK, [this, weak] {
            if (auto tapped = weak.lock()) showStarCard(tapped);
        }, _life));
    }
}

void DailyBonusScreen::dealCardsDone() {
    if (gone() || !_bonusToCollect || _miniCards.empty()) return;
    const auto& item = _bonusToCollect;
    // The middle mini card has taken over this spot, so today's card is hidden until
    // replaceTodaysCard brings it back.
    dailyBonusScreenPickShowPart(_startingView ? _startingView->clip() : nullptr, false);
    std::vector<DailyBonusItemRewardPtr> rewards;
    if (item->extraCards())
        for (const auto& extra : *item->extraCards())
            if (extra) rewards.push_back(extra);
    // A separate object and not the item's own reward, because showStarCard may later overwrite
    // that one in place with the redo reward; the face made here keeps the first values.
    const auto reward = std::make_shared<DailyBonusItemReward>(item->reward()->type(), item->reward()->amount());
    const auto insertAtRandom = [&rewards](const DailyBonusItemRewardPtr& value) {
        // A draw of 0.95 gives floor(8.55) = 8; with only 7 rewards in the list it is limited to
        // 7, the end. The limit keeps the insertion point inside the list, even an empty one.
        const auto at = static_cast<std::size_t>(std::floor(Random::current().nextDouble() * MINI_CARDS));
        rewards.insert(rewards.begin() + static_cast<std::ptrdiff_t>(std::min(at, rewards.size())), value);
    };
    insertAtRandom(reward);
    if (item->redoReward()) insertAtRandom(item->redoReward());
    // Faces the server left out show the card's own reward, so that every card can be picked.
    if (rewards.size() < static_cast<std::size_t>(MINI_CARDS)) {
        Logger::customError(ErrorType::ERROR_DAILY_BONUS,
                            "Surprise card of day " + std::to_string(item->dayIndex() + 1) + " with " +
                                std::to_string(item->extraCards() ? item->extraCards()->size() : 0) +
                                " extra cards: the missing faces show its reward");
        while (rewards.size() < static_cast<std::size_t>(MINI_CARDS)) rewards.push_back(reward);
    }
    // After the filling above and this cut there is one reward per card, so rewards[i] in the loop
    // below is within range.
    rewards.resize(MINI_CARDS);
    _miniRewards = rewards;
    for (int i = 0; i < MINI_CARDS; ++i) {
        auto face = childClip(_miniCards[i], "reward");
        if (!face) continue;
        // Turned by half a circle beforehand, so that it reads the right way round once the card
        // itself has turned to -180.
        face->setRotationY(180);
        if (auto title = face->getDescendantAs<TextField>("textfield"))
            title->setText(DailyBonusTextUtils::getTitleTextForReward(*rewards[i]));
        DailyBonusItemView::updateIconFromReward(*rewards[i], face, true);
        hideMarks(face);
    }
    // The faces are shown to the player before the pick; the cards then turn back, gather and
    // spread again.
    animateFlipCards(false);
    for (const char* name : {"subtitle", "subtitleBold", "bonusTime"}) dailyBonusScreenPickShowPart(part(name), false);
    if (auto banner = clipPart("pickCardText")) banner->play();
}

Timeline DailyBonusScreen::turnMiniCard(const MovieClipPtr& card, double target) {
    Timeline turn = Timeline::create({.owner = _life.guard()});
    const std::weak_ptr<MovieClip> weak = card;
    turn.insert(Tween::to(card, 0.5, {{"z", 60}}, {.ease = "strongOut"}), 0);
    turn.insert(Tween::to(card, 0.5, {{"rotationY", target}}, {.ease = "strongInOut", .onUpdate = [weak] {
                              if (auto turning = weak.lock()) checkMiniFace(turning);
                          }}),
                0);
    turn.insert(Tween::to(card, 0.5, {{"z", -20}}, {.ease = "backIn"}), 0.15);
    turn.insert(Tween::to(card, 0.5, {{"z", 0}}, {.ease = "cardFlip"}), 0.25);
    return turn;
}

void DailyBonusScreen::animateFlipCards(bool redoPick) {
    // Before a second pick the faces are not shown again; the card already picked is simply turned
    // back, without a wait.
    if (redoPick) {
        turnCardsBack(0);
        return;
    }
    const Guard alive = _life.guard();
    _dealTimeline = Timeline::create({.owner = alive});
    for (int i = 0; i < MINI_CARDS; ++i) {
        // Cards start 0.07 apart: the ninth begins at 0.56 and ends at 1.31. The sound is played
        // for every second card, five times in all.
        const double start = 0.07 * i;
        _dealTimeline.insert(TimelineItem(turnMiniCard(_miniCards[i], -180)), start);
        if (i % 2 == 0) _dealTimeline.insertCall([] { UIUtils::playSound(SoundBundler::ResetFlipStart); }, start + 0.25);
    }
    // The next step puts a new timeline into _dealTimeline, so it is put off by a zero delay and
    // does not replace this one from within its own callback. turnCardsBack ends the same way.
    _dealTimeline.appendCall([this, alive] {
        Tween::delayedCall(0, [this] { turnCardsBack(1.0); }, {.owner = alive});
    });
}

// The delay is how long the faces stay in view: one second after the first showing, none before a
// redo.
void DailyBonusScreen::turnCardsBack(double delay) {
    if (gone() || _miniCards.empty()) return;
    const Guard alive = _life.guard();
    _dealTimeline = Timeline::create({.owner = alive});
    // Only turned cards need a turn back. That is the whole grid after the faces were shown, but
    // just the picked card on a redo.
    for (const auto& card : _miniCards)
        if (card->rotationY() != 0) _dealTimeline.insert(TimelineItem(turnMiniCard(card, 0)), delay);
    _dealTimeline.insertCall([] { UIUtils::playSound(SoundBundler::ResetFlipStart); }, delay + 0.2);
    _dealTimeline.appendCall([this, alive] {
        Tween::delayedCall(0, [this] { gatherCards(); }, {.owner = alive});
    });
}

void DailyBonusScreen::gatherCards() {
    if (gone() || _miniCards.empty()) return;
    const Guard alive = _life.guard();
    _dealTimeline = Timeline::create({.owner = alive});
    UIUtils::playSound(SoundBundler::Bonus3rdDayCardsDealOut);
    // _miniPlaces was filled along with _miniCards, so with cards present the centre exists.
    const Point centre = _miniPlaces[CENTRE];
    for (int i = 0; i < MINI_CARDS; ++i) {
        const auto& card = _miniCards[i];
        // The shuffle is for show: the cards meet in the middle by 0.625 and return to their own
        // places by 1.25, with no two changing places.
        _dealTimeline.insert(Tween::to(card, 0.625, {{"x", centre.x}, {"y", centre.y}}, {.ease = "backInOut"}), 0);
        _dealTimeline.insert(Tween::to(card, 0.625, {{"x", _miniPlaces[i].x}, {"y", _miniPlaces[i].y}}, {.ease = "backInOut"}),
                             0.625);
    }
    // From here a tap counts, for the first pick as well as for the one after a redo.
    _dealTimeline.appendCall([this] { _miniTapsOn = true; });
}

void DailyBonusScreen::showStarCard(const MovieClipPtr& card) {
    if (gone() || !_miniTapsOn || !_bonusToCollect || _claimSent) return;
    // Lowered at once, so a quick second tap cannot pick another card.
    _miniTapsOn = false;
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    const auto& reward = _bonusToCollect->reward();
    // On the first pick the tapped card gets the day's own reward whichever card it is: its face
    // is rewritten here before it turns, so the faces seen earlier have no bearing on the result.
    if (!_doubleAmount) {
        if (auto face = childClip(card, "reward")) {
            if (auto title = face->getDescendantAs<TextField>("textfield"))
                title->setText(DailyBonusTextUtils::getTitleTextForReward(*reward));
            DailyBonusItemView::updateIconFromReward(*reward, face, true);
            hideMarks(face);
        }
        _dealTimeline = Timeline::create({.owner = _life.guard()});
        _dealTimeline.insert(TimelineItem(turnMiniCard(card, -180)), 0);
        _dealTimeline.insertCall([] { UIUtils::playSound(SoundBundler::ResetFlipStart); }, 0.25);
        _selectedThirdDayCard = card;
        track("select 9 card", describe(*reward).c_str());
        showCollectButton();
        return;
    }
    // On the second pick the redo reward is written into the item's own reward object, so later
    // readers of _bonusToCollect, such as the choice of the carousel slide, see the new type and
    // amount. With no redo reward the first one stays.
    if (const auto& redo = _bonusToCollect->redoReward()) {
        reward->setType(redo->type());
        reward->setAmount(redo->amount());
    }
    track("select 9 card redo", describe(*reward).c_str());
    _selectedThirdDayCard = card;
    replaceTodaysCard(card);
    if (_startingView && _startingView->clip())
        if (auto back = childClip(_startingView->clip(), "facedown"); hasLabel(back, "blink")) back->gotoAndStop("blink");
    // No zoom here, because replaceTodaysCard has already run and the card turns with
    // doFlipAnimation instead.
    endPick(false);
    const Guard alive = _life.guard();
    // Two triggers share this flag: the end of the flip and a 1.5 second timer, so the button
    // comes even if the flip never reports. The first to arrive raises it and the second does
    // nothing. It is shared because each trigger holds its own copy of the lambda.
    auto buttonsShown = std::make_shared<bool>(false);
    const auto showButtons = [this, alive, buttonsShown] {
        if (alive.expired() || gone() || *buttonsShown) return;
        *buttonsShown = true;
        showCollectButton();
    };
    if (_startingView) _startingView->doFlipAnimation()->onSuccess(showButtons);
    Tween::delayedCall(1.5, showButtons, {.owner = alive});
}

// Swaps the picked mini card for today's card on the same spot, converting its position from the
// mini game's space to the calendar's. If a needed part is missing it changes nothing.
void DailyBonusScreen::replaceTodaysCard(const MovieClipPtr& miniCard) {
    const auto month = part("fullMonth");
    const auto mini = part("miniGame");
    if (!miniCard || !month || !mini || !_startingView || !_startingView->clip()) return;
    miniCard->setAlpha(0);
    const auto& clip = _startingView->clip();
    const Point place = month->globalToLocal(mini->localToGlobal(Point{miniCard->x(), miniCard->y()}));
    clip->setX(place.x);
    clip->setY(place.y);
    clip->setVisible(true);
    clip->setAlpha(1);
}

void DailyBonusScreen::endPick(bool zoom) {
    for (const char* name : {"reviveFooter", "claim2xFooter", "footerButtons"}) dailyBonusScreenPickShowPart(part(name), false);
    const Guard alive = _life.guard();
    // With zoom, today's card takes the place of the picked card here; showStarCard passes false
    // as it has done that step itself.
    if (zoom && _selectedThirdDayCard) {
        replaceTodaysCard(_selectedThirdDayCard);
        if (_startingView) _startingView->doZoomAnimation();
    }
    // Made invisible only when the fade has ended, so that the fade can be seen; dealOut sets both
    // visibility and alpha again.
    if (auto mini = part("miniGame"))
        Tween::to(mini, 0.5, {{"alpha", 0}}, {.owner = alive, .onComplete = [this, alive] {
                      if (!alive.expired()) dailyBonusScreenPickShowPart(part("miniGame"), false);
                  }});
    dailyBonusScreenPickShowPart(part("pickCardText"), false);
    showComebackText(false);
    // prepareThirdDay left this text at alpha 0, and showCountdown may have hidden it, so both are
    // undone.
    if (auto reward = part("dayRewardText")) {
        reward->setVisible(true);
        Tween::to(reward, FADE_SECONDS, {{"alpha", 1}}, {.delay = 1, .owner = alive});
    }
    if (auto mask = part("fullMonth.fakeAlphaMask")) Tween::to(mask, FADE_SECONDS, {{"alpha", 1}}, {.delay = 1, .owner = alive});
}

void DailyBonusScreen::showRedoPickButtons() {
    dailyBonusScreenPickShowPart(_collectButton, false);
    auto footer = clipPart("reviveFooter");
    if (!footer) return;
    // The footer is the one named for the revive offer; its subtitle is hidden while it serves the
    // redo.
    dailyBonusScreenPickShowPart(footer->getChildByName("subtitle"), false);
    auto collect = footer->getChildByName("dontRevive");
    auto redo = footer->getChildByName("freeRevive");
    dailyBonusScreenPickShowPart(collect, true);
    dailyBonusScreenPickShowPart(redo, true);
    slideUp(footer);
    onTap(collect, [this] { collectClicked(); });
    // If the art has no redo button an empty connection is stored, so no handler from an earlier
    // offer is kept.
    _videoTap = redo ? redo->addEventListener(MouseEvent::CLICK, [this] {
        track("click", "video redo");
        playRewardedVideo(VideoStep::Redo);
    }, _life) : Connection();
    updateVideoButton(ACTION_TYPE_REDO, collect, redo);
}

void DailyBonusScreen::doRedoPick() {
    // Raised before the cards turn back, since showStarCard reads it at the next tap to tell the
    // second pick from the first. Taps return by way of turnCardsBack and gatherCards.
    _doubleAmount = true;
    dailyBonusScreenPickShowPart(part("reviveFooter"), false);
    track("success", "redo");
    animateFlipCards(true);
}

}  // namespace qx
