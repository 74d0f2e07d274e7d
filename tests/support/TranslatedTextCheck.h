#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qx {
class DisplayObject;
}

namespace qx::test {

// The check that a screen speaks the chosen language: a shown text that is a text of the English
// table (its placeholders standing for any text, a number's for one with a digit; letter case and
// line breaks ignored) while
// another language is chosen is a text left in English. An English text counts even where the
// language's table holds it too (copied, never translated), unless every word of it is one that
// language writes as English does ("OK", "VIP", "Online", the genres): the lists of those words
// are in support/game/same-words.txt.
//
//     const TranslatedTextCheck english("de");
//     for (const std::string& fault : english.faults(*stage, {"ann"})) ADD_FAILURE() << fault;
class TranslatedTextCheck {
public:
    // The tables of the app's documents: the chosen language's, and the one whose texts must
    // not show.
    explicit TranslatedTextCheck(const std::string& language, const std::string& foreign = "en");

    // Texts by key, as a translation document holds them.
    using Table = std::map<std::string, std::string>;
    // For each language but English, the words and phrases ("new age") it writes as English does.
    using SameWords = std::map<std::string, std::vector<std::string>>;
    // The check of the given tables and lists.
    TranslatedTextCheck(const std::string& language, const std::string& foreign, const Table& own, const Table& other,
                        const SameWords& same);
    // The lists kept beside the check (support/game/same-words.txt); empty when it cannot be read.
    static SameWords sameWords();

    // Adds the texts of another source (the game server's labels): pairs of a foreign text and
    // the chosen language's text for it; where the two differ, the foreign one shows as left in
    // the foreign language. The faults name the source and the text.
    void addTexts(const std::string& source, const std::vector<std::pair<std::string, std::string>>& texts);

    // The language checked.
    const std::string& language() const { return _language; }
    // One line for each text shown below root that is left in the foreign language: the text,
    // its path and the key whose text it is. Texts equal to one of allowed (ignoring case) are left
    // out: names and server texts that a language cannot have.
    std::vector<std::string> faults(const DisplayObject& root, const std::vector<std::string>& allowed = {}) const;
    // The key whose foreign text matches text; empty when none does (or in the same language).
    std::string foreignKeyOf(const std::string& text) const;
    // The entries of the language's table that hold the foreign text of their key, which a screen
    // showing them is faulted for: one line each, the key and the text.
    std::vector<std::string> copies() const { return _copies; }

private:
    // An English text as literal parts between its placeholders.
    struct Pattern {
        std::string key;
        std::vector<std::string> parts;  // lower case; a placeholder between each two
        bool startsWithPlaceholder = false;
        bool endsWithPlaceholder = false;
        // Whether a placeholder stands for a number, so that a matching text holds a digit.
        bool counts = false;
    };
    static bool matches(const Pattern& pattern, const std::string& text);
    // Adds the pattern of a foreign text (normalised) under key; false when the text has too
    // little of its own to tell apart or is made of words both languages write alike.
    bool addPattern(const std::string& key, const std::string& plain);
    // Whether every word of a normalised text is one of the words a list holds.
    static bool madeOf(const std::string& plain, const std::vector<std::vector<std::string>>& words);

    std::string _language;
    std::string _foreign;
    std::vector<Pattern> _patterns;
    // The words of each list that applies (that of each of the two languages but English), split.
    std::vector<std::vector<std::vector<std::string>>> _sameWords;
    std::vector<std::string> _copies;
};

}  // namespace qx::test
