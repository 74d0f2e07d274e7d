#pragma once

#include <string>
#include <utility>
#include <vector>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

// The texts the server writes for players, in their languages: localserver/labels.json holds one
// row per English text with its text in each of the client's other languages
// ({"Popular": {"de": "Beliebt", ...}}). A text may hold placeholders ("{name} Daily Party"),
// whose values are looked up in the table too. A text without a row stays English, so a new
// label is translated by adding its row.
class Labels {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The table of the build, read at first use; an unreadable table is logged and leaves every
    // text English.
    static const Labels& instance();
    // The build's table: localserver/labels.json.
    static std::string defaultFile();
    explicit Labels(Json table);

    // A label as the client reads one text per language: {"en": english, "de": ..., ...}.
    Json object(const std::string& english, const Values& values = {}) const;
    // The same texts as a list of {"language": ..., "translation": ...}, as badge records carry
    // their names.
    Json translations(const std::string& english) const;
    // The text in language ("de", "pt-BR", "zh-CN"), its placeholders filled; English for a
    // language or text the table lacks.
    std::string text(const std::string& english, const std::string& language, const Values& values = {}) const;
    // The language a player reads: the one chosen in the app (sent as `selectedLanguage`), else
    // English.
    static std::string languageOf(const Json& player);

private:
    Json _table;
};

}  // namespace qx::localserver
