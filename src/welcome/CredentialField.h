#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/INativeText.h"

namespace qx {

// The e-mail or password input of a signed-out screen, over an editor clip with the children
// `textfield`, the field's icon and `invalidIcon`: a native input laid over the text field, its
// placeholder, its focus behaviour and its invalid state (the error text in red).
class CredentialField {
public:
    struct Config {
        std::string id;              // the registry id of the native input
        std::string iconName;        // "emailIcon" or "passLockIcon"
        std::string placeholderKey;  // "EMAIL_ADDRESS" or "ENTER_PASSWORD"
        bool isPassword = false;
    };

    CredentialField(std::shared_ptr<DisplayObjectContainer> clip, Config config);
    ~CredentialField();
    CredentialField(const CredentialField&) = delete;
    CredentialField& operator=(const CredentialField&) = delete;

    // Lays the native input over the editor field (disposing any input under the id first).
    // onFocusIn runs before the focus steps (the screen's scroll), onEnter on the enter key.
    void create(std::function<void(std::function<void()>)> onFocusIn, std::function<void()> onFocusOut,
                std::function<void()> onEnter);
    // The placeholder in the default colour, the field icon shown.
    void showPlaceholder();
    // A typed text in the typing colour.
    void showText(const std::string& text);
    // The translated error in red, the invalid icon shown.
    void showInvalid(const std::string& errorKey);
    // What the player typed: empty while the placeholder or the error shows.
    std::string typedText() const;
    // The input's text as it is.
    std::string rawText() const;
    const std::shared_ptr<INativeText>& input() const { return _input; }
    std::uint32_t defaultColor() const { return _defaultColor; }
    const std::shared_ptr<DisplayObjectContainer>& clip() const { return _clip; }
    // Disposes the native input.
    void dispose();

private:
    void onFocusIn();
    void onFocusOut();
    void setIcons(bool invalid);
    void setMasked(bool masked);
    bool showsPlaceholderOrError() const;

    std::shared_ptr<DisplayObjectContainer> _clip;
    Config _config;
    std::shared_ptr<TextField> _field;
    std::shared_ptr<INativeText> _input;
    std::uint32_t _defaultColor = 0;
    std::string _errorText;
    std::function<void(std::function<void()>)> _beforeFocusIn;
    std::function<void()> _beforeFocusOut;
    Tween _navigationBarCall;
};

}  // namespace qx
