// The reward and collect sequence of MasteryRaceScreen: the race's rewards after the continue
// tap, then the collect, the badges' flight into the player's picture and the exit.
#include <algorithm>

#include "app/loading/CachedAssetType.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "playlists/MasteryRaceLeaderboardScreen.h"
#include "playlists/MasteryRaceScreen.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

using namespace playlist_info_helpers;

namespace {

// Length in seconds of one tween step. The delays in the reveal and collect are laid out around
// it, so a change also moves the moments when collectAvailable() and badgeFlight() run.
constexpr double STEP = 0.5;
constexpr std::uint32_t RANKING_NORMAL_COLOR = 0xFEE93B;
constexpr std::uint32_t RANKING_PRESSED_COLOR = 0xFFB500;

// Tolerates a null clip, so callers only have to test the result.
DisplayObjectPtr masteryRaceScreenRewardsChild(const MovieClipPtr& clip, const std::string& path) { return clip ? clip->getDescendant(path) : nullptr; }

// Text for a clip or field that cannot be found is dropped silently, so a layout lacking the part
// still runs.
void masteryRaceScreenRewardsSetField(const MovieClipPtr& clip, const std::string& path, const std::string& text) {
    if (auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr) FontManager::setFormatedText(field, text);
}

// A race without a score reward counts as 0, which in onCollect() means no flying copies and a
// counter that starts at its final value.
int rewardAmount(const MasteryRaceInfo& race) { return race.userScoreReward() ? race.userScoreReward()->amount() : 0; }

}  // namespace

// Half of what the stage has beyond a canvas 640 units wide at the current scale: a stage of 800
// at scale 1 gives (800 - 640) / 2 = 80.
double MasteryRaceScreen::canvasMargin() const { return (UIUtils::stageWidth() - 640 * UIUtils::scaleRatio) / 2; }

// Measured in this screen's coordinates, because the reward clips placed at this point are
// children of the screen and not of the stats panel. A part that is not found yields the origin.
Point MasteryRaceScreen::topRightOf(const char* part) const {
    DisplayObjectPtr shown = masteryRaceScreenRewardsChild(_statsPanel, part);
    if (!shown) return {0, 0};
    const Rectangle bounds = shown->getBounds(this);
    return {bounds.x + bounds.width, bounds.y};
}

// Brings the header in from the right while the playlist panel and title leave to the left. The
// header's tween calls startRewardReveal() when it ends, so the sequence goes on only through that
// callback. The guard is passed as owner because the callback holds a bare this.
void MasteryRaceScreen::startRankTransition() {
    _phase = Phase::RankTransition;
    const Guard owner = _life.guard();
    const double scale = UIUtils::scaleRatio;
    const double width = UIUtils::stageWidth();
    _rewardsHeader = clipOrEmpty(HEADER_LINKAGE);
    _rewardsHeader->setScaleX(scale);
    _rewardsHeader->setScaleY(scale);
    masteryRaceScreenRewardsSetField(_rewardsHeader, "youMastered", _genre->getName());
    masteryRaceScreenRewardsSetField(_rewardsHeader, "playlistName", translate("MASTERY_REWARDS_TITLE"));
    // With a stage 640 wide the header starts at x = 960, and one 600 wide comes to rest at (640 -
    // 600) / 2 = 20.
    _rewardsHeader->setX(width * 1.5);
    _rewardsHeader->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_rewardsHeader);
    _footer->setVisible(false);
    for (const MovieClipPtr& part : {_playlistPanel, _titleHeader}) {
        // Held weakly so that the pending callback does not keep the clip alive; if it is gone by
        // then, there is nothing left to hide.
        std::weak_ptr<MovieClip> weak = part;
        Tween::to(part, 0.8, {{"x", -width}}, {.ease = "strongOut", .owner = owner, .onComplete = [weak] {
                      if (auto p = weak.lock()) p->setVisible(false);
                  }});
    }
    Tween::to(_rewardsHeader, 0.8, {{"x", (width - _rewardsHeader->width()) / 2}},
              {.ease = "strongOut", .owner = owner, .onComplete = [this] { startRewardReveal(); }});
}

// Builds the badge holders and the bag, still transparent, at the corners of the statistics they
// belong to. It must run before the reveal queues their tweens, since startRewardReveal() tests
// these members for null to choose positions and steps. badges[0] is the major and badges[1] the
// minor; further entries are not shown.
void MasteryRaceScreen::makeRewardObjects() {
    const double scale = UIUtils::scaleRatio;
    const std::vector<PartyBadgePtr>& badges = _race->userLeaderboardReward();
    const Point rank = topRightOf("ranking");
    auto makeHolder = [&](const PartyBadgePtr& badge) {
        MovieClipPtr holder = clipOrEmpty(BADGE_HOLDER_LINKAGE);
        holder->setScaleX(scale);
        holder->setScaleY(scale);
        holder->setX(rank.x);
        holder->setY(rank.y);
        holder->setAlpha(0);
        // The view is drawn inside the holder's first child. Without that child or an installed
        // factory the holder still joins the screen and takes part in the tweens, only with no
        // view in it.
        if (holder->numChildren() > 0) {
            auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder->getChildAt(0));
            IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
            if (container && factory) {
                container->setX(0);
                container->setY(0);
                if (std::unique_ptr<IPartyBadgeView> view = factory->create(container)) {
                    view->setBadge(badge);
                    // Kept in a member, because the unique_ptr would otherwise destroy the view at
                    // the end of this block.
                    _badgeViews.push_back(std::move(view));
                }
            }
        }
        addChild(holder);
        return holder;
    };
    // The minor first, so that the major is drawn above it.
    if (badges.size() > 1) _minorHolder = makeHolder(badges[1]);
    if (!badges.empty()) _majorHolder = makeHolder(badges[0]);
    if (_race->userScoreReward()) {
        const Point average = topRightOf("average");
        _bag = clipOrEmpty(BAG_LINKAGE);
        _bag->setScaleX(scale);
        _bag->setScaleY(scale);
        _bag->setX(average.x);
        _bag->setY(average.y);
        _bag->setAlpha(0);
        // The amount is filled in now but stays hidden until the bag's tween in the reveal has
        // ended.
        if (auto amount = _bag->getDescendantAs<TextField>("powerUpAmount")) {
            FontManager::setFormatedText(amount, std::to_string(rewardAmount(*_race)));
            amount->setVisible(false);
        }
        addChild(_bag);
    }
}

// Queues nearly the whole reveal in one go, with delays counted from this call, the R of the notes
// below: first the ranking with its badges, then the average with the bag. Only the steps after
// the bag's arrival are chained to its tween. Both branches end in collectAvailable().
void MasteryRaceScreen::startRewardReveal() {
    _phase = Phase::RewardReveal;
    const Guard owner = _life.guard();
    const double scale = UIUtils::scaleRatio;
    const double x0 = canvasMargin();
    const DisplayObjectPtr bar = masteryRaceScreenRewardsChild(_statsPanel, "blueDivider");
    const DisplayObjectPtr rank = masteryRaceScreenRewardsChild(_statsPanel, "ranking");
    const DisplayObjectPtr average = masteryRaceScreenRewardsChild(_statsPanel, "average");
    // The average is in this list because it is dimmed with the others while the ranking is
    // featured; at 2.1 the two change places.
    const std::vector<DisplayObjectPtr> rest = {average, masteryRaceScreenRewardsChild(_statsPanel, "high"), masteryRaceScreenRewardsChild(_statsPanel, "rounds"),
                                                masteryRaceScreenRewardsChild(_statsPanel, "line"), masteryRaceScreenRewardsChild(_statsPanel, "totalMastered")};
    auto to = [&](const DisplayObjectPtr& part, double delay, const TweenProperties& props, Ease ease = "strongOut",
                  double duration = STEP, std::function<void()> done = {}) {
        // Absent parts are skipped here, so the calls below need no tests. Overwrite is off
        // because one part gets several tweens queued at the same moment, and they must not cancel
        // each other.
        if (part) Tween::to(part, duration, props, {.delay = delay, .ease = ease, .overwrite = false, .owner = owner, .onComplete = std::move(done)});
    };
    // R
    to(bar, 0, {{"alpha", 1}});
    to(rank, 0, {{"scaleXAroundCenter", 1.05}, {"scaleYAroundCenter", 1.05}});
    for (const DisplayObjectPtr& part : rest) to(part, 0, {{"alpha", 0.3}});
    UIUtils::playSound(SoundBundler::SoundMasteryTextHighlight);
    makeRewardObjects();
    // R + 0.3
    if (rank) Tween::to(rank, STEP, {{"scaleXAroundCenter", 1}, {"scaleYAroundCenter", 1}}, {.delay = 0.3, .ease = "popUp", .owner = owner});
    // A lone major badge goes to the middle of the canvas, while one with a minor beside it stops
    // further left. At scale 1 with a margin of 80, the lone badge goes to x = 80 + 320 = 400 and
    // at 1.4 moves on to 80 + 180 = 260.
    const bool minor = _minorHolder != nullptr;
    to(_majorHolder, 0.3, {{"alpha", 1}, {"x", x0 + (minor ? 250 : 320) * scale}, {"y", 350 * scale}, {"scaleX", 4 * scale}, {"scaleY", 4 * scale}});
    // The sound runs on its own timer and not on the badge's tween, so it needs its own test that
    // there is a badge.
    if (_majorHolder) Tween::delayedCall(0.3, [] { UIUtils::playSound(SoundBundler::SoundMasteryRewardBadge); }, {.owner = owner});
    // R + 0.5
    to(_minorHolder, 0.5, {{"alpha", 1}, {"x", 400 * scale}, {"y", 350 * scale}, {"scaleX", 4 * scale}, {"scaleY", 4 * scale}});
    // R + 1.4
    to(_majorHolder, 1.4, {{"x", x0 + (minor ? 120 : 180) * scale}, {"scaleX", 3 * scale}, {"scaleY", 3 * scale}});
    to(_minorHolder, 1.4, {{"x", x0 + 230 * scale}, {"scaleX", 3 * scale}, {"scaleY", 3 * scale}});
    // R + 2.1
    if (bar) to(bar, 2.1, {{"y", bar->y() + 56}, {"height", bar->height() - 10}});
    to(average, 2.1, {{"alpha", 1}});
    to(rank, 2.1, {{"alpha", 0.3}});
    Tween::delayedCall(2.6, [] { UIUtils::playSound(SoundBundler::SoundMasteryTextHighlight); }, {.owner = owner});
    to(average, 2.7, {{"scaleXAroundCenter", 1.05}, {"scaleYAroundCenter", 1.05}});
    if (average)
        Tween::to(average, STEP, {{"scaleXAroundCenter", 1}, {"scaleYAroundCenter", 1}}, {.delay = 3.0, .ease = "popUp", .owner = owner});
    // R + 3.2 to 4.2: the bag, its amount, then collect.
    if (_bag) {
        Tween::delayedCall(3.2, [] { UIUtils::playSound(SoundBundler::SoundMasteryRewardPowerup); }, {.owner = owner});
        to(_bag, 3.2, {{"alpha", 1}, {"x", x0 + 480 * scale}, {"y", 380 * scale}, {"scaleX", 2 * scale}, {"scaleY", 2 * scale}},
           "strongOut", STEP, [this] {
               if (auto amount = masteryRaceScreenRewardsChild(_bag, "powerUpAmount")) {
                   amount->setVisible(true);
                   amount->setAlpha(0);
                   fadeIn(amount, 0);
               }
               // The delay of 3.2, the 0.5 of the bag's tween and this 0.5 add up to 4.2, the same
               // moment as in the branch without a bag.
               Tween::delayedCall(STEP, [this] { collectAvailable(); }, {.owner = _life.guard()});
           });
    } else {
        // No score reward: no bag, collect comes on time all the same.
        Tween::delayedCall(4.2, [this] { collectAvailable(); }, {.owner = owner});
    }
    // R + 4.7
    to(bar, 4.7, {{"alpha", 0}});
    // The average is left out because it returned to full alpha at 2.1; the ranking was dimmed at
    // that point and comes back here with the rest.
    for (const DisplayObjectPtr& part : {rank, masteryRaceScreenRewardsChild(_statsPanel, "high"), masteryRaceScreenRewardsChild(_statsPanel, "rounds"), masteryRaceScreenRewardsChild(_statsPanel, "line"),
                                         masteryRaceScreenRewardsChild(_statsPanel, "totalMastered")})
        to(part, 4.7, {{"alpha", 1}});
}

// Opens the collect step. A repeat call in the same phase skips the confetti and the footer's
// rise, but still brings the footer to the front and renews the collect button.
void MasteryRaceScreen::collectAvailable() {
    // Must be read before the phase is set, or the first call would look like a repeat.
    const bool first = _phase != Phase::CollectAvailable;
    _phase = Phase::CollectAvailable;
    const Guard owner = _life.guard();
    if (first) {
        // The confetti.
        _confetti = clipOrEmpty(CONFETTI_LINKAGE);
        _confetti->setScaleX(UIUtils::scaleRatio);
        _confetti->setScaleY(UIUtils::scaleRatio);
        _confetti->setX((UIUtils::stageWidth() - _confetti->width()) / 2);
        _confetti->gotoAndPlay(1);
        addChild(_confetti);
        UIUtils::playSound(SoundBundler::SoundMasteryConfetti);
        // The footer rises a second later.
        _footer->setVisible(true);
        // Parked just below the stage, so that the delayed tween has the full way up to
        // _footerRestY.
        _footer->setY(UIUtils::stageHeight());
        Tween::to(_footer, 0.8, {{"y", _footerRestY}}, {.delay = 1.0, .ease = "popUp", .owner = owner});
    }
    // Added after the confetti, so that the footer is drawn above it.
    addChild(_footer);
    if (auto next = _footer->getDescendantAs<MovieClip>("continueButton")) {
        masteryRaceScreenRewardsSetField(next, "text", translate("LEAGUE_POPUP_COLLECT"));
        // The earlier connection is dropped first, so that one tap runs onCollect() once even
        // after a repeat call.
        _continueTap.disconnect();
        _continueTap = next->addEventListener(MouseEvent::CLICK, [this] { onCollect(); }, _life);
    }
    // No second share handler is added while a share tap or a screenshot connection is still live.
    if (!_shareTap.connected() && !_screenshot.connected()) {
        if (auto share = _footer->getDescendantAs<MovieClip>("shareButton"))
            _shareTap = share->addEventListener(MouseEvent::CLICK, [this] { onShare(); }, _life);
    }
    // This is the exact opposite of the test in exitSequence(): ranks below LEADERBOARD_RANKS get
    // the leaderboard automatically at the end, the others get this button. The null test keeps a
    // repeat call from adding a second one.
    if (_race->userRank() >= LEADERBOARD_RANKS && !_rankingButton) makeRankingButton();
}

void MasteryRaceScreen::makeRankingButton() {
    const double scale = UIUtils::scaleRatio;
    const bool wide = UIUtils::widthScaleRatio > scale;
    _rankingButton = clipOrEmpty(RANKING_BUTTON_LINKAGE);
    _rankingButton->setScaleX(scale);
    _rankingButton->setScaleY(scale);
    masteryRaceScreenRewardsSetField(_rankingButton, "textfield", translate("GLOBAL_RANKING"));
    // The button stores these frame scripts, so a shared pointer inside them would make it keep
    // itself alive.
    std::weak_ptr<MovieClip> weak = _rankingButton;
    auto colour = [weak](std::uint32_t rgb) {
        return [weak, rgb] {
            if (auto button = weak.lock())
                if (auto field = button->getDescendantAs<TextField>("textfield")) field->setTextColor(rgb);
        };
    };
    _rankingButton->addFrameScript(0, colour(RANKING_NORMAL_COLOR), _life.guard());
    _rankingButton->addFrameScript(1, colour(RANKING_PRESSED_COLOR), _life.guard());
    // Run once by hand, so that the colour is right without waiting for a frame script.
    colour(RANKING_NORMAL_COLOR)();
    const Rectangle panel = _statsPanel->getBounds(this);
    _rankingButton->setX((UIUtils::stageWidth() - _rankingButton->width()) / 2);
    // Sits directly under the stats panel, or 25 scaled units higher when the width ratio exceeds
    // the general scale. A panel at y = 100 with height 400 puts it at 500, or at 475 on such a
    // stage with scale 1.
    _rankingButton->setY(panel.y + panel.height - (wide ? 25 * scale : 0));
    ButtonHelper::setupButton(_rankingButton);
    _rankingTap = _rankingButton->addEventListener(MouseEvent::CLICK, [this] {
        UIUtils::playClick();
        if (ScreenManager* manager = screens()) manager->showPlaylistMasteryLeaderboard(Value(_race), Value(_genre));
    }, _life);
    addChild(_rankingButton);
}

// Clears the reward view, then runs on delays counted from the tap: the copies leave from 0.5, the
// balance counts at 1.0 and exitSequence() starts at 3.3. The badges follow the last copy, or
// leave at 1.0 when there is none.
void MasteryRaceScreen::onCollect() {
    _phase = Phase::Collect;
    const Guard owner = _life.guard();
    const double scale = UIUtils::scaleRatio;
    UIUtils::playClick();
    // Cut at once, so that a second tap cannot start the sequence again.
    _continueTap.disconnect();
    _footer->setVisible(false);
    if (_confetti) {
        _confetti->setVisible(false);
        _confetti->stop();
        UIUtils::removeFromParent(_confetti);
        _confetti.reset();
    }
    for (const MovieClipPtr& part : {_rewardsHeader, _statsPanel, _rankingButton})
        if (part) Tween::to(part, STEP, {{"autoAlpha", 0}}, {.owner = owner});
    // The ranking button is still on screen while it fades, so its tap is cut separately.
    _rankingTap.disconnect();
    // The balance header, counting from the balance before the reward.
    const int amount = rewardAmount(*_race);
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    // Taken as already including the reward: with a balance of 120 and an amount of 30 the counter
    // starts at 90 and runs up to 120.
    const int balance = user ? user->powerups() : 0;
    _powerUpHeader = clipOrEmpty(POWERUP_HEADER_LINKAGE);
    _powerUpHeader->setScaleX(scale);
    _powerUpHeader->setScaleY(scale);
    _powerUpHeader->setX((UIUtils::stageWidth() - _powerUpHeader->width()) / 2);
    _powerUpHeader->setY(MobileDeviceUtil::getPossibleTopOffset() + 24 * scale);
    addChild(_powerUpHeader);
    if (auto value = _powerUpHeader->getDescendantAs<TextField>("cashValue"))
        _counter = TextNumberAnimator::create(value, balance - amount, {}, true);
    // At most five copies fly into it.
    const int copies = _bag ? std::min(std::max(amount, 0), MAX_COPIES) : 0;
    // An amount of 3 gives copies that leave at 0.5, 0.6 and 0.7; the last arrives at 1.2 and
    // starts badgeFlight(). Without a bag, or with an amount of 0 or less, the loop does not run.
    for (int i = 0; i < copies; ++i) {
        MovieClipPtr copy = clipOrEmpty(BAG_LINKAGE);
        copy->setScaleX(_bag->scaleX());
        copy->setScaleY(_bag->scaleY());
        copy->setX(_bag->x());
        copy->setY(_bag->y());
        // Copies start exactly over the bag, and only the bag itself shows the number.
        if (auto text = masteryRaceScreenRewardsChild(copy, "powerUpAmount")) text->setVisible(false);
        addChild(copy);
        const bool last = i == copies - 1;
        Tween::to(copy, STEP,
                  {{"x", _powerUpHeader->x()}, {"y", _powerUpHeader->y()}, {"scaleX", scale}, {"scaleY", scale}, {"alpha", 0}},
                  {.delay = 0.5 + 0.1 * i, .ease = "strongOut", .owner = owner, .onComplete = [this, last] {
                       if (last) badgeFlight();
                   }});
        _copies.push_back(std::move(copy));
    }
    if (_bag) {
        // The copies lying over the bag stand in for its picture, so it is hidden and only the
        // number remains to fade out.
        if (auto picture = masteryRaceScreenRewardsChild(_bag, "powerup")) picture->setVisible(false);
        if (auto text = masteryRaceScreenRewardsChild(_bag, "powerUpAmount")) Tween::to(text, STEP, {{"autoAlpha", 0}}, {.delay = 0.5, .owner = owner});
    }
    Tween::delayedCall(1.0, [this, balance] {
        if (_counter) _counter->animateTo(balance, 0.25);
    }, {.owner = owner});
    // Nothing to fly: the badges leave at the copies' time.
    if (copies == 0) Tween::delayedCall(1.0, [this] { badgeFlight(); }, {.owner = owner});
    // Leaves time for the longest case: the fifth copy arrives at 1.4, and the minor badge then
    // waits 0.4 and flies 0.5, ending at 2.3.
    Tween::delayedCall(3.3, [this] { exitSequence(); }, {.owner = owner});
}

void MasteryRaceScreen::badgeFlight() {
    // The picture doubles as the mark that the flight has begun, so a further call does nothing.
    if (_picture) return;
    const double scale = UIUtils::scaleRatio;
    _picture = clipOrEmpty(PICTURE_LINKAGE);
    _picture->setScaleX(scale);
    _picture->setScaleY(scale);
    _picture->setX(400 * scale);
    _picture->setY(360 * scale);
    _picture->setCacheAsBitmap(true);
    // Placed near the bottom of the child list, so that the badges fly in front of it. The minimum
    // keeps the index valid when the screen has no children.
    addChildAt(_picture, std::min(1, numChildren()));
    if (auto container = _picture->getDescendant("picture.picture")) {
        const std::shared_ptr<User> user = SessionProxy::instance().getUser();
        UIUtils::loadProfilePictureInContainer(user ? user->getFacebookId() : std::string(),
                                               SessionProxy::instance().getUserId().value_or(""), container,
                                               &CachedAssetType::PROFILE_MEDIUM);
    }
    _picture->gotoAndPlay(2);
    // The major goes first and the minor 0.4 later; a holder that was never made is skipped in
    // arcToPicture().
    arcToPicture(_majorHolder, 0);
    arcToPicture(_minorHolder, 0.4);
}

// Sends a holder along a curve that dips and then rises into the picture. The horizontal distance
// r to the picture's middle sets the size of the arc.
void MasteryRaceScreen::arcToPicture(const MovieClipPtr& holder, double delay) {
    if (!holder || !_picture) return;
    const Guard owner = _life.guard();
    const double x = holder->x();
    const double y = holder->y();
    // For a holder at (120, 350) and a picture at x = 400 with width 200, r is 380: the path goes
    // by (310, 540) and (500, 350) to (475, 300).
    const double r = std::abs(x - (_picture->x() + _picture->width() / 2));
    Tween::to(holder, STEP,
              {TweenProperty::bezierThrough("x", {x + r / 2, x + r}, x + r - 25, 1.5),
               TweenProperty::bezierThrough("y", {y + r / 2, y}, y - 50, 1.5)},
              {.delay = delay, .ease = "linear", .overwrite = false, .owner = owner});
    // Runs alongside the path tween on the same holder, which is why overwrite is off in both.
    Tween::to(holder, STEP, {{"scaleX", 1.6}, {"scaleY", 1.6}}, {.delay = delay, .ease = "quadOut", .overwrite = false, .owner = owner});
}

// Clears the remaining clips within one second, then goes to the leaderboard or straight to
// finish(), depending on the rank.
void MasteryRaceScreen::exitSequence() {
    _phase = Phase::Exit;
    const Guard owner = _life.guard();
    const bool leaderboard = _race->userRank() < LEADERBOARD_RANKS;
    if (_powerUpHeader) Tween::to(_powerUpHeader, 1.0, {{"alpha", 0}}, {.ease = "strongOut", .owner = owner});
    if (leaderboard) {
        const double wscale = UIUtils::widthScaleRatio;
        _white = clipOrEmpty(WHITE_LINKAGE);
        _white->setScaleX(wscale);
        // Turned half round and anchored at the stage's bottom right corner, the clip extends left
        // and up, so raising its height makes it grow from the bottom edge.
        _white->setRotation(180);
        _white->setX(UIUtils::stageWidth());
        _white->setY(UIUtils::stageHeight());
        _white->setHeight(1);
        addChild(_white);
        // Grows up to the top of the leaderboard's list: on a stage 960 high with that line at
        // 200, the height becomes 760. It is never tweened below 1.
        Tween::to(_white, 1.0, {{"height", std::max(1.0, UIUtils::stageHeight() - MasteryRaceLeaderboardScreen::LIST_TOP * wscale)}},
                  {.ease = "strongOut", .owner = owner});
    }
    // Here overwrite is on, so that this exit replaces a flight tween that is still active on the
    // same clip.
    for (const MovieClipPtr& part : {_majorHolder, _picture, _minorHolder})
        if (part) Tween::to(part, 1.0, {{"x", -600}}, {.ease = "strongOut", .overwrite = true, .owner = owner});
    Tween::delayedCall(1.0, [this, leaderboard] {
        if (leaderboard)
            showAutomaticLeaderboard();
        else
            finish();
    }, {.owner = owner});
}

// Puts the leaderboard inside this screen as a child. On this path finish() waits for the
// leaderboard's MASTER_REWARD_COLLECTED event.
void MasteryRaceScreen::showAutomaticLeaderboard() {
    _phase = Phase::Leaderboard;
    if (_white) _white->setVisible(false);
    _leaderboard = std::make_shared<MasteryRaceLeaderboardScreen>(_genre, _race, true);
    _leaderboard->addEventListener(QuizStateEvent::MASTER_REWARD_COLLECTED, [this] { finish(); }, _life);
    addChild(_leaderboard);
}

}  // namespace qx
