// The postgame's second phase: the move into the results leaderboard, the footer and the
// rotation of a tablet.
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "party/logic/Party.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/MeProgressView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/PostgameView.h"
#include "party/round/ResultsLeaderboardView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

constexpr double FOOTER_SLIDE_TIME = 0.25;
// Measured in the footer's own y units, so the slide starts just out of sight under the stage's
// bottom edge.
constexpr double FOOTER_START_BELOW = 5;

double headerHeight() { return IPartyHeaderView::HEADER_HEIGHT; }
double topOffset() { return MobileDeviceUtil::getPossibleTopOffset(); }
double bottomOffset() { return MobileDeviceUtil::getPossibleBottomOffset(); }

}  // namespace

// Refuses with a failed future when the view is disposed or has no clip or no round in
// _playthrough, since the leaderboard is built from that round. Otherwise the move is queued
// behind whatever the timeline still holds. Setting _startedFinishing also switches
// onOrientationChanged() from recentring the first phase to rebuilding the leaderboard.
FuturePtr PostgameView::finishPostgame() {
    if (_disposed || !_clip || !_playthrough) return Future::failed("PostgameView not usable");
    _startedFinishing = true;
    if (auto rounds = text("rounds")) rounds->setVisible(false);
    _phaseDone = std::make_shared<TriggerFuture>();
    renewTimelineIfDone();
    _timeline.appendCall([this] {
        if (auto level = child("levelInfo")) level->setVisible(false);
    });
    // A skip asked for earlier runs out the rest of the queue at once. That can leave the timeline
    // finished, so it is renewed before the move is appended; the move comes after the jump and is
    // not jumped over.
    if (_skippingToEnd) {
        _timeline.jumpToEnd();
        renewTimelineIfDone();
    } else {
        _timeline.appendCall([this] { listenForTaps(); });
    }
    _timeline.appendCall([this] { appendMoveToLeaderboard(); });
    return _phaseDone;
}

void PostgameView::renewTimelineIfDone() {
    // A timeline that has run out does not play calls appended at its end: go on with a fresh one.
    if (_timeline.isActive()) return;
    _timeline.kill();
    _timeline = Timeline::create({.owner = _life.guard()});
}

// Serves both the first move and a rotated tablet, taking down the previous header, list and view
// before making new ones. Without a screen or a round it returns early and leaves what stands
// untouched. For a rotation the header starts opaque; otherwise it starts transparent and
// appendMoveToLeaderboard() fades it in.
void PostgameView::buildLeaderboard(bool forRotation) {
    DisplayObjectContainer* parent = screen();
    if (!parent || !_playthrough) return;
    const double s = UIUtils::scaleRatio;
    const double w = UIUtils::widthScaleRatio;
    // The parent is drawn at scaleRatio, so a factor of w / s makes the pieces appear at
    // widthScaleRatio. With s = 2 and w = 3 the factor is 1.5, and a stage 1920 wide is 1920 / 3 =
    // 640 of their units.
    const double scale = w / s;
    const std::shared_ptr<Party> party = _playthrough->quiz() ? _playthrough->quiz()->party() : nullptr;

    _headerClick = ScopedConnection();
    if (_leaderboardView) {
        // The replaced view goes first, so that its climb never brings a second footer.
        _leaderboardView->dispose();
        _leaderboardView.reset();
    }
    if (_leaderboardHeader) UIUtils::removeFromParent(_leaderboardHeader);
    if (_leaderboardSprite) UIUtils::removeFromParent(_leaderboardSprite);

    _leaderboardHeader = ClipLibrary::instance().create(HEADER_CLIP);
    _leaderboardHeader->setScaleX(scale);
    _leaderboardHeader->setScaleY(scale);
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(HEADER_COLOR);
    background->graphics().drawRect(0, 0, UIUtils::stageWidth() / w, headerHeight());
    background->graphics().endFill();
    _leaderboardHeader->addChildAt(background, 0);
    _leaderboardHeader->setY(topOffset() / s);
    _leaderboardHeader->setAlpha(forRotation ? 1 : 0);
    const bool tablet = DeviceUtil::isTablet();
    if (auto title = _leaderboardHeader->getDescendantAs<TextField>("headerText")) {
        title->setText(party ? party->name() : std::string());
        TranslationManager::adjustLocalizedTextfield(title, false);
        if (tablet) title->setX((UIUtils::stageWidth() / w - title->width()) / 2);
    }
    if (auto time = _leaderboardHeader->getDescendantAs<TextField>("timeText")) {
        std::string line;
        if (party) {
            line = party->getState() == Party::STATE_WAITING ? TranslationManager::instance().getText("PARTY_WAITING_TITLE")
                                                            : PartyViewTextUtils::getTimeDescription(*party);
            if (party->hasLimitedRounds())
                line += "  \u2022  " + TranslationManager::instance().getText("ROUNDS_SHORT", Value::object({{"numRounds", party->maxRounds()}}));
        }
        time->setText(line);
        TranslationManager::adjustLocalizedTextfield(time, true);
        if (tablet) time->setX((UIUtils::stageWidth() / w - time->width()) / 2);
    }

    _leaderboardSprite = ClipLibrary::instance().create(LEADERBOARD_CLIP);
    auto rewardHeader = _leaderboardSprite->getDescendantAs<MovieClip>("rewardHeader");
    if (rewardHeader) rewardHeader->setVisible(false);
    _leaderboardSprite->setScaleX(scale);
    _leaderboardSprite->setScaleY(scale);
    auto container = std::make_shared<Sprite>();
    container->setY(headerHeight() + topOffset() / w);
    _leaderboardSprite->addChild(container);
    // The rectangle fills what the header and the top inset leave. With a stage 1920 high, an
    // inset of 60, w = 3 and a header of 100, the container starts at 100 + 20 = 120 and the
    // height is 1860 / 3 - 100 = 520, so it ends at 640, the stage's bottom.
    const Rectangle rect{0, 0, UIUtils::stageWidth() / w, (UIUtils::stageHeight() - topOffset()) / w - headerHeight()};
    parent->addChildAt(_leaderboardSprite, 0);
    parent->addChildAt(_leaderboardHeader, 1);

    const auto& footer = _footer;
    const double footerHeight = footer ? footer->height() : 0;
    ++_leaderboardGeneration;
    _leaderboardView = std::make_unique<ResultsLeaderboardView>(_leaderboardSprite, container, rect, rewardHeader,
                                                                footerHeight + bottomOffset() / w, &_onProfileClicked);
    _headerClick = _leaderboardHeader->addEventListener(MouseEvent::CLICK, [this] {
        if (_leaderboardView) _leaderboardView->scrollToTop();
    }, _life.guard());

    // The portrait's origin is carried over the stage into the list's coordinates, before
    // appendMoveToLeaderboard() shifts the list sideways. A portrait that is not on the stage has
    // no such position, and the view is then initialised without one.
    std::optional<Point> avatar;
    if (_meView && _meView->sprite() && _meView->sprite()->stage()) {
        Point origin = _leaderboardSprite->globalToLocal(_meView->sprite()->localToGlobal(Point{0, 0}));
        origin.y -= headerHeight();
        avatar = origin;
    }
    _leaderboardView->initForAnimation(party, _playthrough->getMyFinalScore(), avatar);
}

std::optional<Rectangle> PostgameView::portraitTargetOf() const {
    if (!_leaderboardView || !_meView || !_meView->sprite()) return std::nullopt;
    return _leaderboardView->stagePortraitBounds();
}

// Runs from the timeline because it measures the portrait where the earlier animations have left
// it. If there is no leaderboard afterwards, it completes the phase at once, so that whoever waits
// on finishPostgame() is not left hanging.
void PostgameView::appendMoveToLeaderboard() {
    if (_disposed) return;
    if (_currentFeedbackText) _currentFeedbackText->setVisible(false);
    if (auto playlist = text("playlistName")) playlist->setVisible(false);
    for (const char* name : {"extraXPBonus", "levelInfo"})
        if (auto part = child(name)) UIUtils::removeFromParent(part);
    if (_levelProgressView) _levelProgressView->dispose();
    buildLeaderboard(false);
    if (!_leaderboardView) {
        if (_phaseDone) _phaseDone->complete();
        return;
    }

    std::vector<TimelineItem> group;
    if (auto banner = child("topBanner")) {
        group.emplace_back(Tween::to(banner, 0.5, {{"y", -banner->height()}}));
        group.emplace_back(Tween::to(banner, 0.25, {{"alpha", 0}}));
    }
    group.emplace_back(Tween::to(_leaderboardHeader, 0.5, {{"alpha", 1}}));
    const double stageUnits = UIUtils::stageWidth() / UIUtils::scaleRatio;
    _leaderboardSprite->setX(stageUnits);
    group.emplace_back(Tween::to(_leaderboardSprite, 0.5, {{"x", 0}}));
    if (const auto bounds = portraitTargetOf()) {
        const MovieClipPtr& portrait = _meView->sprite();
        _meView->hideScoreAndRibbon();
        _meView->hideName();
        const DisplayObjectPtr picture = _meView->portraitClip() ? _meView->portraitClip() : portrait;
        const Rectangle now = picture->getBounds(nullptr);
        if (now.width > 0 && portrait->parent()) {
            // Fits the picture inside the portrait, not the portrait's origin, onto the target.
            // Say the picture is 200 wide on the stage, the target 100 and the portrait's scale 2:
            // the new scale is 1. If the picture's local centre is at 60 and the target's centre
            // at 300, x becomes 300 - 60 * 1 = 240. The width check above keeps the division from
            // hitting zero.
            const double factor = bounds->width / now.width;
            const double scale = portrait->scaleX() * factor;
            const Point centre = portrait->parent()->globalToLocal(Point{bounds->x + bounds->width / 2, bounds->y + bounds->height / 2});
            const Rectangle local = picture->getBounds(portrait.get());
            const double x = centre.x - (local.x + local.width / 2) * scale;
            const double y = centre.y - (local.y + local.height / 2) * scale;
            group.emplace_back(Tween::to(portrait, 0.5, {{"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}}));
        }
    }
    _timeline.appendGroup(group);
    // Remembered so that a rotation during the move or the climb is noticed: buildLeaderboard()
    // raises the counter, and the callbacks of the replaced leaderboard then bring up no footer,
    // which the rotation has already placed.
    const int generation = _leaderboardGeneration;
    _timeline.appendCall([this, generation] {
        if (_meView && _meView->sprite()) _meView->sprite()->setVisible(false);
        if (generation != _leaderboardGeneration || !_leaderboardView) return;
        const Guard alive = _life.guard();
        _leaderboardView->doAnimation()->onSuccess([this, alive, generation] {
            if (alive.expired() || generation != _leaderboardGeneration) return;
            showFooter(true);
        });
    });
    // The phase ends when the climb has been started, not when it is over, so the footer may come
    // up after the future has completed.
    const TriggerFuturePtr done = _phaseDone;
    _timeline.appendCall([done] {
        if (done) done->complete();
    });
}

// Reached from the end of the climb with the slide, and from a rotation without it, so it has to
// cope with a footer that is already up.
void PostgameView::showFooter(bool animated) {
    const auto& footer = _footer;
    if (!footer || !_leaderboardView || !_leaderboardView->parentSprite()) return;
    ++_footerShownCount;
    const double w = UIUtils::widthScaleRatio;
    const auto background = footer->getChildAt(0);
    const auto next = footer->getDescendantAs<MovieClip>("nextButton");
    if (DeviceUtil::isTablet()) {
        const double units = UIUtils::stageWidth() / w;
        footer->setX((units - (background ? background->width() : footer->width())) / 2);
        if (background) {
            background->setX(_footerBgDrawnX);
            // Widens the background evenly to both sides. With a drawn width of 640, a footer x of
            // 50 and w = 2 it becomes 640 + 400 + 20 = 1060 wide and moves left by (1060 - 640) /
            // 2 = 210.
            background->setWidth(_footerBgInitialWidth + 4 * footer->x() * w + 20);
            background->setX(_footerBgDrawnX - (background->width() - _footerBgInitialWidth) / 2);
        }
        if (next && next->numChildren() > 0) {
            const auto nextBg = next->getChildAt(0);
            // Growth is taken from the present width, so a second showing shifts things just by
            // the difference. From 600 to 1004 it is 404: the button moves left by 202 and its
            // label right by 202.
            const double before = nextBg->width();
            nextBg->setWidth((UIUtils::stageWidth() - 40) / w);
            const double growth = nextBg->width() - before;
            next->setX(next->x() - growth / 2);
            if (auto label = next->getDescendantAs<TextField>("text")) label->setX(label->x() + growth / 2);
        }
    }
    // Added once, under the footer's other children, and before the height is measured below so
    // that the measurement counts it.
    if (MobileDeviceUtil::isIOSWithSafeArea() && !_footerFiller) {
        auto filler = UIUtils::createIPhoneXPaddingShape(footer->height() - 1, 640 * w, bottomOffset() / w + 1, 0xFFFFFF);
        if (DeviceUtil::isTablet()) filler->setX(-filler->width() / 2 / w);
        footer->addChildAt(filler, 0);
        _footerFiller = filler;
    }
    if (_avatarLayer) _avatarLayer->setVisible(false);
    const auto& parent = _leaderboardView->parentSprite();
    parent->addChild(footer);
    // With a stage 1920 high, w = 3 and a footer 100 high, the bottom is 640: the footer rests at
    // 540 and its slide starts at 645.
    const double bottom = UIUtils::stageHeight() / w;
    const double height = footer->getBounds(footer.get()).height;
    footer->setVisible(true);
    if (animated) {
        footer->setY(bottom + FOOTER_START_BELOW);
        Tween::to(footer, FOOTER_SLIDE_TIME, {{"y", bottom - height}}, {.owner = _life.guard()});
    } else {
        footer->setY(bottom - height);
    }
    // The connection check keeps a rotation from adding a second listener, and _nextClicked lets
    // Next be reported once.
    if (next && !_nextClick.connected() && !_nextClicked) {
        _nextClick = next->addEventListener(MouseEvent::CLICK, [this] {
            if (_nextClicked) return;
            _nextClicked = true;
            _nextClick = ScopedConnection();
            _onNextClicked.dispatch();
        }, _life.guard());
    }
}

void PostgameView::onOrientationChanged() {
    if (_disposed || !_clip || !_clip->stage()) return;
    if (!_startedFinishing) {
        for (const char* name : {"topBanner", "playlistName", "extraXPBonus"}) centreX(_clip->getChildByName(name));
        if (_meView) centreX(_meView->sprite());
        if (auto level = child("levelInfo")) {
            const double drop = DeviceUtil::isLandscape() ? LEVEL_TABLET_DROP_LANDSCAPE : LEVEL_TABLET_DROP_PORTRAIT;
            if (_meView && _meView->sprite()) level->setX(_meView->sprite()->x() + 20 - level->width() / 2);
            // Counted from the drawn height, not the present one, so repeated turns do not add up:
            // a drawn y of 100 gives 400 in landscape and 500 in portrait.
            level->setY(_levelDrawnY + drop);
        }
        _timeline.jumpToEnd();
        return;
    }
    if (!_leaderboardView) return;
    buildLeaderboard(true);
    if (!_leaderboardView) return;
    if (auto banner = child("topBanner")) banner->setAlpha(0);
    if (_meView && _meView->sprite()) {
        _meView->hideScoreAndRibbon();
        _meView->hideName();
        _meView->sprite()->setVisible(false);
    }
    // The climb is started and finished in one go, as the player should see its end state after
    // the turn. Its future is ignored because the footer is placed directly below.
    _leaderboardView->doAnimation();
    _leaderboardView->skipToEnd();
    _leaderboardSprite->setX(0);
    if (_footer && _footer->numChildren() > 0) {
        const auto background = _footer->getChildAt(0);
        background->setWidth(_footerBgInitialWidth);
        background->setX(_footerBgDrawnX);
    }
    showFooter(false);
}

}  // namespace qx
