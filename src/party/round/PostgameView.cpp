/*
 * Plays the sequence after a round: opponents slide away, the player's portrait settles, then
 * feedback, placing bonus, final score and level progress follow. The constructor records drawn
 * positions and hides the clip's children; startPostgame queues the steps on _timeline and returns
 * a future that the last step completes. Until shortly before that, a tap on the stage jumps the
 * timeline to its end. Steps read the round through _playthrough, which is therefore set before
 * they are queued. dispose drops listeners and timelines, then ends _life, the owner given to the
 * tweens.
 */
#include "party/round/PostgameView.h"

#include <cmath>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "party/logic/Party.h"
#include "party/logic/PartyQuizMod.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/MeProgressView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/ResultsLeaderboardView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "shop/Playlist.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

// The two XP label drops are alternatives, tablet or not, added to the label's drawn y in the
// constructor.
constexpr double XP_LABEL_DROP = 20;
constexpr double XP_LABEL_TABLET_DROP = 300;
constexpr double LEVEL_METER_DROP = 20;
constexpr double BONUS_RISE = 60;

std::string postgameViewTr(const std::string& key, const Value& values = {}) { return TranslationManager::instance().getText(key, values); }

// Null when no party service is installed, so callers check the result before comparing it with
// the starting data.
MyPartyDataPtr currentPartyData() {
    PartyService* service = PartyService::installed();
    return service ? service->getMyPartyData() : nullptr;
}

}  // namespace

PostgameView::PostgameView(MovieClipPtr postgameClip, std::shared_ptr<DisplayObjectContainer> avatarLayer,
                           std::shared_ptr<MeProgressView> meView,
                           std::vector<std::shared_ptr<PlayerProgressView>> opponentViews)
    : _clip(std::move(postgameClip)),
      _avatarLayer(std::move(avatarLayer)),
      _meView(std::move(meView)),
      _opponentViews(std::move(opponentViews)) {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
    _timeline = Timeline::create({.owner = _life.guard()});
    if (!_clip) return;
    // The x positions are kept by name so that resetX can undo later sideways moves. Unnamed
    // children have no key and are left out.
    for (int i = 0; i < _clip->numChildren(); ++i) {
        const auto c = _clip->getChildAt(i);
        if (!c->name().empty()) _startingXPositions[c->name()] = c->x();
    }
    _footer = child("footer");
    if (const auto& footer = _footer) {
        if (const auto bg = footer->getChildAt(0)) {
            _footerBgInitialWidth = bg->width();
            _footerBgDrawnX = bg->x();
        }
        if (auto next = footer->getDescendantAs<MovieClip>("nextButton")) {
            ButtonHelper::setupButton(next);
            if (auto label = next->getDescendantAs<TextField>("text")) TranslationManager::instance().setText(label, "NEXT_BTN");
        }
    }
    // _levelDrawnY keeps the y from the art and _levelInfoY the y after the tablet drop, so the
    // order of these assignments matters.
    if (auto level = child("levelInfo")) {
        _levelDrawnY = level->y();
        if (DeviceUtil::isTablet())
            level->setY(level->y() + (DeviceUtil::isLandscape() ? LEVEL_TABLET_DROP_LANDSCAPE : LEVEL_TABLET_DROP_PORTRAIT));
        _levelInfoY = level->y();
        _levelProgressView = ILevelXPView::create(level, nullptr, true);
        // Transparent from the start, because startPostgame fades this text in separately, after
        // the meter itself.
        if (auto xp = level->getDescendantAs<TextField>("textfield")) xp->setAlpha(0);
    }
    if (_meView && _meView->sprite()) {
        const auto marker = _clip->getChildByName("finalPortraitPosition");
        const double portraitWidth = _meView->sprite()->width();
        // Gives the scale at which the portrait becomes as wide as the marker: at scale 0.5 and
        // width 100, a marker 150 wide yields 0.75. A zero width is excluded, as it is the
        // divisor.
        if (marker && portraitWidth > 0) _finalPortraitScale = _meView->sprite()->scaleX() * marker->width() / portraitWidth;
    }
    if (auto xpLabel = child("extraXPBonus"))
        xpLabel->setY(xpLabel->y() + (DeviceUtil::isTablet() ? XP_LABEL_TABLET_DROP : XP_LABEL_DROP));
    // Comes last; the steps of startPostgame make the parts visible again one at a time.
    hideChildren();
}

PostgameView::~PostgameView() { dispose(); }

MovieClipPtr PostgameView::child(const std::string& name) const {
    return _clip ? _clip->getDescendantAs<MovieClip>(name) : nullptr;
}

std::shared_ptr<TextField> PostgameView::text(const std::string& path) const {
    return _clip ? _clip->getDescendantAs<TextField>(path) : nullptr;
}

DisplayObjectContainer* PostgameView::screen() const { return _clip ? _clip->parent() : nullptr; }

void PostgameView::hideChildren() {
    if (!_clip) return;
    for (int i = 0; i < _clip->numChildren(); ++i) _clip->getChildAt(i)->setVisible(false);
}

// Leaves the clip alone when its name was not recorded by the constructor.
void PostgameView::resetX(const MovieClipPtr& clip) {
    if (!clip) return;
    const auto it = _startingXPositions.find(clip->name());
    if (it != _startingXPositions.end()) clip->setX(it->second);
}

// Centres what is drawn, not the registration point. The wanted left edge is converted into the
// parent's coordinates, and x is shifted by its distance from the present left edge: with the edge
// at 40, the wanted edge at 100 and x at 55, x becomes 115.
void PostgameView::centreX(const DisplayObjectPtr& object) const {
    if (!object || !object->parent()) return;
    const double stageCentre = UIUtils::stageWidth() / 2.0;
    const Rectangle bounds = object->getBounds(nullptr);
    const Point left = object->parent()->globalToLocal(Point{stageCentre - bounds.width / 2, 0});
    const Rectangle own = object->getBounds(object->parent());
    object->setX(object->x() + (left.x - own.x));
}

// Listens on the stage, so a tap need not hit the postgame clip. Without a stage the sequence
// simply cannot be skipped.
void PostgameView::listenForTaps() {
    const auto stage = UIUtils::stage();
    if (!stage) return;
    _stageTap = stage->addEventListener(MouseEvent::CLICK, [this] { onStageTap(); }, _life.guard());
}

void PostgameView::stopListeningForTaps() { _stageTap = ScopedConnection(); }

// Builds the whole sequence up front; most visible changes wait inside _timeline. A disposed view,
// a missing clip or a null round gives a failed future, and nothing is queued.
FuturePtr PostgameView::startPostgame(const PartyQuizPlaythroughPtr& round) {
    if (_disposed || !_clip || !round) return Future::failed("PostgameView not usable");
    listenForTaps();
    _clip->setVisible(true);
    _playthrough = round;
    // Steps left from an earlier run are dropped before the parts are hidden, so they cannot show
    // them again.
    _timeline.clear();
    hideChildren();
    _phaseDone = std::make_shared<TriggerFuture>();
    // The stage width in the units of the scaled art: 1536 at a ratio of 2 gives 768, far enough
    // to carry a portrait across the whole width.
    _distanceX = UIUtils::stageWidth() / UIUtils::scaleRatio;

    if (auto banner = child("topBanner")) {
        resetX(banner);
        banner->gotoAndStop(1);
        banner->setVisible(true);
        banner->setAlpha(1);
        const int frames = banner->totalFrames();
        // Plays the banner at 60 frames a second, so 90 frames take 1.5 s. It runs beside
        // _timeline, not in it, and delays none of the steps.
        Tween::to(banner, frames / 60.0, {{"frame", frames}}, {.owner = _life.guard()});
    }

    const int rank = round->getMyRank();
    const PartyQuizPtr& quiz = round->quiz();
    if (_meView) {
        if (const auto& label = _meView->placingBonusLabel()) {
            label->setText(postgameViewTr("PARTY_PLACING_BONUS_LABEL", Value::object({{"rank", PartyViewTextUtils::getTranslatedOrdinal(rank)}})));
            label->setVisible(true);
            // Visible but transparent, so the timeline only has to animate alpha.
            label->setAlpha(0);
        }
        if (const auto& number = _meView->placingBonusNumber()) {
            number->setText("+ " + UIUtils::getFormattedNumber(round->getMyPartyPoints()));
            number->setVisible(true);
            number->setAlpha(0);
        }
    }
    if (_levelProgressView) _levelProgressView->setData(round->startingData());
    if (auto level = child("levelInfo")) {
        level->setAlpha(0);
        level->setY(level->y() + LEVEL_METER_DROP);
    }
    if (auto playlist = text("playlistName")) {
        const PlaylistPtr p = quiz ? quiz->playlist() : nullptr;
        playlist->setText(p ? p->name() : std::string());
        const auto it = _startingXPositions.find("playlistName");
        if (it != _startingXPositions.end()) playlist->setX(it->second);
    }
    MyPartyDataPtr current = currentPartyData();
    const MyPartyDataPtr& starting = round->startingData();
    // Half of the XP earned since the round began is shown as the bonus, cut to a whole number: 75
    // earned gives 37. With either side's data missing it is 0.
    const int bonusShare = current && starting ? static_cast<int>(current->getXPEarnedSince(*starting) * 0.5) : 0;
    if (auto bonusText = text("extraXPBonus.addingBonusXP")) bonusText->setText(postgameViewTr("PARTY_PLUS_XP", Value::object({{"numXP", bonusShare}})));

    // 1
    _timeline.appendCall([this] { if (_meView) _meView->hideRank(); });
    // 2
    std::vector<TimelineItem> leave;
    if (_avatarLayer) {
        // Kept in a member so that dispose can clear it too. The bounce overshoots to 235, returns
        // to 210 and rests at 220, 0.8 s in all.
        _portraitBounceTimeline = Timeline::create({.owner = _life.guard()});
        _portraitBounceTimeline.append(Tween::to(_avatarLayer, 0.5, {{"y", 235}}))
            .append(Tween::to(_avatarLayer, 0.15, {{"y", 210}}))
            .append(Tween::to(_avatarLayer, 0.15, {{"y", 220}}));
        leave.emplace_back(_portraitBounceTimeline);
    }
    for (std::size_t i = 0; i < _opponentViews.size(); ++i) {
        const auto& view = _opponentViews[i];
        if (!view || !view->sprite()) continue;
        leave.emplace_back(Tween::delayedCall(0, [view] { view->hideRibbon(); }));
        // The first two opponents leave to the left, the others to the right. The target is worked
        // out now, from where each portrait stands while the sequence is being built.
        const double dx = i < 2 ? -_distanceX : _distanceX;
        leave.emplace_back(Tween::to(view->sprite(), 0.5, {{"x", view->sprite()->x() + dx}}));
    }
    if (_meView && _meView->sprite()) {
        leave.emplace_back(Tween::delayedCall(0, [this] { _meView->hideRibbon(); }));
        leave.emplace_back(Tween::to(_meView->sprite(), 0.5,
                                     {{"y", _portraitY}, {"scaleX", _finalPortraitScale}, {"scaleY", _finalPortraitScale}}));
    }
    _timeline.appendGroup(leave);
    // 3
    if (auto playlist = text("playlistName")) {
        _timeline.appendCall([playlist] {
            playlist->setVisible(true);
            playlist->setAlpha(0);
        });
        _timeline.append(Tween::to(playlist, 0.25, {{"alpha", 1}}));
    }
    // 4, 5, 6
    _timeline.appendCall([this] { showFeedback(); });
    _timeline.appendCall([this] { if (_meView) _meView->showRibbon(); });
    _timeline.appendPause(1.5);
    // 7, 8
    if (_meView && _meView->placingBonusLabel() && _meView->placingBonusNumber()) {
        const auto& label = _meView->placingBonusLabel();
        const auto& number = _meView->placingBonusNumber();
        // Fade-in takes 0.25 s; the second group holds for 0.75 s, then fades and lifts both texts
        // in another 0.25 s. That makes 1.25 s, the length of the pause used when the texts are
        // missing, so later steps keep their timing.
        _timeline.appendGroup({Tween::to(label, 0.25, {{"alpha", 1}}), Tween::to(number, 0.25, {{"alpha", 1}})});
        _timeline.appendGroup({Tween::to(label, 0.25, {{"alpha", 0}, {"y", label->y() - BONUS_RISE}}, {.delay = 0.75}),
                               Tween::to(number, 0.25, {{"alpha", 0}, {"y", number->y() - BONUS_RISE}}, {.delay = 0.75})});
    } else {
        _timeline.appendPause(1.25);
    }
    // 9, 10, 11, 12
    _timeline.appendCall([] { UIUtils::playSound(SoundBundler::SoundPartyRoundBonus); });
    const std::shared_ptr<TextField> score = _meView ? _meView->scoreText() : nullptr;
    // The final score is read when this step runs. The sound and the text change come before the
    // pulse, so the new number is what grows.
    _timeline.appendCall([this, score] {
        if (score && _playthrough) score->setText(UIUtils::getFormattedNumber(_playthrough->getMyFinalScore()));
    });
    if (score) {
        _timeline.append(Tween::to(score, 0.25, {{"scaleAroundCenter", 1.25}}));
        _timeline.append(Tween::to(score, 0.25, {{"scaleAroundCenter", 1}}, {.ease = "backOut"}));
    } else {
        // Matches the two 0.25 s halves of the pulse.
        _timeline.appendPause(0.5);
    }
    // 13, 14
    if (auto level = child("levelInfo")) {
        _timeline.appendCall([level] { level->setVisible(true); });
        _timeline.append(Tween::to(level, 0.5, {{"alpha", 1}}));
        if (auto xp = level->getDescendantAs<TextField>("textfield"))
            _timeline.append(Tween::to(xp, 0.25, {{"alpha", 1}}));
        else
            _timeline.appendPause(0.25);
    } else {
        // Stands in for the meter's 0.5 s fade and the 0.25 s of its text.
        _timeline.appendPause(0.75);
    }
    // 15
    appendLevelProgress();
    // 16, 17
    _timeline.appendCall([this] { stopListeningForTaps(); });
    // The callback holds the future itself, so it completes the one returned by this call even
    // though _phaseDone is replaced on the next.
    const TriggerFuturePtr done = _phaseDone;
    _timeline.append(Tween::delayedCall(1.0, [done] { done->complete(); }));
    return done;
}

void PostgameView::showFeedback() {
    if (!_playthrough) return;
    const PartyQuizPtr& quiz = _playthrough->quiz();
    const std::shared_ptr<Party> party = quiz ? quiz->party() : nullptr;
    // The round counter appears only for a party with a limited number of rounds.
    if (auto rounds = text("rounds"); rounds && party && party->hasLimitedRounds()) {
        rounds->setText(postgameViewTr("ROUNDS_PROGRESS_ALT",
                           Value::object({{"roundsPlayed", party->roundsPlayed()}, {"totalRounds", party->maxRounds()}})));
        rounds->setVisible(true);
        rounds->setAlpha(0);
        Tween::to(rounds, 0.25, {{"alpha", 1}}, {.delay = 0.25, .owner = _life.guard()});
    }
    const int rank = _playthrough->getMyRank();
    // These defaults serve every rank other than 1, 2 and 3, so a rank of 4 or an unexpected value
    // still gets a text and a sound.
    const char* name = "betterFeedback";
    const char* key = "PARTY_BETTER_LUCK";
    const char* sound = SoundBundler::SoundPartyBetterLuck;
    if (rank == 1) {
        name = "rockedFeedback";
        key = "PARTY_YOU_ROCKED";
        sound = SoundBundler::SoundPartyYouRocked;
    } else if (rank == 2 || rank == 3) {
        name = "greatFeedback";
        key = "PARTY_GOOD_JOB";
        sound = SoundBundler::SoundPartyGoodJob;
    }
    _currentFeedbackText = child(name);
    // Without the clip there is no sound either.
    if (!_currentFeedbackText) return;
    for (const char* path : {"textAnim.textfield", "textAnim2.textfield"})
        if (auto field = _currentFeedbackText->getDescendantAs<TextField>(path)) TranslationManager::instance().setText(field, key);
    UIUtils::playSound(sound);
    // The clip may have been moved sideways since it was drawn, so its recorded x is restored
    // before it is shown.
    resetX(_currentFeedbackText);
    _currentFeedbackText->setVisible(true);
    _currentFeedbackText->gotoAndPlay(1);
}

// Fills the level meter once, or in two stages when the quiz has the XP boost, so that the bonus
// half is seen arriving by itself. The two-stage form needs both the starting and the current
// data.
void PostgameView::appendLevelProgress() {
    const MyPartyDataPtr current = currentPartyData();
    const MyPartyDataPtr starting = _playthrough ? _playthrough->startingData() : nullptr;
    const PartyQuizPtr quiz = _playthrough ? _playthrough->quiz() : nullptr;
    const bool xpBoost = quiz && quiz->hasQuizMod(std::string(PartyQuizMod::ID_XP_BOOST));
    const ILevelXPViewPtr view = _levelProgressView;
    if (!xpBoost || !current || !starting) {
        // The views and data are captured by value, so the delayed call does not depend on members
        // that may change. Without current data the group still takes its 0.5 s.
        _timeline.appendGroup({Tween::delayedCall(0.5, [view, current] {
            if (view && current) view->animateToData(current);
        })});
        return;
    }
    const int bonusShare = static_cast<int>(current->getXPEarnedSince(*starting) * 0.5);
    MyPartyDataPtr intermediate;
    // After a level-up the first stage stops at the start of the new level, since progress within
    // the old level no longer fits the meter.
    if (current->level() > starting->level()) {
        intermediate = current->clone();
        intermediate->setCurrentProgress(0);
    } else {
        intermediate = starting->clone();
        const int total = starting->nextLevelXPTotal();
        // Progress is a fraction of the level. Starting at 0.3 with 400 XP earned, the share is
        // 200; with 1000 XP to the level the meter first stops at 0.5. A total of 0 adds nothing,
        // which avoids dividing by it.
        intermediate->setCurrentProgress(starting->currentProgress() + (total > 0 ? static_cast<double>(bonusShare) / total : 0));
    }
    std::vector<TimelineItem> group;
    group.emplace_back(Tween::delayedCall(0.5, [view, intermediate] {
        if (view) view->animateToData(intermediate);
    }));
    if (auto label = child("extraXPBonus")) {
        group.emplace_back(Tween::delayedCall(1.0, [label] {
            label->setVisible(true);
            label->setAlpha(0);
        }));
        group.emplace_back(Tween::to(label, 0.25, {{"alpha", 1}}, {.delay = 1.0}));
        // Starts at 1.75 s and ends at 2.0 s, just as the second stage begins.
        group.emplace_back(Tween::to(label, 0.25, {{"alpha", 0}, {"y", label->y() - BONUS_RISE}}, {.delay = 1.75}));
    }
    group.emplace_back(Tween::delayedCall(2.0, [view, current] {
        UIUtils::playSound(SoundBundler::SoundPartyBoostXP);
        if (view) view->animateToData(current);
    }));
    // An empty call that keeps the group open until 2.5 s, giving the second stage time before the
    // next step.
    group.emplace_back(Tween::delayedCall(2.5, [] {}));
    _timeline.appendGroup(group);
}

// The meter, the XP label and the score are taken away before the jump, so the skipped steps do
// not leave them on screen. Listening stops first as well, and a second tap cannot start another
// jump.
void PostgameView::onStageTap() {
    if (_disposed) return;
    _skippingToEnd = true;
    for (const char* name : {"extraXPBonus", "levelInfo"})
        if (auto part = child(name)) UIUtils::removeFromParent(part);
    if (_meView) _meView->hideScoreAndRibbon();
    stopListeningForTaps();
    _timeline.jumpToEnd();
    if (_leaderboardView) _leaderboardView->skipToEnd();
}

void PostgameView::dispose() {
    if (_disposed) return;
    _disposed = true;
    _orientation = ScopedConnection();
    stopListeningForTaps();
    _nextClick = ScopedConnection();
    _headerClick = ScopedConnection();
    _onNextClicked.removeAll();
    _onProfileClicked.removeAll();
    if (_leaderboardView) _leaderboardView->dispose();
    if (_levelProgressView) _levelProgressView->dispose();
    // The bounce timeline exists only after startPostgame has run with an avatar layer, hence the
    // validity check.
    for (Timeline* t : {&_timeline, &_portraitBounceTimeline})
        if (t->valid()) {
            t->clear();
            t->kill();
        }
    _life.end();
}

}  // namespace qx
