#include "welcome/PopUpValidateEmailResendEmailButton.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qx {

PopUpValidateEmailResendEmailButton::PopUpValidateEmailResendEmailButton(MovieClipPtr clip) : _clip(std::move(clip)) {
    if (!_clip) return;
    const Guard owner = _life.guard();
    _clip->addFrameScript(0, [this] { enteredFrame(NORMAL_COLOR); }, owner);
    if (_clip->totalFrames() > 1) _clip->addFrameScript(1, [this] { enteredFrame(PRESSED_COLOR); }, owner);
    _clip->addEventListener(MouseEvent::MOUSE_DOWN, [this] { _clip->gotoAndStop(2); }, owner);
    _clip->addEventListener(MouseEvent::MOUSE_UP, [this] { _clip->gotoAndStop(1); }, owner);
    _clip->addEventListener(MouseEvent::MOUSE_OUT, [this] { _clip->gotoAndStop(1); }, owner);
    _clip->setMouseChildren(false);
    _clip->setButtonMode(true);
    _clip->gotoAndStop(1);
    enteredFrame(_clip->currentFrame() == 2 ? PRESSED_COLOR : NORMAL_COLOR);
}

std::shared_ptr<TextField> PopUpValidateEmailResendEmailButton::textField() const {
    return _clip ? _clip->getDescendantAs<TextField>("textField") : nullptr;
}

void PopUpValidateEmailResendEmailButton::enteredFrame(std::uint32_t colour) {
    _clip->stop();
    if (auto label = textField()) label->setTextColor(colour);
}

}  // namespace qx
