#pragma once

#include <map>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/ITextProvider.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "ui/ITranslationManager.h"

namespace qx {

class TextField;

// The visible texts of the app in the player's language: the table of the current language and
// the English one, read from the translation documents shipped with the app
// (translations/<code>.xml in the application folder). A key falls back to English, then to
// itself. It also holds the native names of the languages, the names of the content regions
// and the server locale of each language. Once initialised it serves core code through
// Translations and the toolkit through UIUtils and FontManager.
class TranslationManager : public ITextProvider, public ITranslationManager {
public:
    using Table = std::map<std::string, std::string>;

    static constexpr const char* DEFAULT_LOCALE = "en";
    // The supported language codes, in the language picker's order.
    static const std::vector<std::string> SUPPORTED_LOCALE;
    // The name of each language as shown to the player.
    static const std::vector<std::pair<std::string, std::string>> LOCALE_NAMES;
    // Content-region names by language and region code ("en-US").
    static const std::vector<std::pair<std::string, std::string>> COUNTRY_NAMES;
    // The server locale of each language ("pt" -> "pt-BR").
    static const std::vector<std::pair<std::string, std::string>> QUAVIX_TO_HALVEX_LOCALE;

    static TranslationManager& instance();
    static void resetInstance();

    // Only instance() makes one.
    class Token {
        friend class TranslationManager;
        Token() = default;
    };
    explicit TranslationManager(Token) {}
    ~TranslationManager() override;
    TranslationManager(const TranslationManager&) = delete;
    TranslationManager& operator=(const TranslationManager&) = delete;

    // Installs the service, follows the settings' language changes (when settings are installed)
    // and loads the language setting (English without settings).
    void init();
    // Loads the tables for a language setting: "zh-CN" and "zh-TW" are Chinese, any other code
    // outside SUPPORTED_LOCALE is English.
    void importTextForLocale(const std::string& locale);

    // The current language's code; none before the first load.
    std::optional<std::string> currentLocale() const { return _currentLocale; }
    std::string getCurrentLocale() override;
    std::string getCurrentHalvexLocale() override;

    // The key's text (current language, else English, else the key) with its placeholders filled.
    // A counted line (one whose "_ONE" and "_FEW" forms English holds) takes the form of the
    // count among the values ("count", "nb", "num", "amount" or "n") in the current language.
    std::string getText(const std::string& key, const Value& values = {}) const override;
    // The whole count among a line's values, as a number or as digits written with grouping.
    static std::optional<std::int64_t> countAmong(const Value& values);
    std::string getText(const std::string& key, const Value& values = {}) override;
    bool hasText(const std::string& key) override;
    void setText(const std::shared_ptr<TextField>& textField, const std::string& translationKey,
                 const Value& values = {}, bool resize = true, bool center = true, bool toUpperCase = false,
                 bool useHtmlText = false) override;
    // Shrinks the field's font until its text fits, centring it vertically when it shrank and
    // center is set.
    static void adjustLocalizedTextfield(const std::shared_ptr<TextField>& textField, bool center);

    // The region's display name; an unknown key gives itself, none gives "".
    static std::string getCountryNameFromLocale(const std::optional<std::string>& locale);
    // The name of a language as the language picker shows it; the code itself when unknown.
    static std::string getLocaleName(const std::string& code);
    // Of a server object with one text per language: the language setting's text, else "en",
    // else "template"; none when it has none of them.
    std::optional<std::string> getLocalizedString(const Value& data) const;

    // The entries of a translation document (trimmed; empty texts left out); none when the file
    // cannot be read or is not a translation document.
    static std::optional<Table> readDocument(const std::string& path);
    // The folder of the documents: translations/ in the application folder unless set.
    static std::string defaultDirectory();
    const std::string& directory() const { return _directory; }
    void setDirectory(std::string directory) { _directory = std::move(directory); }
    // The path of a language's document.
    std::string documentPath(const std::string& code) const;

private:
    std::string languageSetting() const;
    static std::optional<std::string> lookup(const std::shared_ptr<const Table>& table, const std::string& key);

    std::string _directory = defaultDirectory();
    std::shared_ptr<const Table> _currentTable;
    std::shared_ptr<const Table> _defaultTable;
    std::optional<std::string> _currentLocale;
    // The last language setting given, for server texts.
    std::optional<std::string> _languageSetting;
    ScopedConnection _languageListener;
    bool _installed = false;
};

}  // namespace qx
