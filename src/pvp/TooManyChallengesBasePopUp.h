#pragma once

#include <string>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// What the two challenge-limit popups share: a view clip with the children topGraphic, title,
// text, deleteTextfield and button (with its text), built when the popup reaches the display and
// slid in; the button plays the click sound, slides the popup out and runs onButtonClick.
class TooManyChallengesBasePopUp : public BasePopup {
public:
    // The view as built; null before the popup reached the display.
    const MovieClipPtr& clip() const { return _clip; }

protected:
    struct Look {
        std::string trackingName;
        std::string linkageName;
        std::string topGraphicFrame;
        std::string textKey;
        // The text is shrunk until it fits its field.
        bool fitText = false;
        std::string buttonKey;
    };

    explicit TooManyChallengesBasePopUp(Look look);

    void addedToStage() override;
    bool dismissPopup() override;
    // What the button does after the click sound, once the popup slides out.
    virtual void onButtonClick() = 0;

private:
    void onButtonTapped();

    Look _look;
    MovieClipPtr _clip;
    ScopedConnection _buttonClick;
};

}  // namespace qx
