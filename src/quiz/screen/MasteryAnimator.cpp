/*
 * Flies mastery stars and bonus notes to a target with one delayed tween per item, and counts a
 * tracked mastery up as each one lands. The last landing checks for a completed level; if there is
 * one, the panels slide aside, the unlock clip and its sparks play, and a timed call slides the
 * panels back and asks the screen for the next question. The screen is held weakly and looked up
 * again when a later step needs it. Tweens and timed calls carry the guard of one shared lifetime,
 * which cleanUp() ends before it frees anything.
 */
#include "quiz/screen/MasteryAnimator.h"

#include <cmath>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/Genre.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/AnimatedStar.h"
#include "quiz/screen/FlightPath.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreen.h"
#include "server/IMasteryManager.h"
#include "ui/FontManager.h"
#include "ui/IFourthSlotRecoController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {
namespace {

// From this level on a completed level plays the mastered variant: its own text and sound, and ten
// sparks instead of six.
constexpr int MASTERING_LEVEL = 4;
constexpr double SLIDE_TIME = 0.25;
// Width an item is scaled to, before the screen's width ratio; notes come out twice as wide.
constexpr double ITEM_WIDTH = 60;

void setVisible(const std::shared_ptr<DisplayObject>& object, bool on) {
    if (object) object->setVisible(on);
}

}  // namespace

MasteryAnimator::MasteryAnimator(const std::shared_ptr<QuizScreen>& quizScreen, bool fast)
    : _screen(quizScreen),
      _flightFactor(fast ? FAST_FLIGHT_FACTOR : FLIGHT_FACTOR),
      _stagger(fast ? FAST_STAGGER : STAGGER) {}

MasteryAnimator::~MasteryAnimator() { cleanUp(); }

// Gives null both when the screen is destroyed and when it still exists but has been cleaned up,
// so callers need just one check.
std::shared_ptr<QuizScreen> MasteryAnimator::liveScreen() const {
    auto screen = _screen.lock();
    return screen && !screen->hasBeenCleanedUp ? screen : nullptr;
}

void MasteryAnimator::initMastery() {
    if (auto screen = liveScreen()) _mastery = screen->userMastery();
}

// Stars take the first indexes and notes the rest: 3 stars and 2 notes give indexes 0 to 4, with 3
// and 4 as notes. The path is computed once, so all items of a call share start, target and flight
// time.
void MasteryAnimator::increaseUserMastery(int starNumber, int bonusStarNumber,
                                          const std::shared_ptr<DisplayObject>& buttonClip, bool isFirstNoteInvisible) {
    auto screen = liveScreen();
    if (!screen) return;
    _firstItemHidden = isFirstNoteInvisible;
    // Covers a call without initMastery() before it, and one after a level-up, which empties the
    // tracked mastery.
    if (!_mastery) _mastery = screen->userMastery();
    if (!screen->userPanel) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_ENLARGE_USER_MASTERY, "the player's panel is missing");
        return;
    }
    const auto path = FlightPath::compute(*screen, buttonClip, _flightFactor);
    if (!path) return;  // no current star: nothing flies
    const int total = starNumber + bonusStarNumber;
    for (int i = 0; i < total; ++i) queueItem(*screen, i, total, starNumber, path->start, path->target, path->time);
}

void MasteryAnimator::queueItem(QuizScreen& screen, int index, int total, int starNumber, const Point& start,
                                const Point& target, double flightTime) {
    const bool isNote = index >= starNumber;
    auto item = ClipLibrary::instance().create(isNote ? NOTE_CLIP : STAR_CLIP);
    // The width is a divisor below, so art without a width has to be turned away here.
    if (!item || item->width() <= 0) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_QUEUE_FLYING_STAR, "the flying item has no art");
        return;
    }
    // Holds the note on its first frame; from here on the frame tweens move its timeline.
    if (isNote) item->gotoAndStop(1);
    const double w = UIUtils::widthScaleRatio;
    // With a ratio of 1 and art 30 wide, a star gets scale 60 / 30 = 2 and a note 4.
    double scale = ITEM_WIDTH * w / item->width();
    double delay = index * _stagger;
    if (isNote) {
        scale *= 2;
        // Widens the gap before the notes: at a stagger of 0.3, a note with index 3 starts at 0.9
        // + 0.225 = 1.125.
        delay += 0.75 * _stagger;
    }
    item->setScaleX(scale);
    item->setScaleY(scale);
    item->setX(start.x);
    item->setY(start.y);
    // Hidden until its own tween starts, or the waiting items would show as a pile at the start
    // point.
    item->setVisible(false);
    item->setCacheAsBitmap(true);
    screen.addChild(item);
    std::weak_ptr<MovieClip> weakItem = item;
    // Overwriting is off because a note gets a second tween on the same clip below, and both must
    // run side by side.
    Tween::to(item, flightTime, {{"x", target.x}, {"y", target.y}, {"scaleX", scale * 0.8}, {"scaleY", scale * 0.8}},
              {.delay = delay,
               .ease = "cubicOut",
               .overwrite = false,
               .owner = _life.guard(),
               .onStart = [this, weakItem] {
                   auto it = weakItem.lock();
                   if (!it) return;
                   // The first item to start stays hidden for its whole flight, but it still lands
                   // and counts. Clearing the flag lets the following items appear.
                   if (_firstItemHidden) {
                       _firstItemHidden = false;
                       return;
                   }
                   it->setVisible(true);
               },
               .onComplete = [this, weakItem, index, total, isNote] {
                   if (auto it = weakItem.lock()) landed(it, index, total, isNote);
               }});
    if (isNote) {
        const int shrink = UIUtils::getFrameNumberForLabel(*item, "shrinkAndFade");
        // The note already stands on frame 1, so only a later label is worth a tween. It shares
        // the flight's delay and time, so the note reaches that frame just as it arrives.
        if (shrink > 1) {
            Tween::to(item, flightTime, {{"frame", static_cast<double>(shrink)}},
                      {.delay = delay, .ease = "linear", .overwrite = false, .owner = _life.guard()});
        }
    }
}

// Items land in index order, since the delay grows with the index and the flight time is shared.
// That is why the highest index can stand for the end of the whole batch.
void MasteryAnimator::landed(const std::shared_ptr<MovieClip>& item, int index, int total, bool isNote) {
    auto screen = liveScreen();
    if (!screen) return;
    // Must come before the item is removed: the sparkle takes its position and its depth from the
    // item in the display list.
    if (item->parent()) showSparkle(*screen, *item, index);
    if (!_mastery) _mastery = screen->userMastery();
    _mastery->doIncrement();
    // A note plays its remaining frames while it fades, and the callback's own pointer keeps it
    // alive until it is removed. A star goes at once.
    if (isNote) {
        Tween::to(item, 0.2, {{"alpha", 0}, {"frame", static_cast<double>(item->totalFrames())}},
                  {.ease = "linear", .owner = _life.guard(), .onComplete = [item] { UIUtils::removeFromParent(item); }});
        UIUtils::playSound(SoundBundler::GameplayStreakNotes);
    } else {
        UIUtils::removeFromParent(item);
        UIUtils::playSound(SoundBundler::SoundStar);
    }
    if (!screen->userPanel || !screen->userPanel->starsHelper()) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_MOVE_FLYING_STAR_COMPLETE, "the player's stars are missing");
    } else {
        screen->userPanel->starsHelper()->updateMastery(*_mastery);
    }
    if (index >= total - 1) checkForLevelUp();
}

void MasteryAnimator::showSparkle(QuizScreen& screen, const MovieClip& item, int index) {
    // The three bursts take turns: items 0, 3 and 6 get the first, items 1 and 4 the second.
    auto burst = ClipLibrary::instance().create(SPARKLE_BURSTS[index % 3]);
    if (!burst || burst->totalFrames() < 1) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_SHOW_SPARKLE, "the sparkle burst has no art");
        return;
    }
    burst->setX(item.x() + item.width() / 2);
    burst->setY(item.y() + item.height() / 2);
    // Inserting at the item's own index puts the burst directly behind it; an item that is no
    // child of the screen gives a negative index, and the burst goes to the very back.
    const int below = screen.getChildIndex(&item);
    screen.addChildAt(burst, below < 0 ? 0 : below);
    std::weak_ptr<MovieClip> weakBurst = burst;
    // Frame scripts count from 0, so this is the last frame; the check for at least one frame
    // keeps the index from going negative. The weak pointer keeps the burst's script from owning
    // the burst.
    burst->addFrameScript(burst->totalFrames() - 1, [weakBurst] {
        if (auto b = weakBurst.lock()) {
            b->stop();
            UIUtils::removeFromParent(b);
        }
    }, _life.guard());
    burst->gotoAndPlay(1);
}

// Does nothing below 100 percent or once a level-up has started. The flag is set only after both
// panels are found, so a call that fails on a missing panel doesn't use up the one level-up.
void MasteryAnimator::checkForLevelUp() {
    auto screen = liveScreen();
    if (!screen || !_mastery) return;
    const int level = _mastery->getLevel();
    if (_mastery->getCompletion() < 100 || _levelUpStarted) return;
    if (!screen->userPanel || !screen->opponentPanel) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_CHECK_FOR_LEVEL_UP, "a panel is missing");
        return;
    }
    _levelUpStarted = true;
    _levelUpLevel = level;
    const bool mastered = level >= MASTERING_LEVEL;
    setVisible(screen->progressBarIndicator, false);
    setVisible(screen->leaderIndicator, false);
    setVisible(screen->vsGraphics, false);
    setVisible(screen->playlistTextfield, false);
    // May leave _unlockClip empty when the art is missing; the slide and the timed call below run
    // all the same, so the quiz still moves on.
    createUnlockAnimation(*screen, mastered);

    const double width = UIUtils::stageWidth();
    const double w = UIUtils::widthScaleRatio;
    const double vsWidth = screen->vsGraphics ? screen->vsGraphics->width() : 0;
    auto opponent = screen->opponentPanel;
    // finishUnlockAnimation() works this distance out again to bring the panel back, so both
    // expressions must stay in step. A stage 800 wide and a graphic 40 wide give 440 each way.
    Tween::to(opponent, SLIDE_TIME, {{"x", opponent->x() - (width / 2 + vsWidth)}},
              {.ease = "linear", .owner = _life.guard()});
    auto user = screen->userPanel;
    const double starsWidth = user->stars() ? user->stars()->width() : 0;
    // Stored so that the way back adds exactly what was taken off here. Width 800, stars 100 wide
    // and a ratio of 1 give 200 + 10 + 10 = 220.
    _slideDistance = width / 4 + starsWidth * 0.1 * w + 10 * w;
    Tween::to(user, SLIDE_TIME, {{"x", user->x() - _slideDistance}}, {.ease = "linear", .owner = _life.guard()});
    if (auto ribbon = user->ribbonBadge()) ribbon->setVisible(false);
    user->updateForLevelUp(screen->userMastery());
    if (_unlockClip) {
        // The sparks wait for the clip to arrive in the middle at full opacity.
        Tween::to(_unlockClip, SLIDE_TIME, {{"alpha", 1}, {"x", width / 2}},
                  {.ease = "linear", .owner = _life.guard(), .onComplete = [this, mastered] { playSparks(mastered); }});
    }
    // The time counts from now, so it includes the slide.
    Tween::delayedCall(UNLOCK_ANIMATION_DURATION, [this] { finishUnlockAnimation(); }, {.owner = _life.guard()});
    UIUtils::playSound(mastered ? SoundBundler::SoundMasteringPlaylist : SoundBundler::SoundUnlockNewSongs);
    // This level is finished; the next landing or initMastery() takes a new value from the screen.
    _mastery.reset();
}

void MasteryAnimator::createUnlockAnimation(QuizScreen& screen, bool mastered) {
    auto clip = ClipLibrary::instance().create(UNLOCK_CLIP);
    // The "newSongs" child serves as the test that the clip really has its art.
    if (!clip || !clip->getChildByName("newSongs")) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_CREATE_UNLOCK_ANIMATION, "the level-up clip has no art");
        return;
    }
    const bool low = screen.userPanel && screen.userPanel->isSetupForLowScreen();
    const double w = UIUtils::widthScaleRatio;
    const double scale = low ? 0.8 * w : w;
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    if (ITranslationManager* translations = UIUtils::translationManager()) {
        translations->setText(clip->getDescendantAs<TextField>("newSongs"),
                              mastered ? "MASTERED_IT" : "UNLOCKED_MORE_SONGS", {}, false, false);
    }
    if (auto name = clip->getDescendantAs<TextField>("unlockedPlaylist"))
        FontManager::setFormatedText(name, screen.playlistName());
    // The next recommendation is requested only when a player without VIP status masters the
    // playlist.
    if (mastered && !screen.isUserVip()) {
        if (IFourthSlotRecoController* reco = IFourthSlotRecoController::installed())
            reco->getNext("master", screen.playlistId());
    }
    for (int k = 0; k < 10; ++k) {
        if (auto spark = clip->getChildByName("spark" + std::to_string(k))) spark->setVisible(false);
    }
    clip->setAlpha(0);
    clip->setY(low ? 0 : 20);
    // Starts transparent at three quarters of the stage width, so the tween moves it left to the
    // middle: from 600 to 400 on a stage 800 wide.
    clip->setX(UIUtils::stageWidth() * 0.75);
    screen.addChild(clip);
    // Without a preloaded picture the holder keeps the content it came with. Otherwise that
    // content is hidden first, so that the bitmap added afterwards isn't hidden with it.
    if (_picture) {
        if (auto holder = clip->getDescendantAs<DisplayObjectContainer>("playlist")) {
            for (int i = 0; i < holder->numChildren(); ++i) holder->getChildAt(i)->setVisible(false);
            auto bitmap = std::make_shared<Bitmap>(_picture, true);
            // Dividing by the holder's scale cancels it: at 0.5 the bitmap is 320 wide inside the
            // holder and 160 outside. A scale of 0 counts as 1 to avoid dividing by zero.
            const double holderScale = holder->scaleX() != 0 ? holder->scaleX() : 1;
            bitmap->setWidth(160 / holderScale);
            bitmap->setHeight(160 / holderScale);
            holder->addChild(bitmap);
        }
    }
    _unlockClip = clip;
}

void MasteryAnimator::playSparks(bool mastered) {
    if (!_unlockClip) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_PLAY_UNLOCK_ANIMATION, "the level-up clip is missing");
        return;
    }
    // The number picks both the clip's child and the row of SPARKS, so it must not exceed the
    // table's ten rows.
    const int count = mastered ? 10 : 6;
    for (int k = 0; k < count; ++k) {
        auto spark = _unlockClip->getChildByName("spark" + std::to_string(k));
        if (!spark) continue;
        auto star = std::make_unique<AnimatedStar>(spark, SPARKS[k].duration, SPARKS[k].delay, SPARKS[k].rotation);
        star->start();
        _sparks.push_back(std::move(star));
    }
}

int MasteryAnimator::visibleSparks() const {
    int count = 0;
    for (const auto& spark : _sparks) count += spark->star() && spark->star()->visible() ? 1 : 0;
    return count;
}

void MasteryAnimator::finishUnlockAnimation() {
    // The sparks are disposed of before the screen is checked, so they end even if the screen has
    // gone.
    for (auto& spark : _sparks) spark->dispose();
    _sparks.clear();
    auto screen = liveScreen();
    if (!screen || !screen->userPanel || !screen->opponentPanel) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_FINISH_UNLOCK_ANIMATION, "the screen or a panel is gone");
        return;
    }
    // The clip is only hidden here; cleanUp() takes it off the screen.
    setVisible(_unlockClip, false);
    auto user = screen->userPanel;
    user->setVisible(true);
    user->updateOnceLevelUpDone();
    setVisible(screen->progressBarIndicator, true);
    setVisible(screen->leaderIndicator, true);
    setVisible(screen->vsGraphics, true);
    setVisible(screen->playlistTextfield, true);
    const double vsWidth = screen->vsGraphics ? screen->vsGraphics->width() : 0;
    auto opponent = screen->opponentPanel;
    Tween::to(opponent, SLIDE_TIME, {{"x", opponent->x() + UIUtils::stageWidth() / 2.0 + vsWidth}},
              {.ease = "linear", .owner = _life.guard()});
    // The next question waits until the player's panel is back in place, and the weak pointer
    // keeps this tween from holding the screen alive.
    std::weak_ptr<QuizScreen> weakScreen = screen;
    Tween::to(user, SLIDE_TIME, {{"alpha", 1}, {"x", user->x() + _slideDistance}},
              {.ease = "linear", .owner = _life.guard(), .onComplete = [weakScreen] {
                   if (auto s = weakScreen.lock()) s->goToNextQuestionAfterLevelUp();
               }});
}

void MasteryAnimator::preloadPicture(const std::shared_ptr<Genre>& genre, double userXp) {
    IMasteryManager* mastery = IMasteryManager::installed();
    // Loads the picture only if this quiz can bring a level-up. The XP is cut to a whole number,
    // so 99.9 counts as 99.
    if (!genre || !mastery || !mastery->canLevelUpInThisQuiz(static_cast<int>(userXp))) return;
    // The callback holds a plain this and may run after the animator is gone, so it tests its copy
    // of the guard before it touches a member.
    const Guard guard = _life.guard();
    PictureManager::loadDynamicPlaylistImage(genre->dynamicPicUrl(),
                                             [this, guard](const BitmapDataPtr& picture, const auto&) {
                                                 if (!guard.expired() && picture) _picture = picture;
                                             });
}

void MasteryAnimator::cleanUp() {
    // Ending the lifetime comes first, so that no tween or timed call works on the sparks and the
    // clip while they are taken apart. The destructor calls this again after an explicit call and
    // then finds them already empty.
    _life.end();
    for (auto& spark : _sparks) spark->dispose();
    _sparks.clear();
    if (_unlockClip) {
        _unlockClip->removeChildren();
        UIUtils::removeFromParent(_unlockClip);
    }
    _unlockClip.reset();
    _picture.reset();
}

}  // namespace qx
