#pragma once

#include <string>
#include <string_view>

namespace qx {

// Upper and lower case of UTF-8 texts by the full Unicode rules ("ß" becomes "SS"), character
// by character whatever their length in bytes; scripts without case (Chinese, Korean) are left
// as they are.
class TextCase {
public:
    TextCase() = delete;

    // Capitals for display, by the rules of the text language (Turkish and Azerbaijani write
    // "i" as "İ": a rule of this class's own, so it holds whether Qt has ICU or not).
    static std::string toUpper(std::string_view utf8);
    // Capitals by the rules of language (a code such as "tr" or "de-DE").
    static std::string toUpper(std::string_view utf8, std::string_view language);
    // Lower case by the rules of no language in particular, so that texts compared or sorted
    // through it meet whatever the language ("I" stays "i" in Turkish too).
    static std::string toLower(std::string_view utf8);

    // The language of the app's texts, whose rules toUpper follows ("en" until set); the
    // translations set it when they load a language.
    static void setLanguage(std::string_view language);
    static std::string language();

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
