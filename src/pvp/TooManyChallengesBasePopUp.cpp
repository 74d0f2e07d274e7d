/*
 * Builds a popup from the Look that a subclass hands over, and runs its button. Reaching the
 * display creates the clip, fills in its texts, sizes and places it, and only then adds it and
 * slides it in. A tap is filtered first, then sounds, starts the slide-out and ends in the
 * subclass's onButtonClick.
 */
#include "pvp/TooManyChallengesBasePopUp.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

// Bases are initialised before members, so the tracking name is read before the look is moved
// from.
TooManyChallengesBasePopUp::TooManyChallengesBasePopUp(Look look)
    : BasePopup(look.trackingName), _look(std::move(look)) {}

void TooManyChallengesBasePopUp::addedToStage() {
    _clip = ClipLibrary::instance().create(_look.linkageName);
    _clip->stop();
    _view = _clip;
    // Each child is looked up by name and passed over when the clip lacks it.
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, _look.topGraphicFrame);
    }
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, UIUtils::translate("CHALLENGE_LIMIT"));
        UIUtils::autosize(title);
    }
    if (auto text = _clip->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(text, UIUtils::translate(_look.textKey));
        if (_look.fitText) UIUtils::autosize(text);
    }
    if (auto explanation = _clip->getDescendantAs<TextField>("deleteTextfield"))
        FontManager::setFormatedText(explanation, UIUtils::translate("DELETE_CHALLENGE_MOBILE_EXPLANATION"));
    if (auto label = _clip->getDescendantAs<TextField>("button.text")) {
        FontManager::setFormatedText(label, UIUtils::translate(_look.buttonKey));
        UIUtils::autosize(label);
    }
    MobilePopUpUtils::sizePopup(*_clip);
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    if (auto button = _clip->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        _buttonClick = button->addEventListener(MouseEvent::CLICK, [this] { onButtonTapped(); }, _life);
    }
    addChild(_clip);
    animateIn();
}

void TooManyChallengesBasePopUp::onButtonTapped() {
    // A tap on a popup that is removed, displaced or closed to the mouse is dropped before the
    // sound, so it cannot run the subclass's action.
    if (isRemoved() || isDisplaced() || !mouseEnabled()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    animateOut();
    onButtonClick();
}

bool TooManyChallengesBasePopUp::dismissPopup() {
    // When the base refuses the dismissal the button stays connected; once it accepts, later taps
    // no longer reach this popup.
    if (!BasePopup::dismissPopup()) return false;
    _buttonClick.disconnect();
    return true;
}

}  // namespace qx
