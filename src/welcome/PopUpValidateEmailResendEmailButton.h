#pragma once

#include <cstdint>
#include <memory>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class TextField;

// The resend button of the validate-email popup, over its drawn clip: frame 1 (normal, shown on
// release or when the touch leaves) and frame 2 (pressed, on touch-down), each stopping the clip
// and colouring the label `textField`.
class PopUpValidateEmailResendEmailButton {
public:
    static constexpr std::uint32_t NORMAL_COLOR = 0xFFB400;
    static constexpr std::uint32_t PRESSED_COLOR = 0xFD7D25;

    // Over a drawn clip of this kind; shows frame 1.
    explicit PopUpValidateEmailResendEmailButton(MovieClipPtr clip);
    PopUpValidateEmailResendEmailButton(const PopUpValidateEmailResendEmailButton&) = delete;
    PopUpValidateEmailResendEmailButton& operator=(const PopUpValidateEmailResendEmailButton&) = delete;

    const MovieClipPtr& clip() const { return _clip; }
    std::shared_ptr<TextField> textField() const;

private:
    void enteredFrame(std::uint32_t colour);

    MovieClipPtr _clip;
    Lifetime _life;
};

}  // namespace qx
