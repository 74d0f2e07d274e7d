#include "core/util/KoreanParticle.h"

#include <algorithm>
#include <array>

namespace qx {

namespace {

// A paired particle as tables write it, and its forms after a consonant and after a vowel.
struct Pair {
    std::string_view written;
    std::string_view afterConsonant;
    std::string_view afterVowel;
    // Whether ㄹ takes the vowel's form (으로 / 로).
    bool rieulAsVowel = false;
};

constexpr std::array<Pair, 15> PAIRS = {{
    {"을(를)", "을", "를"},
    {"를(을)", "을", "를"},
    {"이(가)", "이", "가"},
    {"가(이)", "이", "가"},
    {"은(는)", "은", "는"},
    {"는(은)", "은", "는"},
    {"과(와)", "과", "와"},
    {"와(과)", "과", "와"},
    {"(으)로", "으로", "로", true},
    {"으로(로)", "으로", "로", true},
    {"로(으로)", "으로", "로", true},
    {"(이)라는", "이라는", "라는"},
    {"(이)라고", "이라고", "라고"},
    {"(이)에요", "이에요", "예요"},
    {"(이)야", "이야", "야"},
}};

// Characters that may stand between a word and its particle: closing quotes and brackets.
bool isClosing(std::string_view text, std::size_t at, std::size_t& length) {
    static constexpr std::array<std::string_view, 7> closings = {"'", "\"", ")", "]", "\xE2\x80\x99", "\xE2\x80\x9D", "\xE3\x80\x8D"};
    for (std::string_view c : closings)
        if (text.substr(at, c.size()) == c) {
            length = c.size();
            return true;
        }
    return false;
}

// The code point that ends at end in UTF-8 text, and where it starts; 0 for none.
char32_t lastCodePoint(std::string_view text, std::size_t end, std::size_t& start) {
    if (end == 0) return 0;
    start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = end - start;
    char32_t cp = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0 && length == 2) cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0 && length == 3) cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0 && length == 4) cp = lead & 0x07;
    else return 0;
    for (std::size_t i = start + 1; i < end; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}

bool isLatinVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool isLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

KoreanParticle::Ending KoreanParticle::latinEndingOf(std::string_view word) {
    // One letter, or two or three capitals ("DJ", "VIP"), read as the letters' names:
    // 엘, 엠, 엔, 알 end on a consonant, the others on a vowel.
    const bool capitals = word.size() <= 3 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const auto lower = [&](std::size_t fromEnd) -> char {
        return fromEnd < word.size() ? static_cast<char>(word[word.size() - 1 - fromEnd] | 0x20) : '\0';
    };
    const char last = lower(0);
    const char before = lower(1);
    if (word.size() == 1 || capitals) {
        if (last == 'l' || last == 'r') return Ending::Rieul;
        return last == 'm' || last == 'n' ? Ending::Consonant : Ending::Vowel;
    }
    // Otherwise as the English word sounds in Korean: "Rising" 라이징, "Rock" 록, "Pop" 팝, "Club"
    // 클럽 and "Time" 타임 end on a consonant; "Beat" 비트, "Jump" 점프, "Pink" 핑크 on a vowel.
    switch (last) {
        case 'l': return Ending::Rieul;
        case 'm': case 'n': return Ending::Consonant;
        case 'g': return before == 'n' || isLatinVowel(before) ? Ending::Consonant : Ending::Vowel;
        case 'k': return before == 'c' || isLatinVowel(before) ? Ending::Consonant : Ending::Vowel;
        case 'b': case 'c': case 'p': return isLatinVowel(before) ? Ending::Consonant : Ending::Vowel;
        case 'e':
            // A silent e: "Apple" 애플, "Hole" 홀 end on their l, "Time" 타임, "Tune" 튠 on their
            // m or n after a vowel.
            if (before == 'l') return Ending::Rieul;
            return (before == 'm' || before == 'n') && isLatinVowel(lower(2)) ? Ending::Consonant : Ending::Vowel;
        default: return Ending::Vowel;
    }
}

KoreanParticle::Ending KoreanParticle::endingOf(std::string_view text, std::size_t end) {
    std::size_t start = 0;
    const char32_t last = lastCodePoint(text, end, start);
    if (last >= 0xAC00 && last <= 0xD7A3) {
        const int finalConsonant = static_cast<int>((last - 0xAC00) % 28);
        if (finalConsonant == 0) return Ending::Vowel;
        return finalConsonant == 8 ? Ending::Rieul : Ending::Consonant;
    }
    if (last >= '0' && last <= '9') {
        // 영 일 이 삼 사 오 육 칠 팔 구; a last 0 ends on 십, 백, 천, 만 (all consonants).
        static constexpr std::array<Ending, 10> digits = {Ending::Consonant, Ending::Rieul,     Ending::Vowel,
                                                          Ending::Consonant, Ending::Vowel,     Ending::Vowel,
                                                          Ending::Consonant, Ending::Rieul,     Ending::Rieul,
                                                          Ending::Vowel};
        return digits[static_cast<std::size_t>(last - '0')];
    }
    if (last < 0x80 && isLatinLetter(static_cast<char>(last))) {
        std::size_t wordStart = end;
        while (wordStart > 0 && isLatinLetter(text[wordStart - 1])) --wordStart;
        return latinEndingOf(text.substr(wordStart, end - wordStart));
    }
    return Ending::Unknown;
}

std::size_t KoreanParticle::resolveAfter(std::string& text, std::size_t wordEnd) {
    std::size_t at = wordEnd;
    std::size_t closing = 0;
    if (isClosing(text, at, closing)) at += closing;
    const std::string_view rest = std::string_view(text).substr(at);
    for (const Pair& pair : PAIRS) {
        if (rest.substr(0, pair.written.size()) != pair.written) continue;
        const Ending ending = endingOf(text, wordEnd);
        if (ending == Ending::Unknown) return wordEnd;
        const bool vowelForm = ending == Ending::Vowel || (ending == Ending::Rieul && pair.rieulAsVowel);
        const std::string_view form = vowelForm ? pair.afterVowel : pair.afterConsonant;
        text.replace(at, pair.written.size(), form);
        return at + form.size();
    }
    return wordEnd;
}

}  // namespace qx
