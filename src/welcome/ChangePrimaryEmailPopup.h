#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Asks whether the player's validated second address becomes the primary one (the note says
// that the first will be deleted). Yes runs yesCallback after the popup's removal; no, the
// overlay and the back key run noCallback. Untracked.
class ChangePrimaryEmailPopup : public TwoButtonPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpEmailChange";
    static constexpr const char* TOP_GRAPHIC_FRAME = "email";

    ChangePrimaryEmailPopup(std::function<void()> yesCallback, std::function<void()> noCallback);

    const MovieClipPtr& sprite() const { return _sprite; }

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;

private:
    MovieClipPtr _sprite;
};

}  // namespace qx
