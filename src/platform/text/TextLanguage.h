#pragma once

#include <string>
#include <string_view>

namespace qx {

// The language that the app's texts are written in ("zh", "ko", ... as the translations name
// it). It picks the device fonts that draw them (FontRegistry::deviceFamilies): a character that
// languages share, a Han ideograph, takes the shapes that the language's readers expect (the
// Traditional Chinese face for "zh", the Korean one for "ko"). Empty, the table's default
// device fonts, until the app sets it. Texts laid out afterwards follow it; a laid-out text
// keeps its faces until its text or a format changes.
class TextLanguage {
public:
    TextLanguage() = delete;

    static const std::string& current();
    static void set(std::string_view code);
    static void resetInstance();
};

}  // namespace qx
