#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"

namespace qx {

class INativeText;
class TextField;

// A dimmed translated hint in the editor field under a free-text native input: shown while the
// input is empty and not focused, cleared by the first focus and put back when focus leaves an
// empty input. Make it before the field is replaced by its native text field, then wire the
// native field's onFocus to onFocusIn() and its onFocusOutCallback to onFocusOut(), and set
// nativeText.
class NativeTextInputHelper {
public:
    // The listeners' priority, ahead of the default.
    static constexpr int LISTENER_PRIORITY = 5;

    NativeTextInputHelper(const std::shared_ptr<TextField>& textField, const std::string& defaultTextKey,
                          double defaultAlpha = 0.5);
    NativeTextInputHelper(const NativeTextInputHelper&) = delete;
    NativeTextInputHelper& operator=(const NativeTextInputHelper&) = delete;

    // Attaches the native field: the editor field shows again at the default alpha under the
    // emptied input.
    void setNativeText(const std::shared_ptr<INativeText>& nativeText);
    void onFocusIn();
    void onFocusOut();
    // Forgets the native field.
    void destroy();

    const std::string& defaultComment() const { return _defaultComment; }
    double defaultAlpha() const { return _defaultAlpha; }

private:
    std::weak_ptr<TextField> _textInput;
    std::string _defaultComment;
    double _defaultAlpha;
    std::weak_ptr<INativeText> _nativeText;
    bool _hasNativeText = false;
    bool _removeTextOnFocus = true;
    Lifetime _lifetime;
};

}  // namespace qx
