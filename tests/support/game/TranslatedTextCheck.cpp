/*
 * Turns each text of the foreign table into a pattern of literal parts, then looks for shown texts
 * that fit one. Both sides go through the same normalisation, so a table entry with markup can be
 * compared with what a screen shows. The constructor builds the patterns, leaving out texts the
 * lists of shared words cover, and addTexts appends more; foreignKeyOf and faults only read them.
 * Patterns are tried in the order they were added, and the first that fits names the key.
 */
#include "support/TranslatedTextCheck.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <set>

#include "platform/TextCase.h"
#include "support/TextLayoutCheck.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// A text as the check compares it: lower case, the markup of the documents (tags, entities,
// written "\n") and runs of white space each made one space, trimmed.
std::string normalised(std::string_view text) {
    // The first pass removes markup into plain, the second lowers the case and joins white space.
    // Spaces that come from entities or a written line break are thus joined with their neighbours
    // too.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            // A "<" that is never closed is kept as an ordinary character.
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            plain += ' ';
            ++i;
            continue;
        }
        if (c == '&') {
            bool replaced = false;
            for (const auto& [entity, character] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                    {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}})
                if (text.substr(i).starts_with(entity)) {
                    plain += character;
                    // Stops on the entity's last character, as the loop's own step passes it. The
                    // scan goes on behind the entity, so what it produced is not decoded a second
                    // time.
                    i += std::string_view(entity).size() - 1;
                    replaced = true;
                    break;
                }
            if (replaced) continue;
        }
        plain += c;
    }
    std::string out;
    for (const char c : TextCase::toLower(plain)) {
        if (isSpace(c)) {
            // Needs a character other than a space before it, which drops leading white space and
            // makes one space of a run.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The placeholders (in lower case) that stand for a number.
const std::set<std::string> NUMBER_PLACEHOLDERS = {"n", "nb", "num", "count", "amount", "coins", "number", "level",
                                                   "hours", "mins", "days", "daynum", "weeknum", "monthnum",
                                                   "numbadges", "max", "age", "score", "tickets", "price"};

// The letters of a text (ASCII letters and every character beyond ASCII).
int letters(const std::string& text) {
    int n = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Only lower case ASCII is counted, so the text must be normalised first. In UTF-8 "é" is
        // the bytes C3 A9 and counts once, as A9 is below C0.
        if ((u >= 'a' && u <= 'z') || (u >= 0xC0)) ++n;  // one per lead byte beyond ASCII
    }
    return n;
}

bool isWordEdge(char c) {
    return c == '!' || c == '?' || c == '.' || c == ',' || c == ':' || c == ';' || c == '+' || c == '-' || c == '/' ||
           c == '(' || c == ')' || c == '"' || c == '\'' || c == '*';
}

// The words of a normalised text: its placeholders left out, the punctuation at their ends cut,
// only those with a letter ("x2" is one, "1-5" is not).
std::vector<std::string> wordsOf(const std::string& plain) {
    std::vector<std::string> words;
    std::string word;
    // Closes the word gathered so far: "(ok)!" gives "ok", while "don't" keeps the apostrophe
    // inside it.
    const auto end = [&] {
        std::size_t first = 0;
        std::size_t last = word.size();
        while (first < last && isWordEdge(word[first])) ++first;
        while (last > first && isWordEdge(word[last - 1])) --last;
        if (std::string cut = word.substr(first, last - first); letters(cut) > 0) words.push_back(std::move(cut));
        word.clear();
    };
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == '{') {
            // A placeholder parts words as a space does: "x{n}y" gives "x" and "y". A brace that
            // is never closed stays in its word.
            if (const std::size_t close = plain.find('}', i); close != std::string::npos) {
                end();
                i = close;
                continue;
            }
        }
        if (plain[i] == ' ')
            end();
        else
            word += plain[i];
    }
    end();
    return words;
}

// Also cuts the carriage return that a binary read leaves at a line's end. Spaces inside a phrase
// stay.
std::string trimmedEntry(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

TranslatedTextCheck::TranslatedTextCheck(const std::string& language, const std::string& foreign)
    : _language(language), _foreign(foreign) {
    if (language == foreign) return;
    const std::string folder = TranslationManager::defaultDirectory();
    const auto other = TranslationManager::readDocument(folder + "/" + foreign + ".xml");
    const auto own = TranslationManager::readDocument(folder + "/" + language + ".xml");
    // Without both documents there is nothing to compare, and the check holds no patterns until
    // addTexts gives it some.
    if (!other || !own) return;
    *this = TranslatedTextCheck(language, foreign, *own, *other, sameWords());
}

TranslatedTextCheck::TranslatedTextCheck(const std::string& language, const std::string& foreign, const Table& own,
                                         const Table& other, const SameWords& same)
    : _language(language), _foreign(foreign) {
    if (language == foreign) return;
    for (const std::string& code : {language, foreign}) {
        if (code == TranslationManager::DEFAULT_LOCALE) continue;
        std::vector<std::vector<std::string>> list;
        if (const auto it = same.find(code); it != same.end())
            for (const std::string& entry : it->second)
                if (std::vector<std::string> words = wordsOf(normalised(entry)); !words.empty()) list.push_back(std::move(words));
        // Pushed even when empty: a language without a list then covers no text, so none is taken
        // as shared.
        _sameWords.push_back(std::move(list));
    }
    for (const auto& [key, text] : other) {
        const std::string plain = normalised(text);
        // Each list that applies must cover the text. For "de" against "en" that is the German
        // list alone; for "de" against "fr" both the German and the French.
        bool shared = !_sameWords.empty();
        for (const auto& list : _sameWords) shared = shared && madeOf(plain, list);
        // A text refused by addPattern is skipped here as well, so copies() names only texts that
        // faults can report.
        if (shared || !addPattern(key, plain)) continue;
        if (const auto it = own.find(key); it != own.end() && normalised(it->second) == plain)
            _copies.push_back(key + " \"" + text + "\"");
    }
}

TranslatedTextCheck::SameWords TranslatedTextCheck::sameWords() {
    // One language a line: its code, a colon and its words, parted by commas; "#" starts a note.
    SameWords out;
    std::ifstream in(QX_SAME_WORDS_FILE, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (const std::size_t note = line.find('#'); note != std::string::npos) line.erase(note);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // A second line for the same code adds to the words of the first.
        std::vector<std::string>& words = out[trimmedEntry(std::string_view(line).substr(0, colon))];
        std::size_t from = colon + 1;
        while (from <= line.size()) {
            std::size_t comma = line.find(',', from);
            if (comma == std::string::npos) comma = line.size();
            if (std::string entry = trimmedEntry(std::string_view(line).substr(from, comma - from)); !entry.empty())
                words.push_back(std::move(entry));
            // After the last entry comma equals the line's size, so from passes it and the loop
            // ends.
            from = comma + 1;
        }
    }
    return out;
}

bool TranslatedTextCheck::madeOf(const std::string& plain, const std::vector<std::vector<std::string>>& words) {
    const std::vector<std::string> text = wordsOf(plain);
    // A text of placeholders and digits alone has no words and does not count as shared;
    // addPattern's letter count decides about it.
    if (text.empty()) return false;
    // covered[i]: the first i words are a run of the list's words and phrases.
    std::vector<bool> covered(text.size() + 1, false);
    // Tries every entry at each position reached, so a short match cannot hide a longer one. With
    // "new", "new age" and "ok" listed, "new age ok" marks 1 and 2 from the start, nothing from 1,
    // and 3 from 2, so it is covered.
    covered[0] = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!covered[i]) continue;
        for (const std::vector<std::string>& entry : words)
            if (i + entry.size() <= text.size() && std::equal(entry.begin(), entry.end(), text.begin() + static_cast<std::ptrdiff_t>(i)))
                covered[i + entry.size()] = true;
    }
    return covered.back();
}

void TranslatedTextCheck::addTexts(const std::string& source, const std::vector<std::pair<std::string, std::string>>& texts) {
    if (_language == _foreign) return;
    // The lists of shared words are not asked here; a pair is left out only when both texts are
    // equal once normalised, or the foreign one is too short.
    for (const auto& [foreign, own] : texts)
        if (const std::string plain = normalised(foreign); plain != normalised(own)) addPattern(source + " \"" + foreign + "\"", plain);
}

bool TranslatedTextCheck::addPattern(const std::string& key, const std::string& plain) {
    Pattern pattern;
    pattern.key = key;
    std::string part;
    int placeholders = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const std::size_t close = plain[i] == '{' ? plain.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            part += plain[i];
            continue;
        }
        const std::string name = plain.substr(i + 1, close - i - 1);
        if (NUMBER_PLACEHOLDERS.count(name)) pattern.counts = true;
        if (i == 0) pattern.startsWithPlaceholder = true;
        if (close + 1 == plain.size()) pattern.endsWithPlaceholder = true;
        // Stored even when empty, so there is one part more than there are placeholders: "{name}
        // wins" gives "" and " wins", and "won {n} coins" gives "won " and " coins".
        pattern.parts.push_back(part);
        part.clear();
        ++placeholders;
        i = close;
    }
    pattern.parts.push_back(part);
    // "ok" passes with its 2 letters, but "hi {name}" is refused, since 2 letters beside a
    // placeholder would fit too many texts.
    int literal = 0;
    for (const std::string& p : pattern.parts) literal += letters(p);
    // Too little of its own to tell a text apart ("{n}%", "x{n}").
    if (literal < (placeholders ? 4 : 2)) return false;
    _patterns.push_back(std::move(pattern));
    return true;
}

bool TranslatedTextCheck::matches(const Pattern& pattern, const std::string& text) {
    if (pattern.counts && text.find_first_of("0123456789") == std::string::npos) return false;
    const auto& parts = pattern.parts;
    if (parts.size() == 1) return text == parts[0];
    // From here first and last bound the parts still to be found, and pos and limit the stretch of
    // text they must lie in.
    std::size_t pos = 0;
    std::size_t first = 0;
    std::size_t last = parts.size();
    std::size_t limit = text.size();
    if (!pattern.startsWithPlaceholder) {
        if (!text.starts_with(parts.front())) return false;
        pos = parts.front().size();
        first = 1;
    }
    if (!pattern.endsWithPlaceholder) {
        const std::string& tail = parts.back();
        // The second test keeps head and tail from sharing characters: "a{x}a" does not match "a",
        // since 1 - 1 is less than pos, which is 1.
        if (!text.ends_with(tail) || text.size() - tail.size() < pos) return false;
        limit = text.size() - tail.size();
        last = parts.size() - 1;
    }
    for (std::size_t i = first; i < last; ++i) {
        // An empty part comes from a placeholder at an end or from two side by side, and asks
        // nothing of the text.
        if (parts[i].empty()) continue;
        // Taking the leftmost place leaves the most room for the parts after it, so no other place
        // need be tried. A placeholder may stand for no text at all.
        const std::size_t at = text.find(parts[i], pos);
        if (at == std::string::npos || at + parts[i].size() > limit) return false;
        pos = at + parts[i].size();
    }
    return true;
}

std::string TranslatedTextCheck::foreignKeyOf(const std::string& text) const {
    const std::string plain = normalised(text);
    for (const Pattern& pattern : _patterns)
        if (matches(pattern, plain)) return pattern.key;
    return {};
}

std::vector<std::string> TranslatedTextCheck::faults(const DisplayObject& root, const std::vector<std::string>& allowed) const {
    std::set<std::string> excepted;
    // Allowed texts are compared whole: "ann" excuses "Ann" but not "Hi Ann".
    for (const std::string& text : allowed) excepted.insert(normalised(text));
    std::vector<std::string> out;
    for (const ShownText& shown : shownTexts(root)) {
        if (excepted.count(normalised(shown.text))) continue;
        const std::string key = foreignKeyOf(shown.text);
        if (key.empty()) continue;
        // Works on a copy with the original case and markup, changing only line breaks, so that
        // each fault stays on one line.
        std::string text = shown.text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        out.push_back("left in " + _foreign + ": \"" + text + "\" (" + shown.path + "), the text of " + key);
    }
    return out;
}

}  // namespace qx::test
