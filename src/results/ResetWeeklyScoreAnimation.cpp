/*
 * Shows a white screen that sums up the past week against all opponents and lets the player
 * collect its reward. Joining the stage copies the week's numbers from the current user, builds
 * four clips and places them; from then on, scripts on chosen frames fill in texts, the pie, the
 * row of beaten opponents and the button. The row needs both the end of the lower clip's animation
 * and the refreshed challenges, which may arrive in either order. The first button tap asks the
 * server to collect, and a tap after the reply leaves the screen. Callbacks that can outlive the
 * screen hold a guard on its lifetime and test it before touching members.
 */
#include "results/ResetWeeklyScoreAnimation.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/IShareManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/native/ScreenshotData.h"
#include "core/util/Balance.h"
#include "core/value/ClassName.h"
#include "platform/StackTrace.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/PowerUpHelper.h"
#include "results/AutoScrollScrollController.h"
#include "results/WeeklyOpponent.h"
#include "results/WeeklyResetData.h"
#include "server/IGameHost.h"
#include "server/ISpecialEventScreenController.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/ClientLog.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/LargeBottomButtonHelper.h"
#include "ui/helpers/ShareButtonHelper.h"

QX_REGISTER_CLASS(ResetWeeklyScoreAnimation, "results");

namespace qx {
namespace {

// Frames are counted from 1 here, as gotoAndPlay and gotoAndStop take them. addFrameScript counts
// from 0, hence the "- 1" at each registration: 28 is registered as 27.
constexpr int COUNTS_FRAME = 28;
constexpr int PIE_FRAME = 45;
constexpr int TOP_STOP_FRAME = 71;
// Lies beyond TOP_STOP_FRAME, so the upper clip gets here only by the jump made after a successful
// collect. The two power-up frames that follow are reached by playing on from it.
constexpr int COLLECTED_FRAME = 265;
constexpr int POWER_UP_TITLE_FRAME = 277;
constexpr int POWER_UP_AMOUNT_FRAME = 300;
constexpr int BOTTOM_TEXT_FRAME = 107;
constexpr int BUTTON_ACTIVE_FRAME = 174;
constexpr int SHARE_VARIANT_FRAME = 26;
// Start position of the pictures that slide in, in the lower clip's own units. It is larger than
// the design width of 640, so they come in from the right.
constexpr double ROW_START_X = 830;
constexpr double DESIGN_WIDTH = 640;

// Gives null both for a missing parent and for a path that finds no text field, so callers test
// the result and skip a text the clip doesn't have.
std::shared_ptr<TextField> resetWeeklyScoreAnimationField(const MovieClipPtr& parent, std::string_view path) {
    return parent ? parent->getDescendantAs<TextField>(path) : nullptr;
}

MovieClipPtr child(const MovieClipPtr& parent, std::string_view path) {
    return parent ? parent->getDescendantAs<MovieClip>(path) : nullptr;
}

void resetWeeklyScoreAnimationScaleTo(DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

// Zero, negative, infinite and NaN scales all become 1, since NaN fails the comparison too.
// Callers divide by the result, so it must not be zero.
double ratio(double value) { return value > 0 && std::isfinite(value) ? value : 1; }

// Back-out with an overshoot of 1.1.
double backOut11(double p) {
    constexpr double s = 1.1;
    // The curve starts at 0 and ends at 1: for p = 0, q is -1 and the sum is 1 * (-2.1 + 1.1) + 1
    // = 0. It peaks near p = 0.65 at about 1.045, so a picture runs some 4.5% of its path past its
    // slot and then settles back.
    const double q = p - 1;
    return q * q * ((s + 1) * q + s) + 1;
}

// The first occurrence of token replaced.
std::string replaceFirst(std::string text, const std::string& token, const std::string& value) {
    if (const auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

void warnWithStack(const std::string& message) {
    std::string trace;
    for (const std::string& frame : StackTrace::frames(1, 16)) trace += frame + "\n";
    if (TrackerController* tracker = TrackerController::instance())
        tracker->clientLog(ClientLog(LogLevel::WARN, 0, message, trace));
}

// Comma-separated without a trailing comma: two ids a and b give "a,b", and an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

}  // namespace

ResetWeeklyScoreAnimation::ResetWeeklyScoreAnimation() {
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { addedToStage(); }, _lifetime);
    _removed = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { removedFromStage(); }, _lifetime);
}

// Covers a screen destroyed without having left the stage. After a normal removal the scroller
// gets this call a second time, because _scroller is kept.
ResetWeeklyScoreAnimation::~ResetWeeklyScoreAnimation() {
    if (_scroller) _scroller->removeScrollControll();
}

// Layout follows rotation only between the two transition calls. A rotation may come before the
// clips exist, which is why place() tests each clip for null.
void ResetWeeklyScoreAnimation::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { place(); }, _lifetime);
}

void ResetWeeklyScoreAnimation::prepareForTransitionOut() { _orientation = {}; }

// --- Rules

int ResetWeeklyScoreAnimation::pieTargetFrame(int beaten, int opponents, int pieFrames) {
    // Without opponents there is no quotient to form; 0 also tells setupWinLossInfo to leave the
    // pie where it stands.
    if (opponents <= 0) return 0;
    const double quotient = static_cast<double>(beaten) / static_cast<double>(opponents);
    // One frame per percent, with the fraction cut off: 2 beaten of 3 gives 66.67 and so frame 66.
    const int frame = static_cast<int>(100 * quotient);
    // The target can't pass the clip's last frame: 3 of 4 gives 75, but a pie of 60 frames stops
    // at 60. The inner max keeps the upper bound from dropping below 0, which std::clamp requires.
    return std::clamp(frame, 0, std::max(pieFrames, 0));
}

// Returns with ok still false when no data is held or one of the five keys is missing from the
// reply. Differences between the held and the collected week don't fail the check; they are
// gathered as text in mismatch, which stays empty when both agree.
ResetWeeklyScoreAnimation::CollectCheck ResetWeeklyScoreAnimation::processCollectData(const WeeklyResetData* held,
                                                                                      const Value& reply) {
    CollectCheck check;
    if (!held) return check;
    for (const char* key : {"lastResetWeekId", "nextClaimDate", "wonAgainstOpponentIds", "numOpponents", "numMatches"})
        if (!reply.has(key)) return check;
    const auto got = WeeklyResetData::fromReply(reply);
    std::string diff;
    if (held->lastResetWeekId() != got->lastResetWeekId())
        diff += "getLastResetWeekId:" + std::to_string(held->lastResetWeekId()) +
                ",collectLastResetWeekId:" + std::to_string(got->lastResetWeekId());
    if (held->nextClaimDate() != got->nextClaimDate())
        diff += "getNextClaimDate:" + std::to_string(held->nextClaimDate()) +
                ",collectNextClaimDate:" + std::to_string(got->nextClaimDate());
    const auto& mine = held->wonAgainstOpponentIds();
    const auto& theirs = got->wonAgainstOpponentIds();
    // Order doesn't matter: held a, b against collected b, a counts as equal. Held a, b against a,
    // c differs, because c isn't found among the held ids although the sizes match.
    bool idsDiffer = mine.size() != theirs.size();
    for (const auto& id : theirs)
        idsDiffer = idsDiffer || std::find(mine.begin(), mine.end(), id) == mine.end();
    if (idsDiffer)
        diff += "getWonAgainstOpponentIds:" + joined(mine) + ",collectWonAgainstOpponentIds:" + joined(theirs);
    if (held->numOpponents() != got->numOpponents())
        diff += "getNumOpponents:" + std::to_string(held->numOpponents()) +
                ",collectNumOpponents:" + std::to_string(got->numOpponents());
    if (held->numMatches() != got->numMatches())
        diff += "getNumMatches:" + std::to_string(held->numMatches()) +
                ",collectNumMatches:" + std::to_string(got->numMatches());
    check.mismatch = diff;
    const Value& user = reply.get("user");
    // The balance is optional. Without it powerups stays unset, yet the reply still counts as ok.
    if (const auto powerups = Balance::read(user, "powerups")) check.powerups = static_cast<std::uint32_t>(*powerups);
    check.ok = true;
    return check;
}

// --- Arrival

std::string ResetWeeklyScoreAnimation::text(const std::string& key, const Value& values) const {
    auto* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

void ResetWeeklyScoreAnimation::addedToStage() {
    // The upper clip marks a finished build, so being added to the stage again doesn't create the
    // clips and their scripts twice.
    if (_top) return;
    // 1.
    if (auto stage = UIUtils::stage()) {
        _savedBackground = stage->color();
        stage->setColor(0xFFFFFF);
    }
    // 2. and 3.
    computeData();
    // Comes after computeData, because the frame scripts set up here read the counts, and before
    // place(), which measures the clips.
    createClips();
    place();
}

void ResetWeeklyScoreAnimation::removedFromStage() {
    if (_scroller) _scroller->removeScrollControll();
    // The saved colour is set only if a stage was there on arrival; otherwise there is nothing to
    // give back.
    if (auto stage = UIUtils::stage(); stage && _savedBackground) stage->setColor(*_savedBackground);
}

void ResetWeeklyScoreAnimation::computeData() {
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    const auto data = user ? user->weeklyResetData() : nullptr;
    if (data) {
        _gamesPlayed = static_cast<int>(data->numMatches());
        _opponents = static_cast<int>(data->numOpponents());
        _beatenIds = data->wonAgainstOpponentIds();
        _beaten = static_cast<int>(_beatenIds.size());
    }
    // The refresh may answer after the screen is gone, so both callbacks test this guard before
    // they use a member.
    const Guard alive = _lifetime.guard();
    SessionController::instance().refreshUserInfo(
        _beatenIds,
        [this, alive] {
            if (alive.expired()) return;
            // Rebuilt from scratch on each answer. Only challenges whose opponent is among the
            // beaten ids are kept, in the order of the session's list, and that order becomes the
            // order of the pictures.
            _beatenChallenges.clear();
            if (const Value::List* list = SessionProxy::instance().getPvpStatusArray().asList())
                for (const Value& entry : *list)
                    if (auto status = entry.as<PvPStatus>())
                        if (std::find(_beatenIds.begin(), _beatenIds.end(), status->getOpponentId()) != _beatenIds.end())
                            _beatenChallenges.push_back(status);
            // A row already built waited for the challenges.
            if (_rowBuilt && _pictures.empty()) {
                // addsFriendsPictures returns at once while this flag is set, so it has to be
                // cleared for the row to be built again with the challenges now at hand.
                _rowBuilt = false;
                addsFriendsPictures();
            }
        },
        [this, alive](const Value&) {
            if (alive.expired()) return;
            if (IGameHost* host = IGameHost::installed())
                host->showErrorPopup("OOOPS", "SERVER_ERROR_POPUP_BODY", [this, alive] {
                    if (!alive.expired()) exitScreen();
                });
        });
}

void ResetWeeklyScoreAnimation::createClips() {
    // The code below accepts a null for each clip: a missing one is skipped and the others still
    // work.
    auto& library = ClipLibrary::instance();
    _shareIcon = library.create(SHARE_ICON);
    _top = library.create(TOP);
    _bottom = library.create(BOTTOM);
    _button = library.create(BUTTON);
    // Named for the flows that find them.
    for (const auto& [clip, name] : {std::pair{_shareIcon, "shareIcon"}, std::pair{_top, "summary"},
                                     std::pair{_bottom, "beatenOpponents"}, std::pair{_button, "actionButton"}})
        if (clip) clip->setName(name);
    const Guard alive = _lifetime.guard();
    if (_shareIcon) {
        _shareTap = _shareIcon->addEventListener(MouseEvent::CLICK, [this] { takeScreenshot(); }, _lifetime);
        _shareIcon->addFrameScript(SHARE_VARIANT_FRAME - 1, [this] {
            ShareButtonHelper::setupButtons(child(_shareIcon, "iosShare"), child(_shareIcon, "androidShare"));
        }, alive);
        _shareIcon->addFrameScript(_shareIcon->totalFrames() - 1, [this] { _shareIcon->stop(); }, alive);
        addChild(_shareIcon);
    }
    if (_top) {
        _top->addFrameScript(COUNTS_FRAME - 1, [this] { setupTopAnimation(); }, alive);
        _top->addFrameScript(PIE_FRAME - 1, [this] { setupWinLossInfo(); }, alive);
        // The upper clip waits here with the week's result until the collect succeeds.
        _top->addFrameScript(TOP_STOP_FRAME - 1, [this] { _top->stop(); }, alive);
        _top->addFrameScript(POWER_UP_TITLE_FRAME - 1, [this] { setupPowerUpInfo(); }, alive);
        _top->addFrameScript(POWER_UP_AMOUNT_FRAME - 1, [this] { setupPowerUpAmount(); }, alive);
        _top->addFrameScript(_top->totalFrames() - 1, [this] { _top->stop(); }, alive);
        addChild(_top);
    }
    if (_bottom) {
        _bottom->addFrameScript(BOTTOM_TEXT_FRAME - 1, [this] { setupBottomText(); }, alive);
        // The row is built only when the lower clip has finished its own animation, so the
        // pictures slide into a clip that has come to rest.
        _bottom->addFrameScript(_bottom->totalFrames() - 1, [this] {
            _bottom->stop();
            addsFriendsPictures();
        }, alive);
        addChild(_bottom);
    }
    if (_button) {
        _button->addFrameScript(BUTTON_ACTIVE_FRAME - 1, [this] { setupBottomButton(); }, alive);
        _button->addFrameScript(_button->totalFrames() - 1, [this] { _button->stop(); }, alive);
        addChild(_button);
    }
}

// Works from the edges inwards, and the order counts: the button sits on the lower edge and the
// lower clip rests on the button. With a height of 1000, a button 150 high lands at 850 and a
// lower clip 300 high at 550. Each clip is scaled before its width or height is read.
void ResetWeeklyScoreAnimation::place() {
    const double w = UIUtils::stageWidth();
    const double h = UIUtils::stageHeight();
    const double scale = ratio(UIUtils::scaleRatio);
    const double widthScale = ratio(UIUtils::widthScaleRatio);
    const double topMargin = MobileDeviceUtil::getPossibleTopOffset();
    double y = topMargin;
    if (_shareIcon) {
        resetWeeklyScoreAnimationScaleTo(*_shareIcon, scale);
        _shareIcon->setX(w - _shareIcon->width());
        _shareIcon->setY(topMargin);
        y = topMargin + _shareIcon->height();
    }
    if (_top) {
        resetWeeklyScoreAnimationScaleTo(*_top, scale);
        // Centres the 640-unit design rather than the clip's measured width: a stage of 1280 at
        // scale 1.5 leaves (1280 - 960) / 2 = 160 on each side.
        _top->setX((w - DESIGN_WIDTH * scale) / 2);
        // Normally the clip starts below the share icon. When the width scale is the larger of the
        // two, it starts at the top edge instead.
        _top->setY(widthScale > scale ? 0 : y);
    }
    if (_button) {
        resetWeeklyScoreAnimationScaleTo(*_button, widthScale);
        _button->setX((w - DESIGN_WIDTH * widthScale) / 2);
        _button->setY(h - _button->height());
    }
    if (_bottom) {
        resetWeeklyScoreAnimationScaleTo(*_bottom, widthScale);
        _bottom->setX((w - DESIGN_WIDTH * widthScale) / 2);
        const double buttonTop = _button ? _button->y() : h;
        _bottom->setY(buttonTop - _bottom->height());
    }
    // Runs last because the row's position depends on the scale just given to the lower clip.
    placeRow();
}

// --- Frame scripts

void ResetWeeklyScoreAnimation::setupTopAnimation() {
    if (auto count = resetWeeklyScoreAnimationField(_top, "numberPerson.textfield")) count->setText(UIUtils::getFormattedNumber(_opponents));
    std::string people = text("PEOPLE_DESC");
    // The singular is used for exactly one opponent, and only if its translation isn't empty; 0
    // opponents keep the plural.
    if (_opponents == 1) {
        const std::string person = text("PERSON_DESC");
        if (!person.empty()) people = person;
    }
    if (auto beside = resetWeeklyScoreAnimationField(_top, "peopleTextfield.textfield")) beside->setText(TextCase::toUpper(people));
    if (auto games = resetWeeklyScoreAnimationField(_top, "gamePlayed.textfield"))
        games->setText(text("NB_GAMES_PLAYED", Value::object({{"nb", _gamesPlayed}})));
    if (auto title = resetWeeklyScoreAnimationField(_top, "weeklyResult.textfield")) title->setText(text("WEEKLY_RESULT"));
    if (auto pie = child(_top, "diagram")) pie->gotoAndStop(1);
}

void ResetWeeklyScoreAnimation::setupWinLossInfo() {
    auto pie = child(_top, "diagram");
    const int target = pieTargetFrame(_beaten, _opponents, pie ? pie->totalFrames() : 0);
    if (pie && target > 0) {
        // The tween holds the pie weakly, so a running animation doesn't keep the clip alive. The
        // sprite is never shown: its x merely carries the current frame number from 1 up to the
        // target.
        std::weak_ptr<MovieClip> weak = pie;
        auto proxy = std::make_shared<Sprite>();
        proxy->setX(1);
        // The pie runs to its target in 0.5 s, frame by frame.
        Tween::to(proxy, 0.5, {{"x", static_cast<double>(target)}},
                  {.ease = "linear", .owner = _lifetime.guard(), .onUpdate = [weak, proxy] {
                       if (auto p = weak.lock()) p->gotoAndStop(std::max(1, static_cast<int>(proxy->x())));
                   }});
        UIUtils::playSound(SoundBundler::SoundPieChart);
    }
    const std::string people = TextCase::toUpper(text("PEOPLE_DESC"));
    if (auto t = resetWeeklyScoreAnimationField(_top, "winPanel.textfield")) t->setText(text("BEAT"));
    if (auto t = resetWeeklyScoreAnimationField(_top, "winPanel.amount")) t->setText(UIUtils::getFormattedNumber(_beaten));
    if (auto t = resetWeeklyScoreAnimationField(_top, "winPanel.peopleTextfield")) t->setText(people);
    if (auto t = resetWeeklyScoreAnimationField(_top, "lostPanel.textfield")) t->setText(text("LOST_TO"));
    if (auto t = resetWeeklyScoreAnimationField(_top, "lostPanel.amount")) t->setText(UIUtils::getFormattedNumber(std::max(0, _opponents - _beaten)));
    if (auto t = resetWeeklyScoreAnimationField(_top, "lostPanel.peopleTextfield")) t->setText(people);
}

void ResetWeeklyScoreAnimation::setupBottomText() {
    if (auto t = resetWeeklyScoreAnimationField(_bottom, "youWonAgainstText.youWonAgainstText")) t->setText(text("YOU_WON_AGAINST_DESC"));
}

void ResetWeeklyScoreAnimation::setupBottomButton() {
    auto inner = child(_button, "button");
    if (!inner) return;
    LargeBottomButtonHelper::setup(inner);
    // The label is the only difference: with or without a beaten opponent, the tap goes to
    // showPowerUp, which collects first.
    if (auto label = resetWeeklyScoreAnimationField(inner, "text")) label->setText(text(_beaten > 0 ? "COLLECT" : "NEXT_BTN"));
    _buttonTap = inner->addEventListener(MouseEvent::CLICK, [this] { showPowerUp(); }, _lifetime);
}

// --- The row of beaten opponents

void ResetWeeklyScoreAnimation::addsFriendsPictures() {
    if (_rowBuilt || !_bottom) return;
    // Set before the empty case too, so a week without a win hides the lower clip once and is then
    // done.
    _rowBuilt = true;
    if (_beaten == 0) {
        _bottom->setVisible(false);
        return;
    }
    _row = std::make_shared<Sprite>();
    _bottom->addChild(_row);
    placeRow();
    const Guard alive = _lifetime.guard();
    const std::size_t count = _beatenChallenges.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto picture = std::make_shared<WeeklyOpponent>(*_beatenChallenges[i]);
        // The row holds only the view, while the WeeklyOpponent itself must stay here for
        // startSlidingAnimation and displayPowerUp.
        _pictures.push_back(picture);
        const auto& view = picture->view();
        view->setY(10);
        const double slot = SLOT_WIDTH * static_cast<double>(i);
        _row->addChild(view);
        // Only the first four pictures fly in, 0.1 s apart. The fourth starts at 0.3 s, lands at
        // 0.95 s and then starts the sliding; later ones wait unseen in their slots until that
        // moment.
        if (i < 4) {
            view->setX(ROW_START_X);
            const bool fourth = i == 3;
            Tween::to(view, 0.65, {{"x", slot}},
                      {.delay = 0.1 * static_cast<double>(i), .ease = Ease(backOut11), .owner = alive,
                       .onComplete = [this, fourth] {
                           if (fourth) startSlidingAnimation();
                       }});
        } else {
            view->setX(slot);
            view->setVisible(false);
        }
    }
    // Ends the row's measured width just past the last beaten opponent's slot.
    auto spacer = std::make_shared<Shape>();
    spacer->graphics().beginFill(0xFFFFFF, 0);
    spacer->graphics().drawRect(0, 0, 5, 5);
    spacer->setX(SLOT_WIDTH * _beaten);
    spacer->setVisible(false);
    _row->addChild(spacer);
}

void ResetWeeklyScoreAnimation::placeRow() {
    if (!_row) return;
    _row->setY(120);
    // In the lower clip's units. On a tablet, a stage of 1536 at ratio 2 shifts the row by -384.
    double x = DeviceUtil::isTablet() ? -UIUtils::stageWidth() / 2 / ratio(UIUtils::widthScaleRatio) : 0;
    // A row too short to scroll is centred by its number of pictures. In the tablet example with
    // the lower clip at scale 2, this adds (768 - row width) / 2, which leaves minus half the
    // row's width; on a phone the row is centred across the stage width.
    if (_beaten <= MIN_WON_OPPONENT_FOR_SCROLL) {
        const double stageUnits = UIUtils::stageWidth() / ratio(_bottom ? _bottom->scaleX() : 1);
        x += (stageUnits - SLOT_WIDTH * static_cast<double>(_beatenChallenges.size())) / 2;
    }
    _row->setX(x);
}

void ResetWeeklyScoreAnimation::startSlidingAnimation() {
    // A short row stays where placeRow centred it. The flag keeps a second landing from attaching
    // another scroller.
    if (_slidingStarted || _beaten <= MIN_WON_OPPONENT_FOR_SCROLL || !_row || !_bottom) return;
    _slidingStarted = true;
    for (const auto& picture : _pictures) picture->view()->setVisible(true);
    _scroller = std::make_shared<AutoScrollScrollController>();
    _scroller->setVerticalScrollingEnabled(false);
    _scroller->setHorizontalScrollingEnabled(true);
    _scroller->setDisplayHorizontalScrollbar(false);
    _scroller->setDisplayVerticalScrollbar(false);
    const double scale = ratio(_bottom->scaleX());
    const double viewport = UIUtils::stageWidth() / scale;
    // Measured before the scroller clips the row to its window.
    const double contentWidth = _row->width();
    // The window is given in the lower clip's coordinates: with its x at 100 and a scale of 2, the
    // stage's left edge lies at -50, and a stage of 1280 is 640 units wide.
    _scroller->addScrollControll(_row, _bottom, Rectangle{-_bottom->x() / scale, 0, viewport, _bottom->height() / scale},
                                 std::nullopt);
    _scroller->startAutoScroll(viewport, contentWidth);
}

// --- Collect

void ResetWeeklyScoreAnimation::track(const char* action) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(getTrackingName(), action);
}

void ResetWeeklyScoreAnimation::showPowerUp() {
    // Ignores taps while a collect is under way, so the request isn't sent twice, and taps after
    // the exit has begun.
    if (_collecting || _left) return;
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    // From the second round on the same button is the way out, matching the label that onCollected
    // gave it.
    if (_collected) {
        track("exitScreenClick");
        exitScreen();
        return;
    }
    track(_beaten == 0 ? "exitScreenClick" : "showPowerUpClick");
    _collecting = true;
    IGameHost* host = IGameHost::installed();
    if (host) host->showLoadingScreen();
    const Guard alive = _lifetime.guard();
    ServerCallManager::instance().collectWeeklyReset()->onResult([this, alive](const Either& result) {
        // Done before the lifetime test: the loading screen belongs to the host and must go even
        // if this screen no longer exists.
        if (IGameHost* h = IGameHost::installed()) h->removeLoadingScreen();
        if (alive.expired()) return;
        _collecting = false;
        if (result.isRight())
            onCollected(result.getRight());
        else
            onCollectFailed(result.getLeft());
    });
}

void ResetWeeklyScoreAnimation::onCollected(const Value& reply) {
    // Set even if the reply turns out to be incomplete, so a further tap leaves the screen instead
    // of collecting again.
    _collected = true;
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // Has to run before the user processes the reply below, since it compares the reply with the
    // data the user held until now.
    const CollectCheck check = processCollectData(user ? user->weeklyResetData().get() : nullptr, reply);
    const Guard alive = _lifetime.guard();
    auto back = [alive] {
        if (alive.expired()) return;
        if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
    };
    if (!check.ok) {
        if (user) user->processWeeklyResetData();
        warnWithStack(COLLECT_ERROR_LOG);
        if (IGameHost* host = IGameHost::installed()) host->showErrorPopup("OOOPS", "SERVER_ERROR_POPUP_BODY", back);
        return;
    }
    if (!check.mismatch.empty()) warnWithStack(MISMATCH_LOG + check.mismatch);
    if (check.powerups) _newPowerUpBalance = *check.powerups;
    if (TrackerController* tracker = TrackerController::instance()) tracker->weeklyTournamentTransaction(_beaten);
    if (auto label = resetWeeklyScoreAnimationField(child(_button, "button"), "text")) label->setText(text("NEXT_BTN"));
    if (user) {
        user->processWeeklyResetData(reply, true);
        user->storeLocally();
    }
    // With nobody beaten there is no reward to show, so the one tap both collects and leaves.
    if (_beaten == 0) {
        exitScreen();
        return;
    }
    // A balance of 0, or a reply without one, skips this update.
    if (user && _newPowerUpBalance > 0) user->updateAndCachePowerups(static_cast<int>(_newPowerUpBalance));
    // Jumps over the stop at frame 71; the clip then plays through the power-up title and amount
    // to its last frame.
    if (_top) _top->gotoAndPlay(COLLECTED_FRAME);
    for (const auto& picture : _pictures) picture->displayPowerUp();
    if (!_pictures.empty()) UIUtils::playSound(SoundBundler::SoundWeeklyPowerUpReward);
}

// A reward that was already collected gets its own message; other errors share the general one.
// Closing either popup returns to the previous screen, provided this one still exists.
void ResetWeeklyScoreAnimation::onCollectFailed(const Value& error) {
    const std::string type = ServerError::textOf(error);
    const Guard alive = _lifetime.guard();
    auto back = [alive] {
        if (alive.expired()) return;
        if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
    };
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup("OOOPS",
                             type == "WeeklyResetAlreadyCollected" ? "WEEKLY_RESET_COLLECTED_ERROR"
                                                                    : "SERVER_ERROR_POPUP_BODY",
                             back);
}

void ResetWeeklyScoreAnimation::setupPowerUpInfo() {
    if (auto t = resetWeeklyScoreAnimationField(_top, "powerUpTitle.powerupsTextfield")) t->setText(text("POWER_UPS_EARNED"));
}

// The amount shown is the number of beaten opponents, not the new balance from the reply.
void ResetWeeklyScoreAnimation::setupPowerUpAmount() {
    PowerUpHelper::setCount(resetWeeklyScoreAnimationField(_top, "powerupContainer.powerUpAmount"),
                            _top ? _top->getDescendant("powerupContainer.powerUpBackground") : nullptr, _beaten);
}

// --- Leaving and sharing

void ResetWeeklyScoreAnimation::exitScreen() {
    // Reached from the button, from a collect without wins and from the error popup of the
    // refresh; only the first call has an effect.
    if (_left) return;
    _left = true;
    _buttonTap = {};
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    if (_scroller) _scroller->stopAutoScroll();
    // The host may let go of this screen here, so the lines after it use no member.
    if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
    if (auto* events = ISpecialEventScreenController::installed()) events->displaySpecialEventIfNecessary();
}

void ResetWeeklyScoreAnimation::takeScreenshot() {
    if (_screenshot.connected()) return;
    // The button and the share icon are hidden to keep them out of the picture, and the row is
    // paused. The callback undoes all three once the picture has been handed on.
    if (_button) _button->setVisible(false);
    if (_shareIcon) _shareIcon->setVisible(false);
    if (_scroller) _scroller->pauseAutoScroll();
    const Guard alive = _lifetime.guard();
    // shared_from_this requires that a shared_ptr already owns the screen.
    auto self = std::static_pointer_cast<Sprite>(shared_from_this());
    _screenshot = UIUtils::takeScreenshot(self, [this, alive](const BitmapDataPtr& picture) {
        if (alive.expired()) return;
        std::string description = text("SCREENSHOT_WEEKLY_SCORE_DESCRIPTION");
        // Each token is replaced once, so a second occurrence in the translation would stay as it
        // is.
        description = replaceFirst(description, "{numbergames}", UIUtils::getFormattedNumber(_gamesPlayed));
        description = replaceFirst(description, "{numberplayers}", UIUtils::getFormattedNumber(_opponents));
        description = replaceFirst(description, "{numberlost}", UIUtils::getFormattedNumber(std::max(0, _opponents - _beaten)));
        description = replaceFirst(description, "{numberwon}", UIUtils::getFormattedNumber(_beaten));
        // Translations carry line breaks as a backslash followed by n; they become real ones only
        // here, after the numbers are in.
        description = UIUtils::replaceAll(description, "\\n", "\n");
        std::string tweet = text("SCREENSHOT_WEEKLY_SCORE_TWITTER_TEXT");
        tweet = replaceFirst(tweet, "{numbergames}", UIUtils::getFormattedNumber(_gamesPlayed));
        tweet = replaceFirst(tweet, "{numberwon}", UIUtils::getFormattedNumber(_beaten));
        ScreenshotData data;
        data.screenshot = picture;
        data.description = description;
        data.twitterDefaultText = tweet;
        // Without a registry or a share manager nothing is shared, but the buttons and the
        // scrolling still come back below.
        if (auto registry = NativeServiceRegistry::instance(); registry && registry->shareManager())
            registry->shareManager()->shareScreenshot(data, SHARE_ID);
        if (_button) _button->setVisible(true);
        if (_shareIcon) _shareIcon->setVisible(true);
        if (_scroller) _scroller->resumeAutoScroll();
    });
}

}  // namespace qx
