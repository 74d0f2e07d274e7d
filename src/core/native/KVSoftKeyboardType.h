/*
 * Names the keyboard types as string constants, used without an instance since the constructor is
 * deleted.
 */
#pragma once

namespace qx {

// The soft-keyboard types that native text inputs accept.
class KVSoftKeyboardType {
public:
    KVSoftKeyboardType() = delete;

    static constexpr const char* DEFAULT = "default";
    static constexpr const char* PUNCTUATION = "punctuation";
    static constexpr const char* URL = "url";
    static constexpr const char* NUMBER = "number";
    static constexpr const char* CONTACT = "contact";
    static constexpr const char* EMAIL = "email";
    static constexpr const char* PHONE = "phone";
    // Here the text is not simply the constant's name in lower case.
    static constexpr const char* DECIMAL = "decimalpad";
};

}  // namespace qx
