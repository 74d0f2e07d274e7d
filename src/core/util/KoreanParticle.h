#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// The Korean particles whose form follows the sound the word before them ends on: a table
// writes both forms ("{product}을(를)"), and once the word is in, the one it takes is chosen:
// 을, 이, 은, 과, 으로, 이라는, 이에요, 이야 after a final consonant, 를, 가, 는, 와, 로, 라는, 예요,
// 야 otherwise (로 also after ㄹ). A number is read as Korean reads it ("500" ends on 백, "2" on
// 이); a Latin word as it sounds in Korean ("Rising" on 징, "Beat" on 트), a short run of capitals
// by its letters' names; after any other character both forms stay.
class KoreanParticle {
public:
    KoreanParticle() = delete;

    // Chooses the form of a paired particle that starts at wordEnd in text (after a closing
    // quote or bracket, if one stands there), by the word before wordEnd; returns where the
    // particle ends (wordEnd when none stands there or the word decides nothing).
    static std::size_t resolveAfter(std::string& text, std::size_t wordEnd);

private:
    enum class Ending { Vowel, Consonant, Rieul, Unknown };
    // How the text before end sounds at its end.
    static Ending endingOf(std::string_view text, std::size_t end);
    // How a Latin word sounds at its end, read the way Korean writes it.
    static Ending latinEndingOf(std::string_view word);
};

}  // namespace qx
