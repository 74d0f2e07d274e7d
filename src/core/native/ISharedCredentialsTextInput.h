#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"

namespace qx {

// A native text input that the platform's password autofill can fill from saved credentials,
// laid over the display in stage pixels. Inputs of the content types "UITextContentTypeUsername"
// and "UITextContentTypePassword" take part in the autofill. Its text is never logged.
class ISharedCredentialsTextInput {
public:
    virtual ~ISharedCredentialsTextInput() = default;

    // Makes the native input over frame; style is the platform's (0: the plain style). No
    // keyboard type: the platform's default; no icon: none drawn.
    virtual void create(const Rectangle& frame, const std::string& placeholder, const std::string& fontName, int style,
                        std::uint32_t textColor, int fontSize, const std::string& contentType,
                        const std::optional<std::string>& keyboardType = std::nullopt,
                        const BitmapDataPtr& icon = nullptr) = 0;
    virtual Rectangle frame() const = 0;
    virtual void setFrame(const Rectangle& frame) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Gives it the keyboard focus (the soft keyboard opens).
    virtual void assignFocus() = 0;
    virtual void removeFocus() = 0;
    // Releases the native input; the object is not used afterwards.
    virtual void destroy() = 0;
    // The return key was pressed.
    virtual Signal<>& returnKeyPressed() = 0;
};

}  // namespace qx
