/*
 * Takes a rating through three steps: a press previews a star, a click fixes the choice in _rate,
 * and a timer turns that choice into an outcome. runOutcome reads _rate once the pause is over and
 * opens the store page, closes, or turns the same content clip into a feedback form that ends in
 * onSend. Listeners are grouped by how long they must last, so the stars go dead after the choice
 * while the form's button still works. The feedback input is registered with Game under a fixed
 * id, outside this object, so closing, leaving the stage and destruction each dispose it.
 */
#include "interstitials/screens/RateAppCustomInterstitial.h"

#include "app/Game.h"
#include "app/config/BuildSettings.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/screens/InterstitialContentHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/INativeText.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/NativeTextInputHelper.h"

// Creation by name uses the first argument as the interstitial's record and ignores further ones;
// with no arguments the record is an empty Value.
QX_REGISTER_CLASS_WITH_ARGUMENTS(RateAppCustomInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::RateAppCustomInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(RateAppCustomInterstitial);

namespace qx {

namespace {

constexpr const char* FEEDBACK_HINT_KEY = "RATE_APP_FEEDBACK_INTERSTITIAL_TEXT";
// Lines of the feedback input.
constexpr unsigned FEEDBACK_LINES = 4;

// Null when there is no registry or it has no capabilities service. The pointer is borrowed, so
// callers fetch it again for each use and do not keep it.
IDeviceCapabilities* device() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities().get() : nullptr;
}

}  // namespace

// Indexed by position - 1, as star positions count from 1: star 3 takes entry 2,
// "3_START_COMMENT".
const std::array<const char*, RateAppCustomInterstitial::STAR_COUNT> RateAppCustomInterstitial::STAR_COMMENT = {
    "1_START_COMMENT", "2_START_COMMENT", "3_START_COMMENT", "4_START_COMMENT", "5_START_COMMENT"};

RateAppCustomInterstitial::RateAppCustomInterstitial(Value record) : InterstitialScreen(std::move(record)) {
    // Reported at construction, before the screen reaches the stage, so an ask that is handed over
    // to the device is reported too.
    if (InterstitialManager* manager = InterstitialManager::instance()) manager->onAskRateApp();
}

RateAppCustomInterstitial::~RateAppCustomInterstitial() {
    // The timer's callback holds a bare this, so it must not fire once the screen is gone.
    _outcome.cancel();
    disposeFeedbackInput();
}

void RateAppCustomInterstitial::onAddedToStage() {
    IDeviceCapabilities* capabilities = device();
    if (capabilities && capabilities->canRequestReview()) {
        // The device's own request instead: no stars, no stage colour, no display recorded.
        capabilities->requestReview();
        // Runs with _content still null and no listener added, so the cleanup in onClose has to
        // work on a screen that was never built.
        onClose();
        return;
    }
    InterstitialScreen::onAddedToStage();
    // A second arrival on the stage keeps the clip from the first, so the stars do not get their
    // listeners twice.
    if (!_content) buildContent();
    InterstitialContentHelper::centreOnStage(_content);
}

void RateAppCustomInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    InterstitialContentHelper::centreOnStage(_content);
}

// Finds a star by its position, 1 to STAR_COUNT, in either the content clip or the feedback panel,
// as both name them "star1" to "star5". Null when the holder or the child is missing or the child
// is not a MovieClip, so callers check the result.
MovieClipPtr RateAppCustomInterstitial::star(const MovieClipPtr& holder, int position) const {
    return holder ? std::dynamic_pointer_cast<MovieClip>(holder->getChildByName("star" + std::to_string(position))) : nullptr;
}

void RateAppCustomInterstitial::buildContent() {
    _content = ClipLibrary::instance().create(CONTENT_LINKAGE);
    _content->gotoAndStop(1);
    // Below the close button.
    addChildAt(_content, 0);
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(_content, "description"), "RATE_APP_INTERSTITIAL_TITLE");
    for (int position = 1; position <= STAR_COUNT; ++position) {
        auto clip = star(_content, position);
        if (!clip) continue;
        clip->gotoAndStop(1);
        // The star itself, not a part inside it, becomes the target of the press, the click and
        // the pointer leaving.
        clip->setMouseChildren(false);
        clip->addEventListener(MouseEvent::MOUSE_DOWN, [this, position] { onStarPressed(position); }, _starListeners);
        clip->addEventListener(MouseEvent::CLICK, [this, position] { onStarClicked(position); }, _starListeners);
    }
}

// Frame 2 is a lit star and frame 1 an unlit one. A count of 3 puts the five stars on frames 2, 2,
// 2, 1, 1; a count of 0 puts out all of them.
void RateAppCustomInterstitial::lightStars(const MovieClipPtr& holder, int count) {
    for (int position = 1; position <= STAR_COUNT; ++position)
        if (auto clip = star(holder, position)) clip->gotoAndStop(position <= count ? 2 : 1);
}

void RateAppCustomInterstitial::onStarPressed(int position) {
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(_content, "description"), STAR_COMMENT[position - 1]);
    lightStars(_content, position);
    // One star at a time has the leave listener. If the earlier star kept its own, the pointer
    // leaving it would wipe the preview of the star pressed now.
    _leaveListener.end();
    if (auto clip = star(_content, position))
        clip->addEventListener(MouseEvent::MOUSE_OUT, [this] { onStarLeft(); }, _leaveListener);
}

// Takes back the preview of a press that did not become a click. The description is left blank,
// the opening title does not return, and _rate is not touched.
void RateAppCustomInterstitial::onStarLeft() {
    _leaveListener.end();
    if (auto description = InterstitialContentHelper::field(_content, "description")) description->setText("");
    lightStars(_content, 0);
}

void RateAppCustomInterstitial::onStarClicked(int position) {
    UIUtils::playClick();
    _rate = position;
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(_content, "description"), STAR_COMMENT[position - 1]);
    // The choice is final.
    _starListeners.end();
    // Without this the pointer leaving the clicked star during the pause would clear the comment
    // and put out the stars.
    _leaveListener.end();
    lightStars(_content, position);
    // Kept in _outcome so that a close or a removal within the pause can cancel it; the manager's
    // onRateApp and the tracking are then skipped too, as both happen in runOutcome.
    _outcome = Loop::current().setTimeout(OUTCOME_DELAY_MS, [this] { runOutcome(); });
}

void RateAppCustomInterstitial::runOutcome() {
    // Set by onStarClicked before the timer starts, so it is 1 to 5 here and the last branch below
    // means one or two stars.
    const int stars = _rate;
    if (stars >= 4) {
        if (IDeviceCapabilities* capabilities = device())
            capabilities->redirecToRating(std::string(BuildSettings::QUAVIX2_APPLE_ID), std::string(BuildSettings::QUAVIX2_GOOGLE_ID));
        onClose();
    } else if (stars == 3) {
        onClose();
    } else {
        _content->gotoAndPlay("transition");
        // The form takes the stars' place: centred again before its input is laid over it.
        InterstitialContentHelper::centreOnStage(_content);
        setupFeedbackPanel();
    }
    // Reached from all three branches: a low rating counts as rated just as one that opens the
    // store.
    if (InterstitialManager* manager = InterstitialManager::instance()) manager->onRateApp();
    trackAction(std::to_string(stars));
}

void RateAppCustomInterstitial::setupFeedbackPanel() {
    auto panel = _content->getDescendantAs<MovieClip>("feedbackPanel");
    // Without the panel no form is set up, but runOutcome still reports the rating.
    if (!panel) return;
    panel->gotoAndStop(1);
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(panel, "title"), "RATE_APP_FEEDBACK_INTERSTITIAL_TITLE");
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(panel, "description"),
                                        "RATE_APP_FEEDBACK_INTERSTITIAL_DESCRIPTION");
    if (auto button = std::dynamic_pointer_cast<MovieClip>(panel->getChildByName("button"))) {
        ButtonHelper::setupButton(button);
        button->gotoAndStop(1);
        InterstitialContentHelper::setLabel(InterstitialContentHelper::field(button, "text"), "OK_BTN");
        button->addEventListener(MouseEvent::CLICK, [this] { onSend(); }, _life);
    }
    // Kept for onSend, which treats a text equal to the hint as nothing written.
    _defaultFeedbackText = UIUtils::translate(FEEDBACK_HINT_KEY);
    auto field = InterstitialContentHelper::field(panel, "feedback.text");
    if (field) {
        // Created before the input because the focus callbacks forward to it. They test it for
        // null, since disposeFeedbackInput resets it.
        _textInputHelper = std::make_unique<NativeTextInputHelper>(field, FEEDBACK_HINT_KEY);
        auto input = Game::replaceTextFieldInstance(
            field, FEEDBACK_INPUT_ID, INativeText::callback([this] {
                if (_textInputHelper) _textInputHelper->onFocusIn();
            }),
            {}, std::nullopt, FEEDBACK_LINES, true);
        if (input) {
            // The input is held outside this screen, so its focus-out may arrive after the screen
            // has gone. The guard is tested first, because even reading _textInputHelper needs a
            // living this.
            const Guard alive = _life.guard();
            input->setOnFocusOutCallback([this, alive] {
                if (!alive.expired() && _textInputHelper) _textInputHelper->onFocusOut();
            });
            _textInputHelper->setNativeText(input);
        }
    }
    // Repeats the choice in the form: a rating of 2 lights the panel's first two stars.
    lightStars(panel, _rate);
}

void RateAppCustomInterstitial::onSend() {
    const auto input = Game::getNativeTextById(FEEDBACK_INPUT_ID);
    const std::string text = input ? input->text() : std::string();
    // A missing input, an empty text and the untouched hint are treated alike: the screen closes
    // and no feedback is sent.
    if (text.empty() || text == _defaultFeedbackText) {
        onClose();
        return;
    }
    UIUtils::playClick();
    // The text was copied above, so the input can go before the panel changes to its thanks frame;
    // left in place it would lie over the thanks.
    disposeFeedbackInput();
    if (Game* game = Game::current()) game->sendRateFeedback(text, _rate);
    auto panel = _content->getDescendantAs<MovieClip>("feedbackPanel");
    if (!panel) return;
    // The screen is not closed here: the thanks stay until the player closes it.
    panel->gotoAndStop(2);
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(panel, "thanks"), "RATE_APP_FEEDBACK_INTERSTITIAL_THANKS");
}

// Can run several times for one screen, and also when no form was opened. Resetting the helper
// ensures it is destroyed at most once.
void RateAppCustomInterstitial::disposeFeedbackInput() {
    Game::disposeNativeText(FEEDBACK_INPUT_ID);
    if (_textInputHelper) _textInputHelper->destroy();
    _textInputHelper.reset();
}

void RateAppCustomInterstitial::removedFromStage() {
    _outcome.cancel();
    disposeFeedbackInput();
    InterstitialScreen::removedFromStage();
}

void RateAppCustomInterstitial::onClose() {
    // A close in the pause: the outcome would open the store or lay an input over the next screen.
    _outcome.cancel();
    // With the timer cancelled, ending these keeps a late click from starting a new outcome on a
    // closed screen.
    _starListeners.end();
    _leaveListener.end();
    disposeFeedbackInput();
    InterstitialScreen::onClose();
}

}  // namespace qx
