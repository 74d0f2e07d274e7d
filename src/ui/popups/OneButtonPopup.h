#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// A message with a title, a body text, one button and a top graphic. The button callback runs
// after the popup is removed, however it was closed; never when the popup is displaced.
class OneButtonPopup : public BasePopup {
public:
    static constexpr double TEXTFIELD_MARGIN = 10;
    static constexpr double BUTTON_MARGIN = 10;

    OneButtonPopup(std::string title, std::string text, std::string buttonText, std::function<void()> buttonCallback,
                   std::string graphicKeyFrame = "record", std::optional<std::string> trackingName = std::nullopt,
                   std::function<void()> preExitCallback = nullptr);

    // The view clip (null before the popup is first shown).
    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;
    virtual MovieClipPtr getView();
    virtual void configurePopup();
    virtual void setTextFieldsAndResize();
    virtual void addListeners();
    virtual void onButtonClick();
    void animateOut() override;
    bool dismissPopup() override;

    // Sets the body text and grows (or shrinks) the body field and the background by
    // d = text height + TEXTFIELD_MARGIN - field height; puts the button at the bottom.
    void resizeToText();

    std::string _title;
    std::string _text;
    std::string _buttonText;
    std::function<void()> _buttonCallback;
    std::function<void()> _preExitCallback;
    std::string _graphicKeyFrame;
    MovieClipPtr _clip;
    ScopedConnection _buttonClick;
};

}  // namespace qx
