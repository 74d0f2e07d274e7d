#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// A question with a yes and a no button. Any close other than yes counts as no; a displaced
// popup runs neither callback.
class TwoButtonPopup : public BasePopup {
public:
    static constexpr double TEXTFIELD_MARGIN = 10;
    static constexpr double BUTTON_MARGIN = 10;
    // The two buttons of the popup's own view, this far from its card's sides and apart.
    static constexpr double BUTTON_SIDE_MARGIN = 24;
    static constexpr double BUTTON_GAP = 16;

    using TextProcessFunction = std::function<void(const std::shared_ptr<TextField>&)>;

    // A button text of none means the default label ("YES_BTN", "NO_BTN"); a key frame of none
    // means "record", and "noElementOrange" the non-destructive no button with "record".
    TwoButtonPopup(std::string title, std::string text, std::optional<std::string> buttonYesText,
                   std::function<void()> buttonYesCallback, std::optional<std::string> buttonNoText,
                   std::function<void()> buttonNoCallback, std::optional<std::string> keyFrame = std::nullopt,
                   TextProcessFunction textProcessFunction = nullptr,
                   std::optional<std::string> trackingName = std::nullopt);

    const MovieClipPtr& clip() const { return _clip; }
    bool isCancelButtonDestructive() const { return _isCancelButtonDestructive; }

protected:
    void addedToStage() override;
    virtual MovieClipPtr getView();
    virtual void configurePopup();
    virtual void setTextFieldsAndResize();
    // Writes a button label on several lines, centred vertically in the button.
    void displayMultilineTextForButton(const std::shared_ptr<TextField>& textfield, const DisplayObjectPtr& button,
                                       const std::string& text);
    virtual void addListeners();
    // Narrows the buttons of the popup's own view, laid side by side, to stand inside its card
    // BUTTON_SIDE_MARGIN from its sides and BUTTON_GAP apart.
    void fitButtonsInsideCard();
    virtual void onButtonClick(const DisplayObjectPtr& button);
    bool dismissPopup() override;

    // Stops listening to both buttons and the view's presses.
    void removeButtonListeners();
    // Runs the callback of the close that happened (yes, or any other), once.
    void runCloseCallbacks();

    std::string _title;
    std::string _text;
    std::optional<std::string> _buttonYesText;
    std::optional<std::string> _buttonNoText;
    std::function<void()> _buttonYesCallback;
    std::function<void()> _buttonNoCallback;
    TextProcessFunction _textProcessFunction;
    std::string _keyFrame;
    bool _isCancelButtonDestructive = true;
    std::weak_ptr<DisplayObject> _clickTarget;
    MovieClipPtr _clip;
    DisplayObjectPtr _yesButton;
    DisplayObjectPtr _noButton;
    ScopedConnection _yesClick;
    ScopedConnection _noClick;
    ScopedConnection _viewDown;
};

}  // namespace qx
