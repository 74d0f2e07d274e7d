#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/INativeText.h"

namespace qx {

class ISharedCredentialsTextInput;
struct ScreenRect;

// The e-mail or password input of a signed-out screen, over an editor clip with the children
// `textfield`, the field's icon and `invalidIcon`: a native input laid over the text field, its
// placeholder, its focus behaviour and its invalid state (the error text in red). On iOS it is
// the shared-credentials input instead (the system's password autofill can fill it), which moves
// the screen up when the keyboard would cover it.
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
    // iOS: hides the editor field and lays a shared-credentials input over it; its return key
    // runs onReturn; while the keyboard would cover it, screen and input move up. afterShown
    // runs after each keyboard-shown step. False when the platform gives no such input (the
    // desktop): the field is left as it was, for the plain native input.
    bool createShared(const std::shared_ptr<DisplayObject>& screen, std::function<void()> onReturn,
                      std::function<void()> afterShown = nullptr);
    // iOS: no more keyboard-shown steps (the hidden step stays).
    void stopKeyboardShown();
    // iOS: the shared-credentials input shown or hidden.
    void showShared();
    void hideShared();
    const std::shared_ptr<ISharedCredentialsTextInput>& sharedInput() const { return _shared; }
    // The shared input's frame as set up.
    const Rectangle& sharedFrame() const { return _sharedFrame; }
    // iOS: destroys the shared input and ends its listeners (the Android input stays).
    void destroyShared();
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
    // Disposes the native input; on iOS destroys the shared input and ends its listeners.
    void dispose();

private:
    void onFocusIn();
    void onFocusOut();
    void setIcons(bool invalid);
    void setMasked(bool masked);
    bool showsPlaceholderOrError() const;
    void onKeyboardShown(const ScreenRect& keyboard);
    void onKeyboardHidden();
    void onInvalidFieldTapped();

    std::shared_ptr<DisplayObjectContainer> _clip;
    Config _config;
    std::shared_ptr<TextField> _field;
    std::shared_ptr<INativeText> _input;
    std::uint32_t _defaultColor = 0;
    std::string _errorText;
    std::function<void(std::function<void()>)> _beforeFocusIn;
    std::function<void()> _beforeFocusOut;
    Tween _navigationBarCall;
    std::shared_ptr<ISharedCredentialsTextInput> _shared;
    Rectangle _sharedFrame;
    std::weak_ptr<DisplayObject> _screen;
    std::function<void()> _afterShown;
    ScopedConnection _returnKey;
    ScopedConnection _keyboardShown;
    ScopedConnection _keyboardHidden;
    ScopedConnection _invalidTap;
};

}  // namespace qx
