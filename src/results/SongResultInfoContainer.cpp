/*
 * Fills one result row from a question and then animates the likes that arrive for it. Filling
 * runs in a fixed order: titles and cover, then each side's time and mark, then the correction for
 * the row's vertical scale, which needs the final widths. Single likes open a side's hearts; a
 * like by both runs a burst or a plain opening, then after a delay the tint and an endless pulse.
 * The like setters stop the pulse and any waiting tint first, so states do not overlap. Animations
 * hang on one lifetime, which ends on disposal together with the cover registration.
 */
#include "results/SongResultInfoContainer.h"

#include <cmath>
#include <utility>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/TextField.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/Question.h"
#include "quiz/Song.h"
#include "quiz/SoundBundler.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// What a time keeps from each end of its mark (a pill: its round ends come nearer a text's
// corners than its width does).
constexpr double TIME_ON_MARK_PADDING = 8;

constexpr const char* POP_UP = "popUp";
constexpr const char* STRONG_OUT = "strongOut";
// The pulse of the like marks: shown, held, grown and faded, held; one cycle lasts 3 s.
constexpr double PULSE_HOLD = 0.4;
constexpr double PULSE_GROW = 1;
constexpr double PULSE_REST = 1.6;
constexpr double PULSE_ALPHA = 0.5;
constexpr double PULSE_SCALE = 1.8;
// The burst: the opening, then the settling from its second second on.
constexpr double BURST_OPEN = 0.5;
// The opening ends at 0.5 s, so the hearts stay at their peak for half a second before they
// settle; the settling ends at 1.5 s, just when TINT_DELAY runs out.
constexpr double BURST_SETTLE_AT = 1.0;
constexpr double BURST_SETTLE = 0.5;

// Two separate tests, not an either-or: a clip that is also a container is stopped itself and then
// has its children stopped, down the whole tree.
void stopAnimations(DisplayObject& object) {
    if (auto* clip = dynamic_cast<MovieClip*>(&object)) clip->stop();
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) stopAnimations(*child);
}

// Null when there is no current game, so callers test the result before they use it.
AssetCacheManager* assetCache() {
    Game* game = Game::current();
    return game ? game->assetCacheManager().get() : nullptr;
}

}  // namespace

SongResultInfoContainer::SongResultInfoContainer() : _view(ClipLibrary::instance().create(LINKAGE_NAME)) {
    addChild(_view);
    if (auto button = _view->getDescendantAs<MovieClip>("playMusicButton")) {
        _playButton = std::make_shared<BasePlayMusicButton>(button);
        // The button starts hidden; displayPlayIndicator is what shows it.
        button->setVisible(false);
    }
}

SongResultInfoContainer::~SongResultInfoContainer() { dispose(); }

std::shared_ptr<DisplayObject> SongResultInfoContainer::child(std::string_view name) const {
    return _view->getChildByName(name);
}

std::shared_ptr<TextField> SongResultInfoContainer::field(std::string_view name) const {
    return _view->getDescendantAs<TextField>(name);
}

std::string SongResultInfoContainer::formatAnswerTime(int milliseconds) { return UIUtils::formatAnswerTime(milliseconds); }

// --- Filling

void SongResultInfoContainer::setModel(const std::shared_ptr<Question>& question) {
    // A null question leaves the row as it was.
    if (!question) return;
    _answerSong = question->getAnswerSong();
    // Clears the like state of both sides, including heart tweens still running, so that a newly
    // filled row starts without likes.
    for (Side side : {Side::User, Side::Opponent}) {
        hideHearts(side);
        if (auto like = likeMark(side)) like->setVisible(false);
    }
    if (_answerSong) {
        writeTitle("songName", _answerSong->getTitle(), static_cast<int>(MAX_TITLE_LENGTH));
        writeTitle("artistName", _answerSong->getArtist(), -1);
        if (auto cover = child("cover")) {
            // The lambda below captures the loader by value, so a late picture does not depend on
            // this local reference.
            const auto& loader = UIUtils::defaultArtworkPictureLoader();
            const std::optional<std::string> address = PictureManager::loadDynamicArtwork(
                _answerSong->getDynamicPictureUrl(), _answerSong->getPictureUrl(),
                [loader](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                    loader(picture, container);
                },
                cover, COVER_SIZE);
            // The old address is given up before the new one is registered. _coverUrl thus names
            // the address the row is registered under, which is the one dispose withdraws from.
            if (!_coverUrl.empty())
                if (AssetCacheManager* cache = assetCache()) cache->removeFileLoaderObserver(_coverUrl, _coverObserver);
            _coverUrl = address.value_or("");
            if (!_coverUrl.empty())
                if (AssetCacheManager* cache = assetCache()) cache->addFileLoaderObserver(_coverUrl, _coverObserver);
        }
    }
    fillSide(Side::User, question);
    fillSide(Side::Opponent, question);
    if (auto button = child("playMusicButton")) {
        stopAnimations(*button);
        button->setVisible(false);
    }
    // Must come after fillSide, which may widen a mark. The test also keeps a zero or NaN scale
    // away from the divisions inside.
    if (std::isfinite(yScale) && yScale != 0) correctProportions();
}

void SongResultInfoContainer::writeTitle(std::string_view name, const std::string& text, int maxLength) {
    auto textField = field(name);
    if (!textField) return;
    FontManager::setFormatedText(textField, text, false, maxLength);
    UIUtils::autosize(textField);
    textField->setAutoSize(TextAutoSize::Left);
}

// Writes one side's time and shows by its colour and mark whether the answer was right. An
// opponent who has not played gets neither time nor mark, and the method returns before it reads
// any score.
void SongResultInfoContainer::fillSide(Side side, const std::shared_ptr<Question>& question) {
    auto time = std::dynamic_pointer_cast<TextField>(timeField(side));
    auto answerMark = mark(side);
    if (side == Side::Opponent && !_hasOpponentPlayed) {
        if (time) time->setVisible(false);
        if (answerMark) answerMark->setVisible(false);
        return;
    }
    const int points = side == Side::User ? question->getUserScore() : question->getOpponentScore();
    const int ms = side == Side::User ? question->getUserAnswerTime() : question->getOpponentAnswerTime();
    // An answer counts as right when it earned points; 0 points means wrong.
    const bool right = points > 0;
    (side == Side::User ? _isUserRight : _isOpponentRight) = right;
    // The right flag is already stored here, so markComesBack can rely on it even if the art has
    // no time field.
    if (!time) return;
    FontManager::setFormatedText(time, formatAnswerTime(ms));
    // A right answer's time stands in white on its mark: under a longer language's time
    // ("0,3 sn") the mark widens about its middle, the time keeping its size.
    if (right && answerMark && answerMark->visible() && time->scaleX() != 0) {
        // Room is counted in the text's own units, hence the division by its scale, and the
        // shortfall is turned back into the row's units. With a mark 60 wide, scale 1 and text 50
        // wide, room is 60 - 16 = 44 and 6 are lacking: the mark moves 3 to the left and becomes
        // 66 wide.
        const double room = answerMark->width() / time->scaleX() - 2 * TIME_ON_MARK_PADDING;
        if (const double lacking = (time->textWidth() - room) * time->scaleX(); lacking > 0) {
            answerMark->setX(answerMark->x() - lacking / 2);
            answerMark->setWidth(answerMark->width() + lacking);
        }
    }
    if (!right) {
        TextFormat red;
        red.color = WRONG_ANSWER_COLOR;
        time->setTextFormat(red);
        if (answerMark) answerMark->setVisible(false);
    }
    time->setMouseEnabled(false);
    // Written once: drawn as a picture from now on.
    time->setCacheAsBitmap(true);
}

// Offsets the row's vertical scale on its parts so that they keep their proportions on screen. At
// yScale 0.8 a part with scaleX 1 goes to 0.8, as narrow as it is squashed. At 1.25 a part with
// scaleY 1 goes to 0.8, and 0.8 * 1.25 shows it at its designed height.
void SongResultInfoContainer::correctProportions() {
    static constexpr const char* PARTS[] = {"cover",        "playMusicButton", "opponentResult", "userResult", "userCheckmark",
                                            "oppCheckmark", "songName",        "artistName",     "onTour"};
    auto cover = child("cover");
    auto button = child("playMusicButton");
    if (yScale <= 1) {
        // Squashed: narrower by as much.
        for (const char* name : PARTS)
            if (auto c = child(name)) c->setScaleX(c->scaleX() * yScale);
    } else {
        // Stretched (a screen taller than the design's): widened as much, the parts would run
        // into each other across the row's fixed width; they keep their width and are as much
        // less tall, each about its own middle, the play button where it sits on the cover.
        const double buttonBelowCover = button && cover ? button->y() - cover->y() : 0;
        for (const char* name : PARTS) {
            auto c = child(name);
            if (!c) continue;
            // The middle is taken before the scale changes the height. A part at y 0 and 100 tall
            // has its middle at 50; at yScale 1.25 it becomes 80 tall and moves to y 10.
            const double middle = c->y() + c->height() / 2;
            c->setScaleY(c->scaleY() / yScale);
            c->setY(middle - c->height() / 2);
        }
        // Replaces the y the loop gave the button. The gap was measured before the loop moved both
        // parts and shrinks by the same factor: 50 becomes 40 at 1.25, which the row's stretch
        // shows as 50 again.
        if (button && cover) button->setY(cover->y() + buttonBelowCover / yScale);
    }
    // Uses the cover's width after scaling, so it has to follow both branches: a cover at x 10 and
    // 100 wide puts the button at x 75.
    if (button && cover) button->setX(cover->x() + 0.65 * cover->width());
    // Comes last because the widths of times and marks have just changed. A mark at x 200 and 66
    // wide with a time 50 wide puts the time at x 208.
    for (Side side : {Side::User, Side::Opponent}) {
        auto time = timeField(side);
        auto answerMark = mark(side);
        // The time centred on its mark.
        if (time && answerMark) time->setX(answerMark->x() + (answerMark->width() - time->width()) / 2);
    }
}

// --- Children by side

std::shared_ptr<DisplayObject> SongResultInfoContainer::heart(Side side, bool left) const {
    if (side == Side::User) return child(left ? "userHeartLeft" : "userHeartRight");
    return child(left ? "oppHeartLeft" : "oppHeartRight");
}

std::shared_ptr<DisplayObject> SongResultInfoContainer::likeMark(Side side) const {
    return child(side == Side::User ? "userLike" : "oppLike");
}

std::shared_ptr<DisplayObject> SongResultInfoContainer::timeField(Side side) const {
    return child(side == Side::User ? "userResult" : "opponentResult");
}

std::shared_ptr<DisplayObject> SongResultInfoContainer::mark(Side side) const {
    return child(side == Side::User ? "userCheckmark" : "oppCheckmark");
}

// Tells burstHearts whether to fade the time in again; the time of an opponent who has not played
// stays away.
bool SongResultInfoContainer::timeComesBack(Side side) const { return side == Side::User || _hasOpponentPlayed; }

// Only a right answer has a mark to bring back, and the opponent's flag counts only once the
// opponent has played.
bool SongResultInfoContainer::markComesBack(Side side) const {
    return side == Side::User ? _isUserRight : _hasOpponentPlayed && _isOpponentRight;
}

// --- Concerts and the play indicator

void SongResultInfoContainer::setIsOnTour(bool value) {
    auto onTour = std::dynamic_pointer_cast<DisplayObjectContainer>(child("onTour"));
    if (!onTour) return;
    onTour->setVisible(value);
    if (!value) return;
    if (auto text = onTour->getDescendantAs<TextField>("textfield")) {
        // Without a translation manager the key itself is written, so the mark is not left with
        // the text of the art.
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(text, ON_TOUR_BTN);
        else
            FontManager::setFormatedText(text, ON_TOUR_BTN);
    }
}

void SongResultInfoContainer::displayPlayIndicator() {
    auto button = _view->getDescendantAs<MovieClip>("playMusicButton");
    if (!button) return;
    // The frame is set before the button is shown, so it appears at its play mark straight away.
    button->gotoAndStop(2);
    button->setVisible(true);
}

void SongResultInfoContainer::displayPlayingIndicator() {
    if (auto button = _view->getDescendantAs<MovieClip>("playMusicButton")) button->gotoAndStop(3);
}

// --- Likes

void SongResultInfoContainer::hideHearts(Side side) {
    for (bool left : {true, false}) {
        if (auto h = heart(side, left)) {
            // A running opening would go on changing the width of a hidden heart, so it is ended
            // first.
            Tween::killTweensOf(h);
            h->setVisible(false);
        }
    }
}

void SongResultInfoContainer::openHearts(Side side) {
    for (bool left : {true, false}) {
        auto h = heart(side, left);
        if (!h) continue;
        Tween::killTweensOf(h);
        // Height and y are set again because a burst that was cut short can leave them at its peak
        // values; only the width is animated, from 0 to 15.
        h->setHeight(HEART_HEIGHT);
        h->setY(HEART_Y);
        h->setWidth(0);
        h->setVisible(true);
        Tween::to(h, HEART_OPEN_DURATION, {{"width", HEART_WIDTH}}, {.ease = POP_UP, .owner = _lifetime.guard()});
    }
}

// One timeline moves hearts, time and mark together. From 0 to 0.5 s the hearts widen from 0 to 25
// while time and mark fade out; from 1 to 1.5 s the hearts shrink to 15 by 25 at y 40 while the
// time and mark that belong to the row fade in again.
void SongResultInfoContainer::burstHearts(Side side) {
    auto burst = Timeline::create({.owner = _lifetime.guard()});
    for (bool left : {true, false}) {
        auto h = heart(side, left);
        if (!h) continue;
        Tween::killTweensOf(h);
        h->setHeight(BURST_HEIGHT);
        h->setY(0);
        h->setWidth(0);
        h->setVisible(true);
        burst.insert(Tween::to(h, BURST_OPEN, {{"width", BURST_WIDTH}}, {.ease = POP_UP}), 0);
        burst.insert(Tween::to(h, BURST_SETTLE, {{"width", HEART_WIDTH}, {"height", HEART_HEIGHT}, {"y", HEART_Y}},
                               {.ease = STRONG_OUT}),
                     BURST_SETTLE_AT);
    }
    const std::pair<std::shared_ptr<DisplayObject>, bool> parts[] = {{timeField(side), timeComesBack(side)},
                                                                     {mark(side), markComesBack(side)}};
    for (const auto& [part, comesBack] : parts) {
        if (!part) continue;
        Tween::killTweensOf(part);
        burst.insert(Tween::to(part, BURST_OPEN, {{"alpha", 0}}, {.ease = POP_UP}), 0);
        // A part that does not come back is left at alpha 0.
        if (comesBack) burst.insert(Tween::to(part, BURST_SETTLE, {{"alpha", 1}}, {.ease = STRONG_OUT}), BURST_SETTLE_AT);
    }
}

void SongResultInfoContainer::setIsLikedByOpponent(bool value) {
    // The pulse stands for a like by both players, so any change to a single side ends it, along
    // with a tint still waiting.
    stopPulse();
    if (value) {
        openHearts(Side::Opponent);
        return;
    }
    hideHearts(Side::Opponent);
    if (auto like = likeMark(Side::Opponent)) like->setVisible(false);
}

void SongResultInfoContainer::setIsLikedByUser(bool value) {
    stopPulse();
    if (value) {
        openHearts(Side::User);
        return;
    }
    hideHearts(Side::User);
    if (auto like = likeMark(Side::User)) like->setVisible(false);
    // Withdrawing the user's like also takes the background's tint back.
    tintBackgroundBack();
}

void SongResultInfoContainer::setIsLikedByBothUser(bool value) {
    stopPulse();
    for (Side side : {Side::User, Side::Opponent})
        if (auto like = likeMark(side)) like->setVisible(false);
    // For false only the pulse, the waiting tint and the like marks go; the hearts stay as they
    // are.
    if (!value) return;
    // The burst belongs to the ding: while the ding is still to come the hearts burst, afterwards
    // or once it is cancelled they just open.
    if (_canPlayLikeDing) {
        burstHearts(Side::User);
        burstHearts(Side::Opponent);
    } else {
        setIsLikedByUser(true);
        setIsLikedByOpponent(true);
    }
    // Has to be scheduled after the branch above: the single-side setters call stopPulse, which
    // would kill the waiting call.
    _pendingTint = Tween::delayedCall(
        TINT_DELAY,
        [this] {
            tintBackground();
            startPulse();
        },
        {.owner = _lifetime.guard()});
}

void SongResultInfoContainer::tintBackground() {
    // The ding plays at most once per row. The flag falls here, when the tint begins, not when the
    // burst starts.
    if (_canPlayLikeDing) {
        UIUtils::playSound(SoundBundler::SoundResultLikeSameSong);
        _canPlayLikeDing = false;
    }
    if (auto background = child("background"))
        Tween::to(background, TINT_DURATION, {{"greenOffset", TINT_GREEN_OFFSET}, {"blueOffset", TINT_BLUE_OFFSET}},
                  {.ease = STRONG_OUT, .owner = _lifetime.guard()});
}

void SongResultInfoContainer::tintBackgroundBack() {
    // Also kills a tint that is still waiting, which would otherwise colour the background again
    // after this.
    stopPulse();
    if (auto background = child("background"))
        Tween::to(background, TINT_DURATION, {{"greenOffset", 0}, {"blueOffset", 0}},
                  {.ease = STRONG_OUT, .owner = _lifetime.guard()});
}

void SongResultInfoContainer::startPulse() {
    stopPulse();
    auto user = likeMark(Side::User);
    auto opponent = likeMark(Side::Opponent);
    // Repeats without end until stopPulse kills it or the row's lifetime ends.
    _pulse = Timeline::create({.repeat = -1, .owner = _lifetime.guard()});
    // Each growth ends at alpha 0 and scale 1.8. This call at time 0 puts the marks back to alpha
    // 0.5 and scale 1 for the 0.4 s hold before the tween starts.
    _pulse.insertCall(
        [user, opponent] {
            for (const auto& like : {user, opponent}) {
                if (!like) continue;
                like->setAlpha(PULSE_ALPHA);
                like->setScaleX(1);
                like->setScaleY(1);
                like->setVisible(true);
            }
        },
        0);
    for (const auto& like : {user, opponent}) {
        if (!like) continue;
        _pulse.insert(Tween::fromTo(like, PULSE_GROW, {{"alpha", PULSE_ALPHA}, {"scaleX", 1}, {"scaleY", 1}},
                                    {{"alpha", 0}, {"scaleX", PULSE_SCALE}, {"scaleY", PULSE_SCALE}},
                                    {.ease = STRONG_OUT}),
                      PULSE_HOLD);
    }
    // An empty call that only lengthens the cycle to 0.4 + 1 + 1.6 = 3 s; without it the timeline
    // would end with the growth at 1.4 s and repeat with no rest.
    _pulse.insertCall([] {}, PULSE_HOLD + PULSE_GROW + PULSE_REST);
}

void SongResultInfoContainer::stopPulse() {
    // The waiting call starts the pulse itself, so killing the pulse alone would let a new one
    // begin later.
    _pendingTint.kill();
    _pulse.kill();
    _pulse = Timeline();
}

// --- End

void SongResultInfoContainer::dispose() {
    // The destructor calls this too, so a row disposed of earlier by its owner passes through here
    // a second time.
    if (_disposed) return;
    _disposed = true;
    if (!_coverUrl.empty())
        if (AssetCacheManager* cache = assetCache()) cache->removeFileLoaderObserver(_coverUrl, _coverObserver);
    stopPulse();
    // Ends the tweens and timelines that were given this lifetime's guard as their owner.
    _lifetime.end();
}

}  // namespace qx
