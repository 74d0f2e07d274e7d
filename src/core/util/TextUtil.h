#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Rectangle.h"

namespace qx {

class TextField;

// Text checks and transformations: e-mail and username checks, e-mail equivalence, word
// capitals, replace-all, the trimming of links found in chat, and the drawn extent of a field's text.
class TextUtil {
public:
    TextUtil() = delete;

    // Input restriction of e-mail fields: every character but blank, CR, LF and comma.
    static constexpr const char* EMAIL_CHARACTERS = "^ \r\n,";
    // Input restriction of username fields: letters, digits, underscore and full stop.
    static constexpr const char* USERNAME_CHARACTERS = "a-zA-Z0-9_.";
    // The longest username, in characters.
    static constexpr int USERNAME_MAX_CHARS = 25;

    // Whether email has an at sign followed, later on the same line, by a full stop.
    static bool validateEmail(std::string_view email);
    // None for a valid username, else the translation key of the first rule it breaks.
    static std::optional<std::string> validateUsername(std::string_view username);
    // Whether both are valid addresses that match once trimmed, cut after their second part and
    // with the part after the at sign in lower case (the part before keeps its case).
    static bool isEquivalentEmail(std::string_view a, std::string_view b);
    // Every blank-separated word with its first character in upper case.
    static std::string capitalizeWords(const std::string& text);
    // The text with its first character in upper case, the rest as it is.
    static std::string upperCaseFirst(const std::string& text);
    // The first character (of one or more UTF-8 bytes); empty for an empty text.
    static std::string_view firstCharacter(std::string_view text);
    // The number with leading zeros up to length characters (5 gives "05"; a minus sign stays in
    // front); longer numbers as they are.
    static std::string padWithZeros(std::int64_t value, int length = 2);
    // Every occurrence of find replaced (the text as it is for an empty find).
    static std::string replaceAll(const std::string& text, std::string_view find, std::string_view replacement);
    // The text without the ASCII punctuation (except "?") at either end.
    static std::string cleanUrl(std::string_view text);
    // Percent-encodes every byte but ASCII letters, digits and the characters of keep.
    static std::string percentEncode(std::string_view text, std::string_view keep = "-._~");
    // The classic escape() of a UTF-8 text: ASCII letters, digits and "@*_+-./" stay; other
    // characters below U+0100 become "%XX", the rest "%uXXXX" per UTF-16 unit (upper-case hex).
    // A byte that is no part of valid UTF-8 is escaped as "%XX" of its own value.
    static std::string escape(std::string_view text);
    // application/x-www-form-urlencoded: a blank becomes "+", the rest as percentEncode.
    static std::string formEncode(std::string_view text);
    // The rectangle, in the field's own coordinates, of the pixels its text draws, whatever
    // its colour; an empty rectangle when it draws none.
    static Rectangle getActualTextRect(const TextField& field);
};

}  // namespace qx
