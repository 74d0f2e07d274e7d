/*
 * Looks up English texts in a JSON table and fills their placeholders. The shared table is loaded
 * once, and a failed load leaves an empty object, so lookups then fall back to the English key.
 * Single texts and the per-language sets go through the same filling step, which calls back into
 * the lookup to translate the placeholder values.
 */
#include "localserver/Labels.h"

#include <QFile>
#include <QLoggingCategory>

namespace qx::localserver {

namespace {

// The two-letter language of a code ("pt-BR" is "pt").
std::string languagePart(const std::string& code) { return code.substr(0, code.find_first_of("-_")); }

// Each value is first looked up as a label in the same language. That inner lookup passes no
// values, so the recursion between filled and text ends there.
std::string filled(std::string text, const std::string& language, const Labels::Values& values, const Labels& labels) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        const std::string shown = labels.text(value, language);
        // The search resumes behind the inserted text, so a value containing its own mark is not
        // expanded again.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size()))
            text.replace(at, mark.size(), shown);
    }
    return text;
}

}  // namespace

std::string Labels::defaultFile() { return QX_LOCALSERVER_LABELS; }

const Labels& Labels::instance() {
    static const Labels labels = [] {
        QFile file(QString::fromStdString(defaultFile()));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Local server: the labels table %s cannot be read; texts stay English", QX_LOCALSERVER_LABELS);
            return Labels(Json::object());
        }
        // With exceptions off, malformed text gives a discarded value, which fails the object
        // check below.
        Json table = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!table.is_object()) {
            qWarning("Local server: the labels table %s is no JSON object; texts stay English", QX_LOCALSERVER_LABELS);
            table = Json::object();
        }
        return Labels(std::move(table));
    }();
    return labels;
}

Labels::Labels(Json table) : _table(std::move(table)) {}

Json Labels::object(const std::string& english, const Values& values) const {
    Json out{{"en", filled(english, "en", values, *this)}};
    const auto row = _table.find(english);
    if (row != _table.end() && row->is_object())
        for (const auto& [language, text] : row->items())
            if (text.is_string()) out[language] = filled(text.get<std::string>(), language, values, *this);
    return out;
}

Json Labels::translations(const std::string& english) const {
    // No values are passed, so placeholders stay in the texts as written.
    const Json texts = object(english);
    Json out = Json::array();
    for (const auto& [language, text] : texts.items()) out.push_back(Json{{"language", language}, {"translation", text}});
    return out;
}

std::string Labels::text(const std::string& english, const std::string& language, const Values& values) const {
    const std::string code = languagePart(language);
    std::string chosen = english;
    const auto row = _table.find(english);
    // English skips the table, as the key is itself the English text.
    if (code != "en" && row != _table.end() && row->is_object()) {
        const auto text = row->find(code);
        if (text != row->end() && text->is_string()) chosen = text->get<std::string>();
    }
    return filled(chosen, code, values, *this);
}

std::string Labels::languageOf(const Json& player) {
    if (!player.is_object() || !player.contains("selectedLanguage") || !player["selectedLanguage"].is_string()) return "en";
    const std::string chosen = player["selectedLanguage"].get<std::string>();
    return chosen.empty() ? "en" : languagePart(chosen);
}

}  // namespace qx::localserver
