/*
 * Fills a message clip, sizes it to its text, slides it in and runs the callbacks when it closes.
 * The layout goes in a fixed order, as the button's place depends on the background's height and
 * that height on the text. A button click only starts the closing animation, which runs the
 * pre-exit callback; the button callback waits until dismissPopup has succeeded in the base.
 */
#include "ui/popups/OneButtonPopup.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

OneButtonPopup::OneButtonPopup(std::string title, std::string text, std::string buttonText,
                               std::function<void()> buttonCallback, std::string graphicKeyFrame,
                               std::optional<std::string> trackingName, std::function<void()> preExitCallback)
    : BasePopup(std::move(trackingName)),
      _title(std::move(title)),
      _text(std::move(text)),
      _buttonText(std::move(buttonText)),
      _buttonCallback(std::move(buttonCallback)),
      _preExitCallback(std::move(preExitCallback)),
      _graphicKeyFrame(std::move(graphicKeyFrame)) {}

void OneButtonPopup::addedToStage() {
    _clip = getView();
    _view = _clip;
    configurePopup();
    MobilePopUpUtils::sizePopup(*_clip);
    setTextFieldsAndResize();
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    addListeners();
    // Added only now, filled and placed below the stage, so the half-built view does not show.
    addChild(_clip);
    animateIn();
}

MovieClipPtr OneButtonPopup::getView() {
    auto view = ClipLibrary::instance().create("popups_PopUpNormal");
    view->stop();
    return view;
}

void OneButtonPopup::configurePopup() {
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, _graphicKeyFrame);
    }
    if (auto button = _clip->getDescendantAs<MovieClip>("button")) UIUtils::stopAtFrameLabel(*button, "normal");
}

void OneButtonPopup::resizeToText() {
    auto field = _clip->getDescendantAs<TextField>("text");
    double d = 0;
    if (field) {
        FontManager::setFormatedText(field, _text);
        UIUtils::wrapEvenly(*field);
        // A field 60 high with text 90 high gives d = 90 + 10 - 60 = 40, so the field becomes 100;
        // text 30 high gives -20, and both field and background shrink.
        d = field->textHeight() + TEXTFIELD_MARGIN - field->height();
        field->setHeight(field->height() + d);
    }
    if (auto background = _clip->getChildByName("background")) background->setHeight(background->height() + d);
}

void OneButtonPopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    resizeToText();
    auto button = _clip->getChildByName("button");
    if (auto label = _clip->getDescendantAs<TextField>("button.text")) {
        FontManager::setFormatedText(label, _buttonText);
        UIUtils::autosize(label);
    }
    auto background = _clip->getChildByName("background");
    // Placed once the background has its final height: 300 high with a button of 50 puts the
    // button at 300 - 50 - 10 = 240.
    if (button && background) button->setY(background->height() - button->height() - BUTTON_MARGIN);
}

void OneButtonPopup::addListeners() {
    auto button = _clip->getChildByName("button");
    // NButtonPopup relies on this return, as it has removed the button by then.
    if (!button) return;
    ButtonHelper::setupButton(button);
    _buttonClick = button->addEventListener(MouseEvent::CLICK, [this] { onButtonClick(); }, _life);
}

void OneButtonPopup::onButtonClick() {
    if (isRemoved() || isDisplaced()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    animateOut();
    trackAction();
}

void OneButtonPopup::animateOut() {
    BasePopup::animateOut();
    // A moved-from std::function has unspecified content, so the member is set to null; as this
    // happens before the call, a second animateOut does not run the callback again.
    if (auto preExit = std::move(_preExitCallback)) {
        _preExitCallback = nullptr;
        preExit();
    }
}

bool OneButtonPopup::dismissPopup() {
    // When the base refuses, the callback is kept and not run.
    if (!BasePopup::dismissPopup()) return false;
    _buttonClick.disconnect();
    if (auto callback = std::move(_buttonCallback)) {
        _buttonCallback = nullptr;
        callback();
    }
    return true;
}

}  // namespace qx
