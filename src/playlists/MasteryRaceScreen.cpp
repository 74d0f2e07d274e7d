/*
 * Waits for a round's completion, builds the panels of the mastered screen once and plays their
 * timed reveal, with fireworks looping until the player shares or continues. Adding the screen to
 * the stage starts the wait, and render does the building as soon as the future succeeds. The
 * build steps run from top to bottom because each panel is placed under the one before it.
 * Continue then either finishes the screen or, with an open race, hands over to the rank
 * transition. Delayed work is tied to _life, while _phase tells a rotation which footer to
 * restore.
 */
#include "playlists/MasteryRaceScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/IShareManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/native/ScreenshotData.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "playlists/MasteryRaceLeaderboardScreen.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "quiz/Quiz.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "results/FacebookRequestSender.h"
#include "party/badges/TrackedPartyBadge.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ShareButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(MasteryRaceScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    // A missing argument becomes null, which the screen copes with: without a future it renders as
    // soon as it is added to the stage, and without a presenter render goes straight to finish.
    qx::QuizPresenterPtr presenter = arguments.size() > 0 ? arguments[0].as<qx::QuizPresenter>() : nullptr;
    qx::FuturePtr future = arguments.size() > 1 ? arguments[1].as<qx::Future>() : nullptr;
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::MasteryRaceScreen>(std::move(presenter), std::move(future)));
});
QX_REGISTER_INTERFACE(MasteryRaceScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(MasteryRaceScreen, IPageTracking);

namespace qx {

using namespace playlist_info_helpers;

namespace {

// Both values are seconds. FOOTER_RISE counts from render and is shared by playReveal and
// onOrientationChanged, so a footer rebuilt during the wait still rises at the planned moment.
constexpr double FADE = 0.5;
constexpr double FOOTER_RISE = 5.0;

// A missing clip or field is skipped silently, so callers can pass the result of a lookup without
// checking it first.
void masteryRaceScreenSetField(const MovieClipPtr& clip, const std::string& path, const std::string& text) {
    if (auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr) FontManager::setFormatedText(field, text);
}

DisplayObjectPtr child(const MovieClipPtr& clip, const std::string& path) { return clip ? clip->getDescendant(path) : nullptr; }

}  // namespace

MasteryRaceScreen::MasteryRaceScreen(QuizPresenterPtr presenter, FuturePtr completeFuture)
    : _presenter(std::move(presenter)), _completeFuture(std::move(completeFuture)) {
    // The fireworks are created here and not in render, so burst, stopFireworks and the destructor
    // can use them without a null check.
    _firework2 = clipOrEmpty(FIREWORK2_LINKAGE);
    _firework3 = clipOrEmpty(FIREWORK3_LINKAGE);
    _firework2->stop();
    _firework3->stop();
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    }, _life);
}

MasteryRaceScreen::~MasteryRaceScreen() {
    // The screenshot connection is made without _life, so it has to be cut by hand.
    _screenshot.disconnect();
    Tween::killTweensOf(_firework2);
    Tween::killTweensOf(_firework3);
}

void MasteryRaceScreen::prepareForTransitionIn() {
    // Ending the old lifetime first drops a listener left by an earlier call, so repeated
    // transitions leave one listener and a rotation is handled once.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _orientationLife);
}

void MasteryRaceScreen::prepareForTransitionOut() { _orientationLife.end(); }

void MasteryRaceScreen::onAddedToStage() {
    // Later additions to the stage only restore the background colour. Waiting, social request and
    // rendering belong to the first arrival.
    if (_arrived) {
        if (_rendered && stage()) stage()->setColor(STAGE_COLOR);
        return;
    }
    _arrived = true;
    if (stage()) stage()->setColor(STAGE_COLOR);
    // With nothing to wait for, the screen renders within this call and shows no loading wheel,
    // and the social request is not started.
    if (!_completeFuture || _completeFuture->isComplete()) {
        render();
        return;
    }
    // The future can outlive the screen, so the callback checks the guard before it touches this.
    const Guard alive = _life.guard();
    _completeFuture->onSuccess([this, alive] {
        if (!alive.expired()) render();
    });
    // This can't move into the constructor: the request sender is given shared_from_this, which
    // works only once a shared_ptr owns the screen.
    startSocialRequest();
    _wheel = LoadingAnimationFactory::createLoadingAnimationWithModal(UIUtils::stageWidth(), UIUtils::stageHeight());
    addChild(_wheel);
}

void MasteryRaceScreen::startSocialRequest() {
    if (!_presenter || !_presenter->invitableFriend()) return;
    // Kept in a member so that the sender lives on after this function returns, while its request
    // is running.
    _requestSender = std::make_unique<FacebookRequestSender>(
        _presenter->pvpStatus(), _presenter, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    const Guard alive = _life.guard();
    // Both handlers are attached before start, so an outcome reported during start is not missed.
    // Success and failure send the same event type; only success carries data, failure sends an
    // empty Value.
    _requestSender->future()->onSuccess([this, alive](const Value& data) {
        if (!alive.expired()) dispatchNextFrame(QuizStateEvent::FACEBOOK_REQUEST_SENT, data);
    });
    _requestSender->future()->onError([this, alive] {
        if (!alive.expired()) dispatchNextFrame(QuizStateEvent::FACEBOOK_REQUEST_SENT);
    });
    _requestSender->start();
}

void MasteryRaceScreen::dispatchNextFrame(const std::string& type, Value data) {
    // Sent on the next frame: the post-game state listens only once the screen is shown.
    Tween::delayedCall(
        1, [this, type, data] { dispatchEvent(std::make_shared<QuizStateEvent>(type, data)); },
        {.useFrames = true, .owner = _life.guard()});
}

void MasteryRaceScreen::finish() {
    // The flag lets the collected event go out a single time and also keeps a late completion from
    // rendering a screen that has already ended.
    if (_finishSent) return;
    _finishSent = true;
    _phase = Phase::Finished;
    dispatchNextFrame(QuizStateEvent::MASTER_REWARD_COLLECTED);
}

void MasteryRaceScreen::render() {
    if (_rendered || _finishSent) return;
    // The race is read after the wait and not at construction. Without a presenter or a race there
    // is nothing to celebrate, so the screen ends without building a panel.
    _race = _presenter ? _presenter->masteryRaceInfo : nullptr;
    if (!_race) {
        finish();
        return;
    }
    _rendered = true;
    // Kept in milliseconds; onOrientationChanged divides by 1000 to find how far the reveal has
    // come.
    _renderedAt = Loop::current().now();
    _phase = Phase::Reveal;
    if (_wheel) UIUtils::removeFromParent(_wheel);
    _wheel.reset();
    _genre = _presenter->quizModel() ? _presenter->quizModel()->getGenre() : nullptr;
    // The empty genre stands in so that the tracking and build steps below can dereference _genre
    // unchecked.
    if (!_genre) _genre = std::make_shared<Genre>("");
    // The transaction is tracked when the rewards are first known, not when the player collects
    // them. Null badges are left out and a missing score reward counts as 0.
    if (_race->isRaceOpen()) {
        if (TrackerController* tracker = TrackerController::instance()) {
            std::vector<std::shared_ptr<const ITrackedPartyBadge>> badges;
            for (const PartyBadgePtr& badge : _race->userLeaderboardReward())
                if (badge) badges.push_back(std::make_shared<TrackedPartyBadge>(badge));
            const int amount = _race->userScoreReward() ? _race->userScoreReward()->amount() : 0;
            tracker->masteryRaceTransaction(badges, amount, _genre->getId());
        }
    }
    buildTitleHeader();
    buildPlaylistPanel();
    if (_race->isRaceOpen())
        buildStatsPanel();
    else
        buildNoRankingPanel();
    buildFooter();
    setUpFooterControls();
    playReveal();
}

void MasteryRaceScreen::buildTitleHeader() {
    const double scale = UIUtils::scaleRatio;
    _titleHeader = clipOrEmpty(HEADER_LINKAGE);
    _titleHeader->setScaleX(scale);
    _titleHeader->setScaleY(scale);
    if (auto first = _titleHeader->getDescendantAs<TextField>("youMastered")) {
        FontManager::setFormatedText(first, translate("YOU_MASTERED_X_PLAYLIST"));
        UIUtils::reduceFontSizeIfWidthTooBig(first);
    }
    if (auto name = _titleHeader->getDescendantAs<TextField>("playlistName")) {
        // Auto-size lets the field grow with the name so that its lines can be counted. Beyond two
        // lines it is switched off again, since otherwise the field would keep fitting itself to
        // the text and the fixed height of 124, against which the font is reduced, would not hold.
        name->setAutoSize(TextAutoSize::Left);
        FontManager::setFormatedText(name, _genre->getName());
        if (name->numLines() > 2) {
            name->setAutoSize(TextAutoSize::None);
            name->setHeight(TITLE_NAME_HEIGHT);
            UIUtils::reduceFontSizeIfHeightTooBig(name, TITLE_SHRINK_STEPS);
        }
    }
    // Centred only after the texts are set, because they can change the header's width.
    _titleHeader->setX((UIUtils::stageWidth() - _titleHeader->width()) / 2);
    // The header gets its resting place although it starts hidden: buildPlaylistPanel reads this y
    // to place its own panel, and playReveal moves the header away only afterwards.
    _titleHeader->setY(MobileDeviceUtil::getPossibleTopOffset());
    _titleHeader->setVisible(false);
    addChild(_titleHeader);
}

void MasteryRaceScreen::buildPlaylistPanel() {
    const double scale = UIUtils::scaleRatio;
    _playlistPanel = clipOrEmpty(PLAYLIST_LINKAGE);
    _playlistPanel->setScaleX(scale);
    _playlistPanel->setScaleY(scale);
    _playlistPanel->setX((UIUtils::stageWidth() - _playlistPanel->width()) / 2);
    _playlistPanel->setY(_titleHeader->y() + _titleHeader->height());
    // The stamp is held on frame 1 until playReveal plays it from frame 2, two seconds after
    // render.
    if (auto stamp = _playlistPanel->getDescendantAs<MovieClip>("mastered")) stamp->gotoAndStop(1);
    if (auto slot = _playlistPanel->getDescendant("playlist")) {
        // Dividing by the slot's own scale gives its unscaled width as the picture size: a slot
        // 150 wide at scale 0.5 asks for 300. The lower bound keeps a scale of 0 from dividing by
        // zero.
        const double size = slot->width() / std::max(slot->scaleX(), 1e-9);
        const UIUtils::PictureLoader draw = UIUtils::loadPicture(static_cast<int>(size));
        PictureManager::loadDynamicPlaylistImage(
            _genre->dynamicPicUrl(), [draw](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& target) {
                draw(picture, target);
            },
            slot);
    }
    addChild(_playlistPanel);
}

// The two panels nest the count differently: an open race has it inside "totalMastered", the other
// panel has the fields directly on itself. playCountChange relies on this to serve both. The
// result is null before a panel exists or when the nested clip is missing.
MovieClipPtr MasteryRaceScreen::countRow() const {
    if (!_statsPanel) return nullptr;
    if (_race && _race->isRaceOpen()) return _statsPanel->getDescendantAs<MovieClip>("totalMastered");
    return _statsPanel;
}

void MasteryRaceScreen::buildStatsPanel() {
    const double scale = UIUtils::scaleRatio;
    // When the width ratio exceeds the general scale, the gap above the panel is halved. At scale
    // 1.5 with the playlist panel ending at 600, the panel starts at 630 instead of 660, before
    // the top offset is added.
    const bool wide = UIUtils::widthScaleRatio > scale;
    _statsPanel = clipOrEmpty(RANKING_LINKAGE);
    _statsPanel->gotoAndStop(1);
    _statsPanel->setScaleX(scale);
    _statsPanel->setScaleY(scale);
    _statsPanel->setX((UIUtils::stageWidth() - _statsPanel->width()) / 2);
    _statsPanel->setY(_playlistPanel->y() + _playlistPanel->height() + (wide ? 20 : 40) * scale +
                      MobileDeviceUtil::getPossibleTopOffset());
    masteryRaceScreenSetField(_statsPanel, "ranking.rank", "#" + UIUtils::getFormattedNumber(_race->userRank()));
    masteryRaceScreenSetField(_statsPanel, "ranking.rankText", translate("MY_RANK"));
    masteryRaceScreenSetField(_statsPanel, "average.average", UIUtils::getFormattedNumber(_race->averageScore()));
    masteryRaceScreenSetField(_statsPanel, "average.averageText", translate("AVG_SCORE"));
    masteryRaceScreenSetField(_statsPanel, "high.average", UIUtils::getFormattedNumber(_race->highScore()));
    masteryRaceScreenSetField(_statsPanel, "high.averageText", translate("HG_SCORE"));
    masteryRaceScreenSetField(_statsPanel, "rounds.rounds", UIUtils::getFormattedNumber(_race->nbRoundPlayed()));
    masteryRaceScreenSetField(_statsPanel, "rounds.roundsText", translate("NB_ROUND_PLAYED"));
    MovieClipPtr row = countRow();
    const int count = _race->masteredPlaylistsCount();
    // The count already includes the playlist just mastered, so the old value is one less: for 12
    // the row first shows 11 and playCountChange then swaps in 12.
    masteryRaceScreenSetField(row, "total", std::to_string(count - 1));
    masteryRaceScreenSetField(row, "totalNew", std::to_string(count));
    masteryRaceScreenSetField(row, "totalText", translate("NB_MASTERED_PL"));
    if (auto fresh = child(row, "totalNew")) fresh->setVisible(false);
    // Both counts keep their right edge; the left laurel ends 5 units left of them.
    auto old = row ? row->getDescendantAs<TextField>("total") : nullptr;
    auto fresh = row ? row->getDescendantAs<TextField>("totalNew") : nullptr;
    if (old && fresh) {
        // The edge must be read before auto-size changes the widths. With the old field at 100 and
        // 60 wide, the edge is 160; if the texts shrink to 24 and 30, the fields move to 136 and
        // 130, and a laurel 40 wide goes to 130 - 5 - 40 = 85. Taking the smaller x keeps the
        // laurel clear of both counts.
        const double right = old->x() + old->width();
        old->setAutoSize(TextAutoSize::Right);
        fresh->setAutoSize(TextAutoSize::Right);
        old->setX(right - old->width());
        fresh->setX(right - fresh->width());
        if (auto left = child(row, "leftLeaves")) left->setX(std::min(old->x(), fresh->x()) - 5 - left->width());
    }
    addChild(_statsPanel);
}

void MasteryRaceScreen::buildNoRankingPanel() {
    const double scale = UIUtils::scaleRatio;
    _statsPanel = clipOrEmpty(NO_RANKING_LINKAGE);
    _statsPanel->gotoAndStop(1);
    _statsPanel->setScaleX(scale);
    _statsPanel->setScaleY(scale);
    _statsPanel->setX((UIUtils::stageWidth() - _statsPanel->width()) / 2);
    _statsPanel->setY(_playlistPanel->y() + _playlistPanel->height() + 40 * scale + MobileDeviceUtil::getPossibleTopOffset());
    const int count = _race->masteredPlaylistsCount();
    masteryRaceScreenSetField(_statsPanel, "total", std::to_string(count - 1));
    masteryRaceScreenSetField(_statsPanel, "totalNew", std::to_string(count));
    masteryRaceScreenSetField(_statsPanel, "totalText", translate("NB_MASTERED_PL"));
    masteryRaceScreenSetField(_statsPanel, "notAvailable", translate("NO_MASTERY_REWARDS_AVAILABLE"));
    // The notice and the new count wait hidden until playPanelReveal shows them, 4.9 seconds after
    // render.
    if (auto text = child(_statsPanel, "notAvailable")) text->setVisible(false);
    if (auto fresh = child(_statsPanel, "totalNew")) fresh->setVisible(false);
    // Label, left laurel, count, right laurel: one group around the panel's centre.
    auto label = _statsPanel->getDescendantAs<TextField>("totalText");
    auto left = child(_statsPanel, "leftLeaves");
    auto old = _statsPanel->getDescendantAs<TextField>("total");
    auto fresh = _statsPanel->getDescendantAs<TextField>("totalNew");
    auto right = child(_statsPanel, "rightLeaves");
    // The group is laid out only when all five parts exist; otherwise they keep the positions they
    // have in the clip.
    if (label && left && old && fresh && right) {
        label->setAutoSize(TextAutoSize::Left);
        old->setAutoSize(TextAutoSize::Left);
        fresh->setAutoSize(TextAutoSize::Left);
        // The wider of the two counts reserves the space, so the laurels need not move when a
        // count gains a digit, as from 9 to 10.
        const double countWidth = std::max(old->width(), fresh->width());
        const double total = label->width() + 20 + left->width() + 10 + countWidth + 10 + right->width();
        // Children are placed in unscaled units, so the panel's scale is divided out. With a panel
        // of 640, a label of 200, laurels of 40 and counts of 20 and 30, the group is 350 wide and
        // starts at 145. The left laurel lands at 365, the counts at 420 and 415, and the right
        // laurel at 455, ending at 495, which leaves 145 on that side too.
        const double panelWidth = _statsPanel->width() / scale;
        double x = (panelWidth - total) / 2;
        label->setX(x);
        x += label->width() + 20;
        left->setX(x);
        x += left->width() + 10;
        old->setX(x + (countWidth - old->width()) / 2);
        fresh->setX(x + (countWidth - fresh->width()) / 2);
        x += countWidth + 10;
        right->setX(x);
    }
    addChild(_statsPanel);
}

void MasteryRaceScreen::buildFooter() {
    const double scale = UIUtils::widthScaleRatio;
    // A rotation builds the footer anew, so the old clip is removed first. The new buttons have no
    // taps until setUpFooterControls or collectAvailable has run.
    if (_footer) UIUtils::removeFromParent(_footer);
    _footer = clipOrEmpty(FOOTER_LINKAGE);
    _footer->setScaleX(scale);
    _footer->setScaleY(scale);
    _footer->setX((UIUtils::stageWidth() - 640 * scale) / 2);
    _footer->setY(UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset() - 10 * scale - _footer->height());
    if (DeviceUtil::isTablet()) {
        // Share a quarter of the stage, continue the rest less 30 units, 10 units apart.
        auto share = _footer->getDescendantAs<MovieClip>("shareButton");
        auto next = _footer->getDescendantAs<MovieClip>("continueButton");
        // Widths are divided by the scale because the buttons sit inside the scaled footer. On a
        // stage 1000 wide at scale 1.25, share gets 200 and continue (750 - 30) / 1.25 = 576; with
        // the gap the group covers 982.5, so the footer starts at 8.75.
        const double shareWidth = UIUtils::stageWidth() / 4 / scale;
        const double nextWidth = (UIUtils::stageWidth() * 3 / 4 - 30) / scale;
        // Only child 0 takes the new width. The other children keep their size and are centred
        // over it, since scaling the whole button would distort them.
        auto stretch = [](const MovieClipPtr& button, double width) {
            if (!button || button->numChildren() == 0) return;
            button->getChildAt(0)->setWidth(width);
            for (int i = 1; i < button->numChildren(); ++i) {
                const DisplayObjectPtr part = button->getChildAt(i);
                part->setX((width - part->width()) / 2);
            }
        };
        stretch(share, shareWidth);
        stretch(next, nextWidth);
        _footer->setX((UIUtils::stageWidth() - (shareWidth + 10 + nextWidth) * scale) / 2);
        if (share) share->setX(0);
        if (next) next->setX(shareWidth + 10);
    }
    // Remembered before playReveal pushes the footer below the stage; this is the height the rise
    // returns it to.
    _footerRestY = _footer->y();
    addChild(_footer);
}

void MasteryRaceScreen::setUpFooterControls() {
    const bool tablet = DeviceUtil::isTablet();
    // A rebuilt footer brings new buttons, so the taps of the old ones are cut before new ones are
    // connected.
    _shareTap.disconnect();
    _continueTap.disconnect();
    if (auto share = _footer->getDescendantAs<MovieClip>("shareButton")) {
        ShareButtonHelper::setupButtons(share->getDescendant("iosShare"), share->getDescendant("androidShare"));
        ButtonHelper::setupButton(share, nullptr, tablet);
        _shareTap = share->addEventListener(MouseEvent::CLICK, [this] { onShare(); }, _life);
    }
    if (auto next = _footer->getDescendantAs<MovieClip>("continueButton")) {
        masteryRaceScreenSetField(next, "text", translate("CONTINUE_BTN"));
        ButtonHelper::setupButton(next, nullptr, tablet);
        _continueTap = next->addEventListener(MouseEvent::CLICK, [this] { onContinue(); }, _life);
    }
}

// The time is a delay from this call, not from render, and the starting alpha is not touched: the
// caller has to make the part transparent first.
void MasteryRaceScreen::fadeIn(const DisplayObjectPtr& part, double time, double alpha) {
    if (!part) return;
    Tween::to(part, FADE, {{"alpha", alpha}}, {.delay = time, .ease = "strongOut", .owner = _life.guard()});
}

void MasteryRaceScreen::playReveal() {
    const Guard owner = _life.guard();
    const double scale = UIUtils::scaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    // 0
    _titleHeader->setY(top - 150 * scale);
    _playlistPanel->setAlpha(0);
    _statsPanel->setVisible(false);
    _footer->setY(UIUtils::stageHeight());
    placeFireworks(true);
    // 0.95 to 1.5
    Tween::delayedCall(0.95, [this] { _titleHeader->setVisible(true); }, {.owner = owner});
    Tween::to(_titleHeader, 0.5, {{"y", top}}, {.delay = 1.0, .ease = "popUp", .owner = owner});
    // The panel reveal hangs on the end of this fade, 1.0 + 0.5 = 1.5 seconds after render.
    // Changing the delay or the duration shifts everything in playPanelReveal unless its START
    // changes too.
    Tween::to(_playlistPanel, 0.5, {{"alpha", 1}},
              {.delay = 1.0, .ease = "strongOut", .owner = owner, .onComplete = [this] { playPanelReveal(); }});
    Tween::delayedCall(1.0, [] { UIUtils::playSound(SoundBundler::SoundMasteryPlaylist); }, {.owner = owner});
    // 2.0
    Tween::delayedCall(2.0, [this] {
        if (auto stamp = _playlistPanel->getDescendantAs<MovieClip>("mastered")) stamp->gotoAndPlay(2);
    }, {.owner = owner});
    // 3.0
    Tween::delayedCall(3.0, [this] { burst(); }, {.owner = owner});
    // 5.0 to 5.8
    Tween::to(_footer, 0.8, {{"y", _footerRestY}}, {.delay = FOOTER_RISE, .ease = "popUp", .owner = owner});
}

void MasteryRaceScreen::playPanelReveal() {
    // Times of the panel reveal are counted from render; it starts at 1.5.
    constexpr double START = 1.5;
    const Guard owner = _life.guard();
    // The panel becomes visible in the same call that makes its parts transparent, so nothing
    // flashes up before its fade.
    _statsPanel->setVisible(true);
    if (_race->isRaceOpen()) {
        const std::vector<std::pair<const char*, double>> parts = {
            {"ranking", 3.5}, {"average", 3.8}, {"high", 4.1}, {"rounds", 4.4}, {"line", 4.7}, {"totalMastered", 4.7}};
        for (const auto& [name, time] : parts) {
            // Subtracting START turns a time since render into a delay from now: the ranking at
            // 3.5 fades in 2.0 seconds after this call. Parts missing from the clip are passed
            // over.
            if (auto part = child(_statsPanel, name)) {
                part->setAlpha(0);
                fadeIn(part, time - START, std::string(name) == "line" ? 0.5 : 1);
            }
        }
        if (auto bar = child(_statsPanel, "blueDivider")) bar->setAlpha(0);
        Tween::delayedCall(3.4 - START, [] { UIUtils::playSound(SoundBundler::SoundMasteryInfoReveal); }, {.owner = owner});
        // The count row starts to fade in at 4.7 and needs 0.5 seconds, so the swap begins when
        // the old count is fully visible.
        Tween::delayedCall(5.2 - START, [this] { playCountChange(); }, {.owner = owner});
    } else {
        _statsPanel->setAlpha(0);
        // Without a ranking the panel fades in as a whole, from 4.4 to 4.9, and the notice and the
        // count change follow right at its end.
        fadeIn(_statsPanel, 4.4 - START);
        Tween::delayedCall(4.9 - START, [this] {
            if (auto text = child(_statsPanel, "notAvailable")) text->setVisible(true);
            playCountChange();
        }, {.owner = owner});
    }
}

void MasteryRaceScreen::playCountChange() {
    MovieClipPtr row = countRow();
    auto old = child(row, "total");
    auto fresh = child(row, "totalNew");
    if (!old || !fresh) return;
    const Guard owner = _life.guard();
    fresh->setVisible(true);
    fresh->setAlpha(0);
    // The target is the old count's y, read before that field starts to move. With the old count
    // at 50, the new one glides to 50 while the old one sinks to 80 and fades out.
    Tween::to(fresh, FADE, {{"y", old->y()}, {"alpha", 1}}, {.ease = "strongOut", .owner = owner});
    // The weak pointer keeps the stored callback from holding the text field alive after its panel
    // is gone.
    std::weak_ptr<DisplayObject> weakOld = old;
    Tween::to(old, FADE, {{"y", old->y() + 30}, {"alpha", 0}},
              {.ease = "strongOut", .owner = owner, .onComplete = [weakOld] {
                   if (auto o = weakOld.lock()) o->setVisible(false);
               }});
}

void MasteryRaceScreen::placeFireworks(bool first) {
    const double scale = UIUtils::scaleRatio;
    _firework2->setScaleX(scale);
    _firework2->setScaleY(scale);
    _firework3->setScaleX(scale);
    _firework3->setScaleY(scale);
    // One firework goes low on the left and the other higher on the right; false swaps the two
    // sides. Only the reveal passes true here, endBurst passes false for the bursts that follow.
    _firework2->setX((first ? 120 : 500) * scale);
    _firework2->setY((first ? 400 : 330) * scale);
    _firework3->setX((first ? 500 : 120) * scale);
    _firework3->setY((first ? 330 : 400) * scale);
}

void MasteryRaceScreen::burst() {
    // burst and endBurst schedule each other, 2 seconds of fireworks and 1 second of pause, until
    // the stop flag breaks the chain.
    if (_fireworksHasBeenStopped) return;
    UIUtils::playSound(SoundBundler::SoundPartyFirework);
    // Index 1 places the fireworks above the lowest child and below the rest; with no children it
    // falls back to 0, since an index past the end would be out of range. Both go in at the same
    // index, so the second insertion ends up beneath the first.
    const int at = std::min(1, numChildren());
    addChildAt(_firework3, at);
    addChildAt(_firework2, at);
    _firework2->gotoAndPlay(1);
    _firework3->gotoAndPlay(1);
    Tween::delayedCall(2.0, [this] { endBurst(); }, {.owner = _life.guard()});
}

void MasteryRaceScreen::endBurst() {
    if (_fireworksHasBeenStopped) return;
    _firework2->stop();
    _firework3->stop();
    UIUtils::removeFromParent(_firework2);
    UIUtils::removeFromParent(_firework3);
    placeFireworks(false);
    Tween::delayedCall(1.0, [this] { burst(); }, {.owner = _life.guard()});
}

void MasteryRaceScreen::stopFireworks() {
    // A burst or endBurst call that is already scheduled still fires, but it sees the flag and
    // returns without scheduling the next one.
    _fireworksHasBeenStopped = true;
    _firework2->stop();
    _firework3->stop();
    UIUtils::removeFromParent(_firework2);
    UIUtils::removeFromParent(_firework3);
}

void MasteryRaceScreen::onShare() {
    // The tap stays off until the picture arrives, so a second tap can't start another screenshot
    // in the meantime.
    _shareTap.disconnect();
    UIUtils::playClick();
    stopFireworks();
    // Fireworks and confetti are taken off before the screenshot is requested, which keeps them
    // out of the shared picture.
    if (_confetti) {
        _confetti->stop();
        UIUtils::removeFromParent(_confetti);
        _confetti.reset();
    }
    _screenshot.disconnect();
    const Guard alive = _life.guard();
    _screenshot = UIUtils::takeScreenshot(
        std::static_pointer_cast<Sprite>(shared_from_this()),
        [this, alive](const BitmapDataPtr& picture) {
            if (alive.expired()) return;
            ScreenshotData data;
            data.screenshot = picture;
            const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
            if (const auto& manager = registry ? registry->shareManager() : nullptr) manager->shareScreenshot(data, SHARE_REF);
            // The button is looked up again because a rotation during the wait may have replaced
            // the footer. The tap comes back even when no share manager was available.
            if (auto share = _footer ? _footer->getDescendantAs<MovieClip>("shareButton") : nullptr)
                _shareTap = share->addEventListener(MouseEvent::CLICK, [this] { onShare(); }, _life);
        },
        SHARE_BACKGROUND);
}

void MasteryRaceScreen::onContinue() {
    if (!_race) return;
    // A closed race has no rewards to present, so continue ends the screen directly. In both
    // branches the tap is cut so that the step can't be started twice.
    if (!_race->isRaceOpen()) {
        _continueTap.disconnect();
        UIUtils::playClick();
        stopFireworks();
        finish();
        return;
    }
    UIUtils::playClick();
    // Hidden, not removed: onOrientationChanged carries the visible flag over to a rebuilt footer,
    // so a rotation does not bring the buttons back.
    _footer->setVisible(false);
    _continueTap.disconnect();
    stopFireworks();
    startRankTransition();
}

void MasteryRaceScreen::onOrientationChanged() {
    // Rotations can arrive while the screen still waits for the round. Without a footer nothing
    // has been built, and render will use the new stage size anyway.
    if (!_footer || !stage()) return;
    const double width = UIUtils::stageWidth();
    // A part with a negative x keeps its place instead of being pulled back to the centre.
    for (const MovieClipPtr& part : {_statsPanel, _playlistPanel, _titleHeader})
        if (part && part->x() >= 0) part->setX((width - part->width()) / 2);
    if (_picture) _picture->setX(400);
    if (_rewardsHeader) _rewardsHeader->setX(width * 1.5);
    // The footer of the current phase comes back with its texts and taps.
    const bool visible = _footer->visible();
    // The old footer's state has to be read before buildFooter replaces it with a clip that stands
    // at its resting height.
    const bool risen = _footer->y() < UIUtils::stageHeight();
    buildFooter();
    _footer->setVisible(visible);
    if (_phase == Phase::Reveal && !risen) {
        // Still waiting for its rise at 5 s.
        const double elapsed = (Loop::current().now() - _renderedAt) / 1000.0;
        // The new footer needs its own rise, as the earlier tween moves the discarded clip. A
        // rotation 2 seconds after render leaves a delay of 3; once the 5 seconds have passed, the
        // delay is held at 0 and the footer rises at once.
        _footer->setY(UIUtils::stageHeight());
        Tween::to(_footer, 0.8, {{"y", _footerRestY}}, {.delay = std::max(0.0, FOOTER_RISE - elapsed), .ease = "popUp", .owner = _life.guard()});
    }
    if (_phase == Phase::CollectAvailable) {
        // The taps of the discarded buttons are cut first, because in this phase collectAvailable
        // runs in place of setUpFooterControls.
        _shareTap.disconnect();
        _continueTap.disconnect();
        collectAvailable();
        _footer->setY(_footerRestY);
    } else if (_phase == Phase::Reveal) {
        setUpFooterControls();
    } else {
        // Sharing stays possible in the remaining phases, but continue is cut again: it has
        // already been used, and another tap would restart the rank transition.
        setUpFooterControls();
        _continueTap.disconnect();
    }
}

}  // namespace qx
