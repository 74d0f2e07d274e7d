/*
 * Builds a confirmation clip from the texts in a Look, slides it in and turns a button press into
 * a stored choice. addedToStage fills the clip and connects the buttons that are visible, onButton
 * records the choice and starts the slide out, and dismissPopup acts on it. The press itself
 * blocks nobody: _blockChosen carries the answer from the press to the dismissal.
 */
#include "profile/screens/ProfileConfirmationPopup.h"

#include <utility>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "pvp/PvPStatus.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

ProfileConfirmationPopup::ProfileConfirmationPopup(std::shared_ptr<PvPStatus> pvpStatus, std::string trackingName,
                                                   Look look)
    : BasePopup(std::move(trackingName)), _pvpStatus(std::move(pvpStatus)), _look(std::move(look)) {}

// An absent key hides the button, an empty key shows it with the clip's own text, and any other
// key is translated into its "text" field.
void ProfileConfirmationPopup::setButtonLabel(const char* button, const std::optional<std::string>& key) {
    auto part = _clip->getChildByName(button);
    if (!part) return;
    part->setVisible(key.has_value());
    if (!key || key->empty()) return;
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(part))
        if (auto label = container->getDescendantAs<TextField>("text")) FontManager::setFormatedText(label, UIUtils::translate(*key));
}

void ProfileConfirmationPopup::addedToStage() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_clip) return;
    _view = _clip;
    _clip->stop();
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, _look.topGraphic);
    }
    MobilePopUpUtils::sizePopup(*_clip);
    const std::string name = _pvpStatus ? _pvpStatus->getOpponentName() : std::string();
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, UIUtils::translate(_look.title));
        UIUtils::autosize(title);
    }
    if (auto text = _clip->getDescendantAs<TextField>("text"))
        FontManager::setFormatedText(text, UIUtils::translate(_look.text, Value::object({{"name", name}})));
    if (auto note = _clip->getDescendantAs<TextField>("note")) FontManager::setFormatedText(note, UIUtils::translate("USER_BLOCKING_NOTE"));
    setButtonLabel("yesButton", std::string("BLOCK_BTN"));
    setButtonLabel("noButton", _look.noButton);
    setButtonLabel("doneButton", _look.doneButton);
    const auto listen = [this](const char* name, bool block, ScopedConnection& connection) {
        auto button = _clip->getChildByName(name);
        // A hidden button gets no listener, so the labels, which decide visibility, have to be set
        // before this runs.
        if (!button || !button->visible()) return;
        ButtonHelper::setupButton(button);
        connection = button->addEventListener(MouseEvent::CLICK, [this, block] { onButton(block); }, _life);
    };
    listen("yesButton", true, _yesClick);
    listen("noButton", false, _noClick);
    listen("doneButton", false, _doneClick);
    _clip->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onMouseDown(e); }, _life);
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    addChild(_clip);
    animateIn();
}

void ProfileConfirmationPopup::onButton(bool block) {
    // A press while the popup is being replaced or is already gone must not change the choice.
    if (isRemoved() || isDisplaced()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    _blockChosen = block;
    // All three connections end before the slide out, so a second press during the animation
    // cannot overwrite the choice.
    _yesClick.disconnect();
    _noClick.disconnect();
    _doneClick.disconnect();
    animateOut();
}

bool ProfileConfirmationPopup::dismissPopup() {
    // When the base refuses the dismissal, the choice and the connections stay as they are.
    if (!BasePopup::dismissPopup()) return false;
    _yesClick.disconnect();
    _noClick.disconnect();
    _doneClick.disconnect();
    // The move leaves _pvpStatus null, so an override of onDismissedWithoutBlock can no longer
    // read the game from it.
    auto game = std::move(_pvpStatus);
    if (_blockChosen) {
        if (ProfileController* profiles = ProfileController::instance()) profiles->blockProfile(game);
    } else {
        onDismissedWithoutBlock();
    }
    return true;
}

}  // namespace qx
