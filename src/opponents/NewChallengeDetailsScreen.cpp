/*
 * Shows a received challenge as a card in the middle of the stage, with a bar below it for
 * accepting or going home. The whole view is built when the screen is added to the stage and built
 * again at each orientation change it listens for, since its positions depend on the stage size.
 * An active gold rush swaps the card's own bar for a separate one that offers the same two
 * choices. Either choice leaves the screen as an event, and acting on it is up to the listeners.
 */
#include "opponents/NewChallengeDetailsScreen.h"

#include <algorithm>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Event.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPController.h"
#include "quiz/Quiz.h"
#include "results/GoldRushNextChallengeButton.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

// Arguments count by position. Leaving out the opponent or challenge passes null, which the card
// shows as empty texts.
QX_REGISTER_CLASS_WITH_ARGUMENTS(NewChallengeDetailsScreen, "opponents", [](const std::vector<qx::Value>& a) {
    auto opponent = a.size() > 0 ? a[0].as<qx::OpponentDetails>() : nullptr;
    auto challenge = a.size() > 1 ? a[1].as<qx::PvPStatus>() : nullptr;
    const bool startWhenClosing = a.size() > 2 ? a[2].toBool() : true;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::NewChallengeDetailsScreen>(opponent, challenge, startWhenClosing));
});

namespace qx {

namespace {

// The session is asked for only once it exists; without a session or a user there is no gold rush.
bool goldRushActive() {
    if (!SessionProxy::exists()) return false;
    auto user = SessionProxy::instance().getUser();
    return user && user->goldRushActive();
}

// Widens a button's background to width and moves its other parts right by half the growth.
// The rounded ends keep their shape: only the middle stretches.
void newChallengeDetailsScreenWiden(const DisplayObjectContainer& button, double width, std::initializer_list<const char*> parts) {
    auto background = button.getChildByName("background");
    if (!background) return;
    const Rectangle own = background->getBounds(background.get());
    // Each end takes half the shorter side: a 400 by 100 background keeps 50 at both ends and
    // stretches the 300 between them.
    const double end = std::min(own.height, own.width) / 2;
    background->setScale9Grid(Rectangle{own.x + end, own.y, own.width - 2 * end, own.height});
    // The growth has to be measured before the new width is set. Going from 400 to 600 grows by
    // 200, so the parts move right by 100 and stay centred.
    const double growth = width - background->width();
    background->setWidth(width);
    for (const char* part : parts)
        if (auto p = button.getDescendant(part)) p->setX(p->x() + growth / 2);
}

}  // namespace

NewChallengeDetailsScreen::NewChallengeDetailsScreen(OpponentDetailsPtr opponent, PvPStatusPtr challenge, bool)
    : _opponent(std::move(opponent)), _challenge(std::move(challenge)) {
    // Reacts only to the screen's own arrival, not to an event aimed at another object.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _lifetime);
}

NewChallengeDetailsScreen::~NewChallengeDetailsScreen() {
    for (auto& tween : _barTweens) tween.kill();
}

// The context depends on the controller's active challenge, not on the one this screen shows.
// Without an active challenge that has a quiz there is none; the game id inside it may still be
// absent.
std::optional<PageViewTrackingContext> NewChallengeDetailsScreen::getTrackingContext() const {
    PvPController* pvp = PvPController::instance();
    const PvPStatusPtr active = pvp ? pvp->getActivePvpStatus() : nullptr;
    if (!active || !active->getQuiz()) return std::nullopt;
    TrackerController* tracker = TrackerController::instance();
    return PageViewTrackingContext(tracker ? tracker->getGameId() : std::nullopt);
}

// Orientation changes matter only from here until prepareForTransitionOut disconnects the
// listener.
void NewChallengeDetailsScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _lifetime);
}

void NewChallengeDetailsScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

// Works in the card's coordinates, where 0 is the middle of the stage and the first term is its
// bottom edge. With a stage height of 2000, scale ratio 1, width ratio 1.25, inset 50 and bar
// scale 1.25, the result is 1000 - 1.25 * BAR_BOTTOM_OFFSET - 40. No value means that the bar
// keeps its place.
std::optional<double> NewChallengeDetailsScreen::anchoredBarY(double stageHeight, double scaleRatio, double widthScaleRatio,
                                                              double bottomInset, double barScale, bool safeArea) {
    if (!(widthScaleRatio > scaleRatio) && !safeArea) return std::nullopt;
    return stageHeight / (2 * scaleRatio) - BAR_BOTTOM_OFFSET * barScale - bottomInset / widthScaleRatio;
}

void NewChallengeDetailsScreen::build() {
    // Ends the click listeners of the previous build before new buttons are wired.
    _buildLife.end();
    // 1.
    if (auto s = UIUtils::stage()) s->setColor(BACKGROUND_COLOR);
    // The container carries the scale, so everything inside is placed in unscaled units: at a
    // ratio of 1.5, a stage 1200 wide measures 800 here.
    _container = std::make_shared<Sprite>();
    _container->setScaleX(UIUtils::scaleRatio);
    _container->setScaleY(UIUtils::scaleRatio);
    addChild(_container);
    // 2., 3.
    buildCard();
    // 4.
    auto bar = _card ? _card->getDescendantAs<MovieClip>("bottomButtonsAnimation") : nullptr;
    _goldRushBar.reset();
    if (goldRushActive()) {
        // The gold rush bar inherits the resting height of the bar it replaces, so that is read
        // before the removal; without a bar it is 0.
        const double y = bar ? bar->y() : 0;
        if (bar) UIUtils::removeFromParent(bar);
        setupGoldRushBar(y);
    } else if (bar) {
        setupOrdinaryBar(bar);
    }
}

void NewChallengeDetailsScreen::buildCard() {
    _card = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(CARD_LINKAGE));
    // An empty clip stands in for a card that can't be created, so the lookups below find nothing
    // and skip their steps.
    if (!_card) _card = std::make_shared<MovieClip>();
    ITranslationManager* t = UIUtils::translationManager();
    if (t) {
        t->setText(_card->getDescendantAs<TextField>("headingText"), "BEEN_CHALLENGED_ON");
        t->setText(_card->getDescendantAs<TextField>("byText"), "BY");
    }
    const QuizPtr quiz = _challenge ? _challenge->getQuiz() : nullptr;
    if (auto playlist = _card->getDescendantAs<TextField>("playlistText")) playlist->setText(quiz ? quiz->getPlaylistName() : "");
    const int compatibility = _opponent ? _opponent->getMusicCompatibilityNumber() : 0;
    if (auto line = _card->getDescendantAs<TextField>("compatibilityText")) {
        if (t) t->setText(line, "MUSIC_COMP_TEXT", Value::object({{"amount", compatibility}}));
        // A compatibility of 0, which is also the value without an opponent, hides the line.
        line->setVisible(compatibility > 0);
    }
    if (auto frame = _card->getDescendantAs<MovieClip>("pictureFrame")) {
        frame->gotoAndStop(_opponent && _opponent->getIsVip() ? "vip" : "normal");
        frame->setMouseEnabled(false);
        frame->setMouseChildren(false);
        const std::string fb = _opponent ? _opponent->getFacebookId().value_or("") : "";
        const std::string id = _opponent ? _opponent->getOpponentId().value_or("") : "";
        // One of the two ids is enough to load a picture; with neither, the frame stays as the
        // clip has it.
        if (!fb.empty() || !id.empty()) {
            auto holder = frame->getChildByName("picture");
            UIUtils::loadProfilePictureInContainer(fb, id, holder ? holder : DisplayObjectPtr(frame), &CachedAssetType::PROFILE_MEDIUM);
        }
    }
    if (auto badge = _card->getChildByName("ribbonBadge")) badge->setVisible(false);
    if (auto name = _card->getDescendantAs<TextField>("nameText")) name->setText(_opponent ? _opponent->getName().value_or("") : "");
    if (auto location = _card->getDescendantAs<TextField>("locationText")) {
        // Cleared before the opponent receives the field, so it stays blank when there is no
        // opponent.
        location->setText("");
        if (_opponent) _opponent->registerLocationTextField(location);
    }
    const double scale = UIUtils::scaleRatio;
    // Dividing by the scale cancels the container's: 1200 / (2 * 1.5) = 400, which shows at 600,
    // the middle.
    _card->setX(UIUtils::stageWidth() / (2 * scale));
    _card->setY(UIUtils::stageHeight() / (2 * scale));
    _container->addChild(_card);
}

void NewChallengeDetailsScreen::anchor(const DisplayObjectPtr& bar) {
    // Replaces the container's scale with the width ratio: 1.5 / 1.2 = 1.25, and 1.2 * 1.25 = 1.5
    // again on the stage.
    const double ratio = UIUtils::widthScaleRatio / UIUtils::scaleRatio;
    const bool safeArea = MobileDeviceUtil::isIOSWithSafeArea();
    if (!(UIUtils::widthScaleRatio > UIUtils::scaleRatio) && !safeArea) return;
    bar->setScaleX(ratio);
    bar->setScaleY(ratio);
    if (auto y = anchoredBarY(UIUtils::stageHeight(), UIUtils::scaleRatio, UIUtils::widthScaleRatio,
                              MobileDeviceUtil::getPossibleBottomOffset(), ratio, safeArea))
        bar->setY(*y);
}

// Phones play the bar's intro from the first frame. Tablets jump to the end of it, spread the
// buttons over the stage width and slide the bar in. Anchoring comes before the tablet layout,
// which reads the scale and height it may have changed.
void NewChallengeDetailsScreen::setupOrdinaryBar(const MovieClipPtr& bar) {
    _bar = bar;
    auto accept = bar->getDescendantAs<MovieClip>("acceptButton");
    auto home = bar->getDescendantAs<MovieClip>("home");
    // 1.
    if (auto label = accept ? accept->getDescendantAs<TextField>("text") : nullptr)
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(label, "ACCEPT_BTN");
    const bool tablet = DeviceUtil::isTablet();
    if (accept) ButtonHelper::setupButton(accept, nullptr, tablet);
    if (home) ButtonHelper::setupButton(home, nullptr, tablet);
    // 2.
    if (home) home->addEventListener(MouseEvent::CLICK, [this] { dispatchChoice(EVENT_CANCEL_CHALLENGE); }, _buildLife);
    if (accept) accept->addEventListener(MouseEvent::CLICK, [this] { dispatchChoice(EVENT_ACCEPT_CHALLENGE); }, _buildLife);
    // 3.
    bar->gotoAndPlay(1);
    // 4.
    anchor(bar);
    // 5.
    if (!tablet) return;
    bar->gotoAndStop(INTRO_LAST_FRAME);
    const double designWidth = UIUtils::stageWidth() / UIUtils::scaleRatio;
    // The card is centred, so its left edge lies half the leftover width inside the stage. With a
    // design width of 1000 and a card of 800, the bar moves 100 further left.
    bar->setX(TABLET_LEFT - (designWidth - _card->width()) / 2);
    const double barScale = bar->scaleX() > 0 ? bar->scaleX() : 1;
    // A quarter of the stage in the bar's own units: 1000 / 1.25 / 4 = 200. Home becomes 200 wide
    // and accept 3 * 200 - 30 = 570. The fallback scale of 1 avoids a division by zero.
    const double quarter = UIUtils::stageWidth() / UIUtils::scaleRatio / barScale / 4;
    if (home) newChallengeDetailsScreenWiden(*home, quarter, {"icon"});
    if (accept) {
        if (home) accept->setX(home->x() + quarter + BUTTON_GAP);
        newChallengeDetailsScreenWiden(*accept, quarter * 3 - 30, {"text"});
    }
    const double restY = bar->y();
    // Starts two bar heights below its rest, so a 100 high bar resting at 400 begins at 600 and
    // slides up.
    bar->setY(restY + 2 * bar->height());
    _barTweens.push_back(Tween::to(std::static_pointer_cast<DisplayObject>(bar), SLIDE_DURATION, {{"y", restY}},
                                   {.delay = SLIDE_DELAY, .ease = "backOut"}));
}

// Unlike the ordinary bar, this one slides in on phones and tablets alike. The given y is its rest
// unless anchoring moves it.
void NewChallengeDetailsScreen::setupGoldRushBar(double y) {
    _goldRushBar = std::make_shared<GoldRushNextChallengeButton>();
    _bar = _goldRushBar;
    const MovieClipPtr& view = _goldRushBar->view();
    auto next = view ? view->getDescendantAs<MovieClip>("nextChallengeButton") : nullptr;
    auto home = view ? view->getDescendantAs<MovieClip>("homeButton") : nullptr;
    // 1.
    if (auto label = next ? next->getDescendantAs<TextField>("text") : nullptr)
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(label, "ACCEPT_BTN");
    const bool tablet = DeviceUtil::isTablet();
    if (next) ButtonHelper::setupButton(next, nullptr, tablet);
    if (home) ButtonHelper::setupButton(home, nullptr, tablet);
    // 2.
    if (home) home->addEventListener(MouseEvent::CLICK, [this] { dispatchChoice(EVENT_CANCEL_CHALLENGE); }, _buildLife);
    if (next) next->addEventListener(MouseEvent::CLICK, [this] { dispatchChoice(EVENT_ACCEPT_CHALLENGE); }, _buildLife);
    _goldRushBar->setY(y);
    _card->addChild(_goldRushBar);
    // 3.
    anchor(_goldRushBar);
    // Centres the bar on the card; it follows anchoring because the width depends on the scale set
    // there.
    _goldRushBar->setX(-_goldRushBar->width() / 2);
    // 5.
    if (tablet) {
        const double designWidth = UIUtils::stageWidth() / UIUtils::scaleRatio;
        // On tablets the bar starts at the stage's left edge instead, which is -500 from the
        // card's middle for a design width of 1000.
        _goldRushBar->setX(-designWidth / 2);
        const double barScale = _goldRushBar->scaleX() > 0 ? _goldRushBar->scaleX() : 1;
        const double quarter = designWidth / barScale / 4;
        if (home) newChallengeDetailsScreenWiden(*home, quarter, {"icon"});
        if (next) {
            if (home) next->setX(home->x() + quarter + BUTTON_GAP);
            newChallengeDetailsScreenWiden(*next, quarter * 3 - 30, {"text", "expirationText", "icon"});
        }
    }
    // 4.
    const double restY = _goldRushBar->y();
    // The slide begins at the stage's bottom edge. The resting y is read just before, once
    // anchoring has settled it.
    _goldRushBar->setY(UIUtils::stageHeight() / (2 * UIUtils::scaleRatio));
    _barTweens.push_back(Tween::to(std::static_pointer_cast<DisplayObject>(_goldRushBar), SLIDE_DURATION, {{"y", restY}},
                                   {.delay = SLIDE_DELAY, .ease = "quadOut"}));
}

void NewChallengeDetailsScreen::onOrientationChanged() {
    // 1.
    for (auto& tween : _barTweens) tween.kill();
    // Emptied so that the jump at the end reaches only the tweens of the new build.
    _barTweens.clear();
    removeChildren();
    // 2.
    build();
    // 3.
    if (_card) _card->gotoAndStop(_card->totalFrames());
    for (auto& tween : _barTweens) tween.jumpToEnd();
}

// The screen neither closes itself nor starts a game here; it only announces the choice.
void NewChallengeDetailsScreen::dispatchChoice(const char* type) {
    UIUtils::playClick();
    dispatchEvent(std::make_shared<Event>(type));
}

}  // namespace qx
