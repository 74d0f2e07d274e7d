#pragma once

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
// another language is chosen is a text left in English. English texts that the language's own
// table also holds (a name, "OK", "VIP") never count.
//
//     const TranslatedTextCheck english("de");
//     for (const std::string& fault : english.faults(*stage, {"ann"})) ADD_FAILURE() << fault;
class TranslatedTextCheck {
public:
    // The tables of the app's documents: the chosen language's, and the one whose texts must
    // not show.
    explicit TranslatedTextCheck(const std::string& language, const std::string& foreign = "en");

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
    // Adds the pattern of a foreign text (normalised) under key.
    void addPattern(const std::string& key, const std::string& plain);

    std::string _language;
    std::string _foreign;
    std::vector<Pattern> _patterns;
};

}  // namespace qx::test
