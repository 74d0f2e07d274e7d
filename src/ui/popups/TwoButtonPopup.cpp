/*
 * Shows a question with a yes and a no button and runs the matching callback when it closes. On
 * reaching the stage, the clip is set to its frame, its buttons are looked up and fitted, and then
 * it is scaled, filled with text and slid in; the later steps rely on the buttons found in
 * configurePopup. A click only remembers its button and starts the closing animation. dismissPopup
 * removes the popup, after which runCloseCallbacks uses the remembered button to choose between
 * yes and no.
 */
#include "ui/popups/TwoButtonPopup.h"

#include <algorithm>
#include <cmath>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"
#include "ui/popups/PopUpUtils.h"

namespace qx {

TwoButtonPopup::TwoButtonPopup(std::string title, std::string text, std::optional<std::string> buttonYesText,
                               std::function<void()> buttonYesCallback, std::optional<std::string> buttonNoText,
                               std::function<void()> buttonNoCallback, std::optional<std::string> keyFrame,
                               TextProcessFunction textProcessFunction, std::optional<std::string> trackingName)
    : BasePopup(std::move(trackingName)),
      _title(std::move(title)),
      _text(std::move(text)),
      _buttonYesText(std::move(buttonYesText)),
      _buttonNoText(std::move(buttonNoText)),
      _buttonYesCallback(std::move(buttonYesCallback)),
      _buttonNoCallback(std::move(buttonNoCallback)),
      _textProcessFunction(std::move(textProcessFunction)),
      _keyFrame(keyFrame.value_or(PopUpUtils::NORMAL_TYPE)) {
    // This value is a switch, not a top graphic frame: it clears the destructive flag, and the top
    // graphic falls back to the normal frame.
    if (_keyFrame == PopUpUtils::TWO_BUTTON_NON_DESTRUCTIVE) {
        _isCancelButtonDestructive = false;
        _keyFrame = PopUpUtils::NORMAL_TYPE;
    }
}

void TwoButtonPopup::addedToStage() {
    _clip = getView();
    _view = _clip;
    configurePopup();
    fitButtonsInsideCard();
    MobilePopUpUtils::sizePopup(*_clip);
    setTextFieldsAndResize();
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    addListeners();
    addChild(_clip);
    animateIn();
}

MovieClipPtr TwoButtonPopup::getView() { return ClipLibrary::instance().create("popups_PopUpTwoButtons"); }

void TwoButtonPopup::configurePopup() {
    UIUtils::stopAtFrameLabel(*_clip, _isCancelButtonDestructive ? "noElement" : "noElementOrange");
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, _keyFrame);
    }
    // Either may be null when the clip lacks it; the later steps check for that.
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

void TwoButtonPopup::fitButtonsInsideCard() {
    const auto background = _clip ? _clip->getChildByName("background") : nullptr;
    if (!background || !_yesButton || !_noButton || _clip->linkageName() != "popups_PopUpTwoButtons") return;
    // Only buttons on one row, within 1 of each other in y and with no at the left, are refitted.
    if (std::abs(_yesButton->y() - _noButton->y()) > 1 || _noButton->x() >= _yesButton->x()) return;
    // If the side margin were 20 and the gap 10, a background 610 wide would give (610 - 40 - 10)
    // / 2 = 280 for a button.
    const double width = (background->width() - 2 * BUTTON_SIDE_MARGIN - BUTTON_GAP) / 2;
    for (const auto& button : {_noButton, _yesButton}) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
        if (!container) continue;
        // width() includes the button's scale, so dividing it out gives the size its children are
        // laid out in; the floor of 1e-9 prevents a division by zero.
        const double drawn = button->width() / std::max(button->scaleX(), 1e-9);
        if (drawn <= width) continue;
        // The drawings narrowed, the label's field kept as far from the sides as drawn.
        for (const auto& child : container->children()) {
            // Narrowing a button from 350 to 280 takes 70 off a label of 300, giving 230, while a
            // drawing of 350 is scaled to 280.
            if (auto label = std::dynamic_pointer_cast<TextField>(child))
                label->setWidth(label->width() - (drawn - width));
            else
                child->setWidth(child->width() * width / drawn);
        }
    }
    _noButton->setX(background->x() + BUTTON_SIDE_MARGIN);
    // With a width of 280, a margin of 20, a gap of 10 and the background at x 0, no starts at 20
    // and yes at 310, ending at 590, again 20 from the side.
    _yesButton->setX(background->x() + BUTTON_SIDE_MARGIN + width + BUTTON_GAP);
}

void TwoButtonPopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    double d = 0;
    if (auto field = _clip->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(field, _text);
        // Runs before the height is measured, so whatever it does to the text counts in d.
        if (_textProcessFunction) _textProcessFunction(field);
        // Even lines: its last word never alone under a long line.
        UIUtils::wrapEvenly(*field);
        d = field->textHeight() + TEXTFIELD_MARGIN - field->height();
        field->setHeight(field->height() + d);
    }
    auto background = _clip->getChildByName("background");
    if (background) background->setHeight(background->height() + d);
    // y is counted from the background's new height, so this must follow the resize.
    for (const auto& button : {_yesButton, _noButton})
        if (button && background) button->setY(background->height() - button->height() - BUTTON_MARGIN);
    auto label = [this](const DisplayObjectPtr& button, const std::optional<std::string>& text, const char* key) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
        auto field = container ? container->getDescendantAs<TextField>("text") : nullptr;
        if (!field) return;
        // Only an absent text takes the default key; an empty string is shown as it is.
        if (!text) {
            if (ITranslationManager* translations = UIUtils::translationManager())
                translations->setText(field, key);
            else
                FontManager::setFormatedText(field, key);
        } else {
            displayMultilineTextForButton(field, button, *text);
        }
    };
    label(_yesButton, _buttonYesText, "YES_BTN");
    label(_noButton, _buttonNoText, "NO_BTN");
}

void TwoButtonPopup::displayMultilineTextForButton(const std::shared_ptr<TextField>& textfield,
                                                   const DisplayObjectPtr& button, const std::string& text) {
    FontManager::setFormatedText(textfield, text);
    textfield->setMultiline(true);
    textfield->setWordWrap(true);
    textfield->setAutoSize(TextAutoSize::Center);
    textfield->setY(0);
    // A button shown 60 high at scale 0.5 is 120 high inside, so a label 40 high goes to (120 -
    // 40) / 2 = 40. This comes last because the label's height follows from its text and wrapping.
    textfield->setY((button->height() / std::max(button->scaleY(), 1e-9) - textfield->height()) / 2);
}

void TwoButtonPopup::addListeners() {
    if (_yesButton)
        _yesClick = _yesButton->addEventListener(MouseEvent::CLICK, [this] { onButtonClick(_yesButton); }, _life);
    if (_noButton)
        _noClick = _noButton->addEventListener(MouseEvent::CLICK, [this] { onButtonClick(_noButton); }, _life);
    _viewDown = _clip->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onMouseDown(e); }, _life);
    if (_yesButton) ButtonHelper::setupButton(_yesButton);
    if (_noButton) ButtonHelper::setupButton(_noButton);
}

void TwoButtonPopup::onButtonClick(const DisplayObjectPtr& button) {
    if (isRemoved() || isDisplaced()) return;
    _clickTarget = button;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    animateOut();
}

void TwoButtonPopup::removeButtonListeners() {
    _yesClick.disconnect();
    _noClick.disconnect();
    _viewDown.disconnect();
}

void TwoButtonPopup::runCloseCallbacks() {
    // Both are taken out of the members first, so a callback that leads back here finds nothing to
    // run again.
    auto yes = std::move(_buttonYesCallback);
    auto no = std::move(_buttonNoCallback);
    _buttonYesCallback = nullptr;
    _buttonNoCallback = nullptr;
    // The null check matters: without a yes button, a popup closed with no click would compare
    // null with null and count as yes. Closing in another way than by the yes button counts as no.
    if (_yesButton && _clickTarget.lock() == _yesButton) {
        trackAction();
        if (yes) yes();
    } else {
        if (no) no();
        trackAction("cancel");
    }
}

bool TwoButtonPopup::dismissPopup() {
    if (isRemoved() || isDisplaced()) return false;
    removeButtonListeners();
    removeHeader();
    BasePopup::dismissPopup();
    runCloseCallbacks();
    return true;
}

}  // namespace qx
