/*
 * Ties a button clip to a click callback, a bounce and a label that follows the question type.
 * Preparing for a slide stops the bounce and dims the button, and setting the next question's type
 * undoes both. The methods accept a missing button, and cleanUp() leaves the helper in that same
 * state.
 */
#include "quiz/screen/PowerUpButtonHelper.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/Question.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonBounceHelper.h"

namespace qx {
namespace {

// Without a session or a user the count is 0, so the button doesn't bounce.
int signedInPlayersPowerups() {
    if (!SessionProxy::exists()) return 0;
    const auto& user = SessionProxy::instance().currentUser();
    return user ? user->powerups() : 0;
}

}  // namespace

PowerUpButtonHelper::PowerUpButtonHelper(const std::shared_ptr<MovieClip>& button, OnClick onClick)
    : _button(button), _onClick(std::move(onClick)) {
    if (!_button) return;
    _click = _button->addEventListener(MouseEvent::CLICK, [this](Event& event) { this->onClick(event); });
    _bounce = std::make_unique<ButtonBounceHelper>(_button);
    _button->setMouseChildren(false);
}

PowerUpButtonHelper::~PowerUpButtonHelper() { cleanUp(); }

void PowerUpButtonHelper::onClick(Event& event) {
    // The callback may clean the helper up.
    auto callback = _onClick;
    if (callback) callback(event);
    // Checked only after the callback, since a cleanUp() in there leaves _bounce empty.
    if (_bounce) _bounce->stop();
}

void PowerUpButtonHelper::setupPowerUpButtonForQuestion(const Question& question) {
    setQuestionType(question.getType());
    if (_button) _button->setMouseEnabled(true);
}

void PowerUpButtonHelper::setQuestionType(const std::string& type) {
    if (!_button) return;
    // Runs even for an unchanged type, because the slide may have dimmed the button in between.
    _button->setAlpha(1);
    if (!_questionType || *_questionType != type) {
        // Every type other than the artist type gets the songs label.
        const char* key = type == Question::ARTIST_TYPE ? DELETE_ARTISTS : DELETE_SONGS;
        if (auto label = _button->getDescendantAs<TextField>("textfield")) {
            if (ITranslationManager* translations = UIUtils::translationManager())
                translations->setText(label, key, {}, true, false);
            else
                FontManager::setFormatedText(label, key);
        }
        // Remembered so that the next question of the same type skips the text work.
        _questionType = type;
    }
    if (signedInPlayersPowerups() > 0 && _bounce) _bounce->start();
}

void PowerUpButtonHelper::prepareForSlideAnimation() {
    if (_bounce) _bounce->stop();
    if (_button) _button->setAlpha(DIMMED_ALPHA);
}

void PowerUpButtonHelper::stopBounce() {
    // The bounce first, so that it puts the button back at its scale and place.
    if (_bounce) _bounce->stop();
    if (_button) Tween::killTweensOf(_button);
}

void PowerUpButtonHelper::cleanUp() {
    if (_button) Tween::killTweensOf(_button);
    if (_bounce) {
        _bounce->dispose();
        _bounce.reset();
    }
    // The click is disconnected before the callback and the button are dropped, as its handler
    // holds a plain this.
    _click.disconnect();
    _onClick = nullptr;
    if (_button) UIUtils::removeFromParent(_button);
    _button.reset();
}

}  // namespace qx
