#include "support/TranslatedTextCheck.h"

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
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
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
        if ((u >= 'a' && u <= 'z') || (u >= 0xC0)) ++n;  // one per lead byte beyond ASCII
    }
    return n;
}

}  // namespace

TranslatedTextCheck::TranslatedTextCheck(const std::string& language, const std::string& foreign)
    : _language(language), _foreign(foreign) {
    if (language == foreign) return;
    const std::string folder = TranslationManager::defaultDirectory();
    const auto other = TranslationManager::readDocument(folder + "/" + foreign + ".xml");
    const auto own = TranslationManager::readDocument(folder + "/" + language + ".xml");
    if (!other || !own) return;
    std::set<std::string> ownTexts;
    for (const auto& [key, text] : *own) ownTexts.insert(normalised(text));
    for (const auto& [key, text] : *other)
        if (const std::string plain = normalised(text); !ownTexts.count(plain)) addPattern(key, plain);
}

void TranslatedTextCheck::addTexts(const std::string& source, const std::vector<std::pair<std::string, std::string>>& texts) {
    if (_language == _foreign) return;
    for (const auto& [foreign, own] : texts)
        if (const std::string plain = normalised(foreign); plain != normalised(own)) addPattern(source + " \"" + foreign + "\"", plain);
}

void TranslatedTextCheck::addPattern(const std::string& key, const std::string& plain) {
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
        pattern.parts.push_back(part);
        part.clear();
        ++placeholders;
        i = close;
    }
    pattern.parts.push_back(part);
    int literal = 0;
    for (const std::string& p : pattern.parts) literal += letters(p);
    // Too little of its own to tell a text apart ("{n}%", "x{n}").
    if (literal < (placeholders ? 4 : 2)) return;
    _patterns.push_back(std::move(pattern));
}

bool TranslatedTextCheck::matches(const Pattern& pattern, const std::string& text) {
    if (pattern.counts && text.find_first_of("0123456789") == std::string::npos) return false;
    const auto& parts = pattern.parts;
    if (parts.size() == 1) return text == parts[0];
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
        if (!text.ends_with(tail) || text.size() - tail.size() < pos) return false;
        limit = text.size() - tail.size();
        last = parts.size() - 1;
    }
    for (std::size_t i = first; i < last; ++i) {
        if (parts[i].empty()) continue;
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
    for (const std::string& text : allowed) excepted.insert(normalised(text));
    std::vector<std::string> out;
    for (const ShownText& shown : shownTexts(root)) {
        if (excepted.count(normalised(shown.text))) continue;
        const std::string key = foreignKeyOf(shown.text);
        if (key.empty()) continue;
        std::string text = shown.text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        out.push_back("left in " + _foreign + ": \"" + text + "\" (" + shown.path + "), the text of " + key);
    }
    return out;
}

}  // namespace qx::test
