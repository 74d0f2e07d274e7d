/*
 * Plays the wait before a party round on one shared timeline: music and a crate, the playlist
 * reveal, the portraits dropping in and rippling, the song loader and the countdown.
 * startPregameLoadingSound() creates that timeline, and showPlaylist(), showOpponents() and
 * showCountdown() return failed futures until it exists. The caller moves from step to step by the
 * returned futures, while the ripple and the loader follow the drop by themselves. Portraits move
 * relative to resting heights noted beforehand, so setupUsersView() has to run before
 * showOpponents(). The countdown may cut in early; it clears the queue and reveals the portraits
 * if that has not happened yet.
 */
#include "party/round/PregameView.h"

#include <algorithm>

#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "party/logic/Party.h"
#include "party/round/MeProgressView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/ProgressBarView.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundChannelVolume.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/ITweenTarget.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/SongsLoaderHelper.h"
#include "ui/ISoundManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

constexpr double FADE = 0.3;
constexpr double DROP_FADE = 0.4;
constexpr double DROP_RISE = 0.2;
constexpr double DROP_SETTLE = 0.4;
constexpr double DROP_LATE = 0.2;
constexpr double DROP_HEIGHT = 40;
constexpr double ME_START_ABOVE = 20;
constexpr double OPPONENT_START_BELOW = 40;
constexpr double RIPPLE_HEIGHT = 30;
constexpr double RIPPLE_STEP = 0.15;
constexpr double RIPPLE_START = 0.3;
constexpr double TABLET_RECORDS_DROP = 85;
constexpr double COUNTDOWN_DELAY = 0.75;
constexpr double COUNTDOWN_BELOW_RECORDS = 150;
constexpr double COUNTDOWN_BELOW_TEXT = 50;
constexpr double MUSIC_FADE = 1;
constexpr int MAX_NAME_LINES = 2;

std::string pregameViewTr(const std::string& key, const Value& values = {}) { return TranslationManager::instance().getText(key, values); }

double pregameViewScale() { return UIUtils::scaleRatio; }

// Does nothing for a null object or one without a parent.
void pregameViewDetach(const DisplayObjectPtr& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}


// A frame animation: from the current frame to target over the clip's frame count / 60 s.
Tween framesTo(const MovieClipPtr& clip, int target, const Guard& owner) {
    // The time depends on the clip's length, not on the distance to the target: a clip of 90
    // frames takes 1.5 s even when it starts halfway.
    return Tween::to(clip, clip->totalFrames() / 60.0, {{"frame", static_cast<double>(target)}},
                     {.ease = "linear", .owner = owner});
}

Tween fade(const DisplayObjectPtr& object, double seconds, double alpha, const Guard& owner, double delay = 0) {
    return Tween::to(object, seconds, {{"alpha", alpha}}, {.delay = delay, .ease = "linear", .owner = owner});
}

}  // namespace

// Brings the clip to its starting state, with texts filled in, animations on their first frame and
// nearly everything hidden, so that the later steps have only to reveal their parts.
PregameView::PregameView(MovieClipPtr pregameClip, std::shared_ptr<MeProgressView> me,
                         std::vector<std::shared_ptr<PlayerProgressView>> opponents, double progressX, double progressY,
                         double progressScale, ProgressBarView* progressBar)
    : _clip(std::move(pregameClip)),
      _me(std::move(me)),
      _opponents(std::move(opponents)),
      _progressX(progressX),
      _progressY(progressY),
      _progressScale(progressScale),
      _progressBar(progressBar) {
    _ripple = _opponents;
    // Puts the player third, or last with fewer than two opponents: four opponents give o0, o1,
    // me, o2, o3, one gives o0, me. The list sets the order of the ripple and also serves flip()
    // and dispose() as the list of portraits.
    _ripple.insert(_ripple.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(_ripple.size())), _me);
    // The first opponent's height stands for the whole row. It is read here because
    // setupUsersView() later moves the portraits away from it.
    if (!_opponents.empty() && _opponents.front() && _opponents.front()->sprite())
        _opponentsRestingY = _opponents.front()->sprite()->y();
    if (!_clip) return;
    if (auto label = text("selectingPlaylistLabel")) {
        label->setText(pregameViewTr("PARTY_SELECTING_PLAYLIST"));
        label->setVisible(false);
    }
    if (auto name = child("playlistNameAnim")) {
        name->gotoAndStop(1);
        name->setVisible(false);
    }
    if (auto record = child("record")) {
        record->gotoAndStop(1);
        record->setVisible(false);
        _cover = record->getDescendantAs<MovieClip>("playlist.playlistCover");
    }
    if (auto crate = child("crate")) crate->gotoAndStop(1);
    _getReady = child("getReadyAnimation");
    if (_getReady) {
        _getReady->gotoAndStop(1);
        _getReady->setVisible(false);
    }
    for (const auto& view : _ripple)
        if (view && view->sprite()) view->sprite()->setVisible(false);
    if (auto opponentsText = text("selectingOpponentsText")) {
        opponentsText->setText(pregameViewTr("PARTY_SELECTING_OPPONENTS"));
        opponentsText->setVisible(false);
    }
    if (auto loading = text("loadingSongsText")) {
        loading->setText(pregameViewTr("PARTY_LOADING_SONGS"));
        loading->setVisible(false);
    }
    _strip = child("partyQuizProgressTimer");
    if (_strip) {
        if (DeviceUtil::isTablet()) {
            // Runs upwards because a record is placed from the right edge of the one before it,
            // which has itself just been moved.
            for (int i = 1; i < SONGS; ++i) {
                auto previous = _strip->getChildByName("record" + std::to_string(i - 1));
                auto record = _strip->getChildByName("record" + std::to_string(i));
                if (previous && record) record->setX(previous->x() + previous->width() + RECORD_SPREAD);
            }
        }
        _strip->setVisible(false);
        _strip->setScaleX(_progressScale);
        _strip->setScaleY(_progressScale);
        _strip->setX(_progressX);
        _songsLoader = std::make_unique<SongsLoaderHelper>(_strip, SONGS, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    }
}

PregameView::~PregameView() { dispose(); }

MovieClipPtr PregameView::child(const std::string& path) const {
    return _clip ? _clip->getDescendantAs<MovieClip>(path) : nullptr;
}

std::shared_ptr<TextField> PregameView::text(const std::string& path) const {
    return _clip ? _clip->getDescendantAs<TextField>(path) : nullptr;
}

// Tells the player's portrait from the opponents' by its address, as the player has a resting
// height of its own.
double PregameView::restingYOf(const PlayerProgressView& view) const {
    return &view == _me.get() ? _meRestingY : _opponentsRestingY;
}

// --- Phase A

void PregameView::startPregameLoadingSound(const std::string& badgeId) {
    if (_disposed) return;
    if (ISoundManager* sounds = UIUtils::soundManager())
        _music = sounds->play(SoundBundler::getPartyLoadingSound(badgeId), LOOP_FOREVER);
    _timeline.kill();
    _timeline = Timeline::create({.owner = _life.guard()});
    auto label = text("selectingPlaylistLabel");
    auto crate = child("crate");
    std::vector<TimelineItem> group;
    if (label) {
        label->setVisible(true);
        label->setAlpha(0);
        group.emplace_back(fade(label, FADE, 1, _life.guard()));
    }
    if (crate) {
        crate->setAlpha(0);
        group.emplace_back(fade(crate, FADE, 1, _life.guard()));
    }
    if (!group.empty()) _timeline.appendGroup(group);
}

// --- Phase B

void PregameView::setupUsersView() {
    if (_me && _me->sprite()) {
        const auto& portrait = _me->sprite();
        portrait->setVisible(false);
        _meRestingY = portrait->y();
        portrait->setY(_meRestingY - ME_START_ABOVE);
        _me->hideScoreAndRibbon();
    }
    for (const auto& view : _opponents) {
        if (!view || !view->sprite()) continue;
        if (const auto& score = view->scoreText()) score->setVisible(false);
        view->sprite()->setVisible(false);
        view->sprite()->setY(_opponentsRestingY + OPPONENT_START_BELOW);
    }
}

// Fills in cover and name while the cover and the name's clip are still hidden; showOpponents()
// reveals them. A null playlist is logged but does not stop the flow, and the future still
// completes after the pause.
FuturePtr PregameView::showPlaylist(const PlaylistPtr& playlist) {
    if (_disposed || !_timeline.valid()) return Future::failed(Value("the pregame has not started"));
    if (_cover) _cover->setVisible(false);
    if (auto record = child("record")) record->setVisible(true);
    if (!playlist) {
        Logger::deprecatedError("PregameView.showPlaylist()", "playlist is null");
    } else {
        if (_cover && !playlist->getDynamicPicUrl().empty()) {
            // The picture may arrive after the clip is gone, so the callback holds the cover
            // weakly and gives up if it cannot lock it.
            const std::weak_ptr<MovieClip> cover = _cover;
            // Dividing by the scale gives the side in the cover's own units, because the bitmap
            // becomes its child and is scaled with it. A cover 150 wide at scale 0.5 needs a
            // bitmap of 300, which then shows as 150. The tiny minimum avoids dividing by zero.
            const double side = _cover->width() / std::max(1e-9, std::abs(_cover->scaleX()));
            const Rectangle onStage = _cover->getBounds(nullptr);
            PictureManager::loadDynamicPlaylistImage(
                playlist->getDynamicPicUrl(),
                [cover, side](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>&) {
                    auto container = cover.lock();
                    if (!container || !picture) return;
                    auto bitmap = std::make_shared<Bitmap>(picture, true);
                    bitmap->setWidth(side);
                    bitmap->setHeight(side);
                    container->addChild(bitmap);
                },
                _cover, static_cast<int>(std::max(1.0, onStage.width)));
        }
        if (auto name = text("playlistNameAnim.playlistName.playlistNameText")) {
            name->setText(playlist->name());
            // Line count depends on the text, so it is checked after setText(): three lines or
            // more are cut, up to two are centred vertically.
            if (name->numLines() > MAX_NAME_LINES)
                UIUtils::truncate(name);
            else
                UIUtils::verticalCenterTextfield(*name);
        } else {
            Logger::deprecatedError("PregameView.showPlaylist()", "playlistNameText is missing");
        }
    }
    auto shown = std::make_shared<TriggerFuture>();
    // Queued behind the opening fades, so the one second starts after they have finished.
    _timeline.appendPause(1).appendCall([shown] { shown->complete(); });
    return shown;
}

// --- Phase C

FuturePtr PregameView::showOpponents(const PartyQuizPlaythroughPtr& playthrough) {
    if (_disposed || !_timeline.valid()) return Future::failed(Value("the pregame has not started"));
    const Guard owner = _life.guard();
    auto loading = text("loadingSongsText");
    if (loading) loading->setVisible(false);
    if (_strip) _strip->setVisible(false);
    _flipped = false;
    auto label = text("selectingPlaylistLabel");
    auto crate = child("crate");
    auto record = child("record");
    auto name = child("playlistNameAnim");
    _timeline.appendCall([this, name, crate] {
        if (name) name->setVisible(true);
        if (_cover) _cover->setVisible(true);
        if (crate) crate->gotoAndStop(FOUND_PLAYLIST);
    });
    if (label) _timeline.append(fade(label, FADE, 0, owner));
    _timeline.appendCall([] { UIUtils::playSound(SoundBundler::SoundPartyPlaylistReveal); });
    // Stops one frame short of the clip's end, but not below frame 1: a clip of 30 frames ends on
    // 29.
    if (record) _timeline.append(framesTo(record, std::max(1, record->totalFrames() - 1), owner));
    if (crate) _timeline.append(fade(crate, FADE, 0, owner));
    if (name) _timeline.append(framesTo(name, std::max(1, name->totalFrames() - 1), owner));
    // The delay of one second leaves the record standing for the player to read before it fades.
    if (record) _timeline.append(fade(record, FADE, 0, owner, 1));
    _timeline.appendCall([label, record, crate] {
        for (const DisplayObjectPtr& object : {DisplayObjectPtr(label), DisplayObjectPtr(record), DisplayObjectPtr(crate)})
            if (object) object->setVisible(false);
    });

    // Kept for flip(), which asks it whether there are opponents.
    _playthrough = playthrough;
    // Visible but transparent from now on, so the fades in the drop have something to bring up
    // once the timeline reaches them.
    if (_me && _me->sprite()) {
        _me->sprite()->setVisible(true);
        _me->sprite()->setAlpha(0);
    }
    for (const auto& view : _opponents) {
        if (!view || !view->sprite()) continue;
        view->sprite()->setVisible(true);
        view->sprite()->setAlpha(0);
        view->showBlankAvatar();
    }

    std::vector<TimelineItem> drop;
    if (auto opponentsText = text("selectingOpponentsText")) {
        // Placed in the group as a call without delay, so the text turns visible when the drop
        // begins and not while the reveal is still being queued.
        drop.emplace_back(Tween::delayedCall(0, [opponentsText] {
            opponentsText->setVisible(true);
            opponentsText->setAlpha(0);
        }, {.owner = owner}));
        drop.emplace_back(fade(opponentsText, 0.25, 1, owner));
    }
    // Lifts a portrait to 40 above its rest and lets it spring back. Without delay the rise runs
    // from 0 to 0.2 s and the settling from 0.2 to 0.6 s; the fade takes the first 0.4 s. Both
    // movements drive y on the same sprite, so overwrite is off to keep one from cancelling the
    // other.
    auto dropIn = [&](const std::shared_ptr<PlayerProgressView>& view, double late) {
        if (!view || !view->sprite()) return;
        const auto& portrait = view->sprite();
        const double resting = restingYOf(*view);
        drop.emplace_back(fade(portrait, DROP_FADE, 1, owner, late));
        drop.emplace_back(Tween::to(portrait, DROP_RISE, {{"y", resting - DROP_HEIGHT}},
                                    {.delay = late, .ease = "linear", .overwrite = false, .owner = owner}));
        drop.emplace_back(Tween::to(portrait, DROP_SETTLE, {{"y", resting}},
                                    {.delay = late + DROP_RISE, .ease = "backOut", .overwrite = false, .owner = owner}));
    };
    dropIn(_me, 0);
    // The second and third opponents start 0.2 s after the others.
    for (std::size_t i = 0; i < _opponents.size(); ++i) dropIn(_opponents[i], i == 1 || i == 2 ? DROP_LATE : 0);
    if (!drop.empty()) _timeline.appendGroup(drop);

    auto dropped = std::make_shared<TriggerFuture>();
    // The caller's future completes before the ripple starts, and the ripple does not wait for the
    // caller.
    _timeline.appendCall([dropped] { dropped->complete(); }).appendCall([this] { phaseD(); });
    return dropped;
}

// --- Phase D

void PregameView::phaseD() {
    _timeline.clear();
    _rippling = true;
    const Guard owner = _life.guard();
    std::vector<TimelineItem> ripple;
    for (std::size_t k = 0; k < _ripple.size(); ++k) {
        const auto& view = _ripple[k];
        if (!view || !view->sprite()) continue;
        const double resting = restingYOf(*view);
        const double start = RIPPLE_START + RIPPLE_STEP * static_cast<double>(k);
        ripple.emplace_back(Tween::to(view->sprite(), RIPPLE_STEP, {{"y", resting - RIPPLE_HEIGHT}},
                                      {.delay = start, .ease = "linear", .overwrite = false, .owner = owner}));
        ripple.emplace_back(Tween::to(view->sprite(), RIPPLE_STEP, {{"y", resting}},
                                      {.delay = start + RIPPLE_STEP, .ease = "linear", .overwrite = false, .owner = owner}));
    }
    if (!ripple.empty()) _timeline.appendGroup(ripple);
    _timeline.appendCall([this] { displaySongsLoader(); });
}

// --- Phase E

void PregameView::displaySongsLoader() {
    _rippling = false;
    _timeline.clear();
    if (!_flipped) flip();
    if (!_downloading) return;
    const Guard owner = _life.guard();
    auto loading = text("loadingSongsText");
    std::vector<TimelineItem> group;
    for (const DisplayObjectPtr& object : {DisplayObjectPtr(loading), DisplayObjectPtr(_strip)}) {
        if (!object) continue;
        // The drop is given in stage pixels and divided by the scale for the clip's units: at
        // scale 2, 85 become 42.5.
        if (DeviceUtil::isTablet()) object->setY(object->y() + TABLET_RECORDS_DROP / pregameViewScale());
        object->setVisible(true);
        object->setAlpha(0);
        group.emplace_back(fade(object, 0.25, 1, owner));
    }
    if (!group.empty()) _timeline.appendGroup(group);
    if (_songsLoader) _songsLoader->setup();
}

void PregameView::flip() {
    _flipped = true;
    ++_flipCount;
    for (const auto& view : _ripple) {
        if (!view || !view->sprite()) continue;
        // showCountdown() can call this in the middle of a drop or a ripple. The running tweens
        // have to go first, or they would pull the portraits away again from the height and
        // opacity set here.
        Tween::killTweensOf(view->sprite());
        view->sprite()->setY(restingYOf(*view));
        view->sprite()->setAlpha(1);
        view->doFlipAnimation();
    }
    UIUtils::playSound(SoundBundler::SoundPartyOpponentReveal);
    auto opponentsText = text("selectingOpponentsText");
    if (!opponentsText) return;
    // A missing playthrough counts as no opponents. The text then changes to the first-entrant
    // message and stays 3 s instead of 1 s before fading, as there is something new to read.
    const bool anyOpponent = _playthrough && !_playthrough->opponentProgress().empty();
    if (!anyOpponent) opponentsText->setText(pregameViewTr("FIRST_PARTY_ENTRANT"));
    fade(opponentsText, 0.2, 0, _life.guard(), anyOpponent ? 1 : 3);
}

// --- Phase F

bool PregameView::countdownAtOwnHeight() { return DeviceUtil::isTablet() && !DeviceUtil::isLandscape(); }

// The countdown lies on the stage; the heights it is placed by are the pregame clip's, which
// stands at the top margin on the screen.
double PregameView::countdownY() const {
    const double top = _clip ? _clip->y() : 0;
    if (countdownAtOwnHeight()) return (top + _progressY + COUNTDOWN_BELOW_RECORDS) * pregameViewScale();
    return (top + (_getReady ? _getReady->y() : 0) + COUNTDOWN_BELOW_TEXT) * pregameViewScale();
}

// Creates a clip just to measure it, because the height is needed before the animator exists.
// Without a clip the height counts as 0.
double PregameView::countdownHeight() {
    const MovieClipPtr drawn = ClipLibrary::instance().create(CountdownAnimator::CLIP_NAME);
    return drawn ? drawn->height() : 0.0;
}

FuturePtr PregameView::showCountdown() {
    if (_disposed || !_timeline.valid()) return Future::failed(Value("the pregame has not started"));
    // Whatever is still queued from the drop, the ripple or the loader is dropped here, so the
    // countdown does not have to wait for it.
    _timeline.clear();
    _rippling = false;
    if (!_flipped) flip();
    const Guard owner = _life.guard();
    if (_strip && !_strip->visible()) {
        _strip->setVisible(true);
        _strip->setAlpha(0);
        fade(_strip, 0.5, 1, owner);
    }
    auto loading = text("loadingSongsText");
    std::vector<TimelineItem> move;
    if (_strip) move.emplace_back(Tween::to(_strip, 0.25, {{"y", _progressY}}, {.ease = "linear", .overwrite = false, .owner = owner}));
    if (loading) {
        move.emplace_back(Tween::to(loading, 0.25, {{"y", _progressY}}, {.ease = "linear", .overwrite = false, .owner = owner}));
        move.emplace_back(Tween::to(loading, 0.25, {{"alpha", 0.0}}, {.ease = "linear", .overwrite = false, .owner = owner}));
    }
    if (!move.empty()) _timeline.appendGroup(move);

    if (auto ready = text("getReadyAnimation.textfield.getReadyText")) {
        if (_party && _party->hasLimitedRounds())
            ready->setText(pregameViewTr("ROUNDS_PROGRESS_ALT", Value::object({{"roundsPlayed", _party->roundsPlayed() % _party->maxRounds() + 1},
                                                                   {"totalRounds", _party->maxRounds()}})));
        else
            ready->setText(pregameViewTr("PARTY_GET_READY"));
    }
    if (_getReady) {
        double drop = 0;
        if (DeviceUtil::isTablet()) {
            if (MobileDeviceUtil::isIOSWithSafeArea())
                drop += 100 * pregameViewScale();
            else if (!DeviceUtil::isLandscape())
                drop += 250 * pregameViewScale();
        }
        if (DeviceUtil::isAndroid() && MobileUIUtils::isExtraTallScreen()) {
            auto registry = NativeServiceRegistry::instance();
            // A missing registry or keyboard manager counts as no navigation bar, which moves the
            // text further down.
            const bool navBar = registry && registry->keyboardManager() && registry->keyboardManager()->isNavBarDisplayed();
            if (!navBar) drop += 50 * pregameViewScale();
        }
        _getReady->setY(_getReady->y() + drop);
        // Where the countdown keeps its own height the text goes below it, as far under its
        // bottom as the text stands above it elsewhere.
        if (countdownAtOwnHeight() && _clip) {
            // Back in the clip's units: with _progressY 400 and a countdown 120 high this is 400 +
            // 150 + 120 + 50 = 720. The maximum leaves a text that already stands lower where it
            // is.
            const double belowCountdown = countdownY() / pregameViewScale() - _clip->y() + countdownHeight() + COUNTDOWN_BELOW_TEXT;
            _getReady->setY(std::max(_getReady->y(), belowCountdown));
        }
    }
    if (_countdown) _countdown->cleanUp();
    // Made after the text has been moved, since countdownY() reads the text's height except on a
    // tablet in portrait.
    _countdown = std::make_unique<CountdownAnimator>(UIUtils::stage(), pregameViewScale(), countdownY());
    auto ended = std::make_shared<TriggerFuture>();
    // The queued call below uses this raw pointer, so it relies on the timeline being cleared
    // whenever _countdown is replaced or reset, as this method and dispose() do.
    CountdownAnimator* countdown = _countdown.get();
    if (FuturePtr finished = countdown->onFinish()) {
        finished->onSuccess([this, owner, ended] {
            // Checked before the members are touched, since the countdown can finish after this
            // view has ended.
            if (owner.expired()) return;
            if (auto loadingText = text("loadingSongsText")) loadingText->setVisible(false);
            if (_strip) _strip->setVisible(false);
            ended->complete();
        });
    }
    const MovieClipPtr getReady = _getReady;
    _timeline.appendCall([getReady] {
        if (!getReady) return;
        getReady->gotoAndStop(1);
        getReady->setVisible(true);
    });
    if (getReady) _timeline.append(framesTo(getReady, getReady->totalFrames(), owner));
    // The text plays to its last frame, then 0.75 s pass before the countdown starts, and the
    // music begins to fade in the same moment.
    _timeline.appendPause(COUNTDOWN_DELAY).appendCall([this, countdown] {
        countdown->beginCountDown(1);
        fadeMusicOut();
    });
    return ended;
}

// A tween needs a target with properties, so the channel's volume is wrapped. The channel is
// stopped and released at the end of the fade, not just left silent.
void PregameView::fadeMusicOut() {
    if (!_music) return;
    auto volume = std::make_shared<SoundChannelVolume>(_music);
    Tween::to(volume, MUSIC_FADE, {{"volume", 0.0}},
              {.ease = "linear", .owner = _life.guard(), .onComplete = [this, volume] {
                   if (_music) _music->stop();
                   _music.reset();
               }});
}

// --- Orientation and end

void PregameView::onOrientationChanged() {
    if (_disposed || !_getReady) return;
    if (_countdown) _countdown->reposition(countdownY());
    const double height = _getReady->height();
    // Stands the text above the records by its own height in landscape and by twice that in
    // portrait: with _progressY 400 and a height of 60, at 340 or 280.
    _getReady->setY(_progressY - (DeviceUtil::isLandscape() ? 1 : 2) * height);
}

// The flag makes a second call harmless, which matters because the destructor calls this too. The
// portraits came in through the constructor but are disposed here as well. Ending _life expires
// the guards that tweens and callbacks were given.
void PregameView::dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_music) _music->stop();
    _music.reset();
    if (_countdown) _countdown->cleanUp();
    _countdown.reset();
    if (_clip) pregameViewDetach(_clip);
    if (_songsLoader) _songsLoader->dispose();
    _songsLoader.reset();
    for (const auto& view : _ripple)
        if (view) view->dispose();
    _timeline.clear();
    _timeline.kill();
    _life.end();
}

}  // namespace qx
