/*
 * Picks the visible text for a key, first from the table of the current language, then from the
 * English table, and at last gives the key itself. init() installs the one instance in
 * Translations, UIUtils and FontManager and then loads a language. Each load goes through
 * importTextForLocale(), which maps the setting to a supported code, reads that code's XML
 * document and swaps in the new table. Until a load has run both tables are null, so getText()
 * gives back keys with their placeholders filled. The destructor takes the instance out of those
 * slots again.
 */
#include "ui/navigation/TranslationManager.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/log/Logger.h"
#include "core/util/PluralCategory.h"
#include "core/util/Translations.h"
#include "platform/FileSystem.h"
#include "platform/InstanceResets.h"
#include "platform/TextCase.h"
#include "platform/display/TextField.h"
#include "platform/text/TextLanguage.h"
#include "ui/FontManager.h"
#include "ui/ISettingsController.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {
// Ties the instance's life to the Game reset: the reset destroys it, and the next instance() call
// makes an empty one that needs its own init().
const InstanceResets::Registration translationManagerResetRegistration(InstanceResets::Game, &TranslationManager::resetInstance);

std::unique_ptr<TranslationManager>& current() {
    // The slots it installs itself in are set up first, so that they outlive it at exit.
    [[maybe_unused]] static const bool slotsFirst =
        (Translations::provider(), UIUtils::translationManager(), FontManager::groups(), true);
    static std::unique_ptr<TranslationManager> manager;
    return manager;
}

const char* const TITLE = "TranslationManager";

std::string rowOf(const std::vector<std::pair<std::string, std::string>>& table, const std::string& key,
                  const std::string& otherwise) {
    // Linear search, first match wins. The tables are vectors, not maps, so that their written
    // order is kept.
    for (const auto& [k, v] : table)
        if (k == key) return v;
    return otherwise;
}

std::string trimmed(std::string_view text) {
    // Only these four ASCII characters are cut, and only at the two ends; a no-break space or a
    // line break inside the text stays.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}
}  // namespace

// A code added here also needs a row in LOCALE_NAMES and QUAVIX_TO_HALVEX_LOCALE. Without one,
// getLocaleName() shows the bare code and getCurrentHalvexLocale() answers "en-US".
const std::vector<std::string> TranslationManager::SUPPORTED_LOCALE = {"de", "en", "es", "fr", "it", "pt", "nl",
                                                                        "tr", "id", "ko", "ru", "zh", "pl"};

const std::vector<std::pair<std::string, std::string>> TranslationManager::LOCALE_NAMES = {
    {"de", "Deutsch"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"pt", "Português"},
    {"nl", "Nederlands"},
    {"tr", "Türkçe"},
    {"id", "Bahasa Indonesia"},
    {"ko", "한국말"},
    {"ru", "ру\u0301сский язы\u0301к"},
    {"zh", "繁體字"},
    {"pl", "Język polski"},
};

// The regions reach beyond the supported languages ("ja-JP" has a name here but no text table), so
// a row does not imply a translation.
const std::vector<std::pair<std::string, std::string>> TranslationManager::COUNTRY_NAMES = {
    {"en-US", "United States"},
    {"en-GB", "United Kingdom"},
    {"fr-FR", "France"},
    {"de-DE", "Deutschland"},
    {"it-IT", "Italia"},
    {"es-ES", "España"},
    {"pt-BR", "Brazil"},
    {"ja-JP", "日本"},
    {"en-AU", "Australia"},
    {"sv-SE", "Sverige"},
    {"no-NO", "Norge"},
    {"es-AR", "Argentina"},
    {"es-MX", "México"},
    {"tr-TR", "Türkçe"},
    {"nl-NL", "Nederland"},
    {"en-IE", "Ireland"},
    {"en-CA", "Canada"},
    {"id-ID", "Indonesia"},
    {"zh-CN", "中国"},
    {"zh-TN", "臺灣"},
    {"uk-UA", "Україна"},
    {"ru-RU", "Россия"},
    {"hi-IN", "India"},
    {"af-ZA", "South Africa"},
    {"ko-KR", "대한민국"},
    {"th-TH", "ราชอาณาจักรไทย"},
    {"es-CL", "Chile"},
    {"pl-PL", "Polska"},
    {"ar-LB", "Lebanon"},
    {"ar-JO", "Jordan"},
    {"ar-SY", "Syria"},
    {"ar-IR", "Iran"},
    {"ar-IQ", "Iraq"},
    {"ar-PS", "Palestine"},
    {"ar-AF", "Afghanistan"},
    {"ar-EG", "Egypt"},
    {"ar-AE", "United Arab Emirates"},
    {"ar-SA", "Saudi Arabia"},
    {"ar-QA", "Qatar"},
    {"ar-YE", "Yemen"},
    {"ar-OM", "Oman"},
    {"ar-BH", "Bahrain"},
    {"ar-MA", "Morocco"},
    {"ar-TN", "Tunisia"},
    {"ar-LY", "Libya"},
    {"ar-KW", "Kuwait"},
    {"ar-SD", "Sudan"},
};

const std::vector<std::pair<std::string, std::string>> TranslationManager::QUAVIX_TO_HALVEX_LOCALE = {
    {"de", "de-DE"}, {"en", "en-US"}, {"es", "es-ES"}, {"fr", "fr-FR"}, {"it", "it-IT"},
    {"pt", "pt-BR"}, {"nl", "nl-NL"}, {"tr", "tr-TR"}, {"id", "id-ID"}, {"ko", "ko-KR"},
    {"ru", "ru-RU"}, {"zh", "zh-CN"}, {"pl", "pl-PL"},
};

TranslationManager& TranslationManager::instance() {
    // Creation neither installs nor loads anything; that is left to init(). A reference kept
    // across resetInstance() dangles.
    if (!current()) current() = std::make_unique<TranslationManager>(Token());
    return *current();
}

void TranslationManager::resetInstance() { current().reset(); }

TranslationManager::~TranslationManager() {
    // These two slots are cleared only while they still point here, so a provider installed later
    // by someone else is left in place.
    if (Translations::provider() == this) Translations::setProvider(nullptr);
    if (UIUtils::translationManager() == this) UIUtils::setTranslationManager(nullptr);
    // The flag set by init() decides here, so an instance that was never initialised leaves
    // FontManager alone.
    if (_installed) FontManager::setTranslationManager(nullptr);
}

void TranslationManager::init() {
    Translations::setProvider(this);
    UIUtils::setTranslationManager(this);
    FontManager::setTranslationManager(this);
    _installed = true;
    // Drops the listener of an earlier init(). When no settings are installed this time, nothing
    // below would replace it.
    _languageListener.disconnect();
    if (ISettingsController* settings = UIUtils::settingsController()) {
        // The callback captures this; the connection is a member, so it ends with the instance.
        _languageListener = settings->updatedLanguage().add([this](const std::string& locale) { importTextForLocale(locale); });
        importTextForLocale(settings->getLanguage());
    } else {
        importTextForLocale(DEFAULT_LOCALE);
    }
}

void TranslationManager::importTextForLocale(const std::string& locale) {
    // The setting is kept as given, before the mapping below: after "zh-TW" the text table is
    // "zh", but getLocalizedString() can still look for "zh-TW".
    _languageSetting = locale;
    // Only the two Chinese settings are shortened. "zh-TW" becomes "zh", while "pt-BR" is not in
    // the supported list and ends as "en".
    std::string code = locale == "zh-CN" || locale == "zh-TW" ? "zh" : locale;
    bool supported = false;
    for (const auto& c : SUPPORTED_LOCALE) supported = supported || c == code;
    if (!supported) code = DEFAULT_LOCALE;
    _currentLocale = code;
    // Capitals follow the language's rules ("i" is "İ" in Turkish).
    TextCase::setLanguage(code);
    // CJK texts take the faces of their language (Traditional Chinese shapes for "zh").
    TextLanguage::set(code);

    // A fresh table is filled each time, so a failed read leaves an empty one and not the texts of
    // the previous language. Lookups then fall through to English.
    auto table = std::make_shared<Table>();
    if (auto read = readDocument(documentPath(code)))
        *table = std::move(*read);
    else
        Logger::warn(TITLE, "cannot read the translations of " + code);
    _currentTable = table;
    // The English table is loaded once, with the first language, and kept over later changes. When
    // that language is English, both pointers share one table.
    if (!_defaultTable) {
        if (code == DEFAULT_LOCALE) {
            _defaultTable = _currentTable;
        } else {
            auto english = std::make_shared<Table>();
            if (auto read = readDocument(documentPath(DEFAULT_LOCALE))) *english = std::move(*read);
            _defaultTable = english;
        }
    }
}

std::string TranslationManager::getCurrentLocale() { return _currentLocale.value_or(""); }

std::string TranslationManager::getCurrentHalvexLocale() {
    // "pt" gives "pt-BR"; before the first load the default "en" gives "en-US".
    return rowOf(QUAVIX_TO_HALVEX_LOCALE, _currentLocale.value_or(DEFAULT_LOCALE), "en-US");
}

std::optional<std::string> TranslationManager::lookup(const std::shared_ptr<const Table>& table, const std::string& key) {
    if (!table) return std::nullopt;
    auto it = table->find(key);
    // An empty text is treated like a missing key, so callers move on to their fallback.
    if (it == table->end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::optional<std::int64_t> TranslationManager::countAmong(const Value& values) {
    if (!values.isObject()) return std::nullopt;
    // The names are tried in this order and the first one holding a number or a non-empty text
    // decides. With {"count": "many", "n": 3} the result is none, because "many" ends the search
    // before "n" is reached.
    for (const char* name : {"count", "nb", "num", "amount", "n"}) {
        const Value value = values.get(name);
        if (value.isInt()) return value.toInt();
        if (value.isReal()) {
            const double number = value.toNumber();
            // 3.0 counts as 3; 2.5 is no whole count and gives none.
            if (number == std::trunc(number)) return static_cast<std::int64_t>(number);
            return std::nullopt;
        }
        if (!value.isText() || value.text().empty()) continue;
        // A count already written in the language's digits and grouping ("1,000", "1 000").
        std::string_view text = value.text();
        std::int64_t count = 0;
        bool digits = false;
        while (!text.empty()) {
            const char c = text.front();
            if (c >= '0' && c <= '9') {
                // Checked before the multiplication: at or below this limit, count * 10 + 9 still
                // fits in 64 bits, so the next step cannot overflow.
                if (count > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::nullopt;
                count = count * 10 + (c - '0');
                digits = true;
                text.remove_prefix(1);
            } else if (c == ',' || c == '.' || c == ' ' || c == '\'') {
                // Separators are skipped wherever they stand: "1,000" runs 1, 10, 100, 1000.
                text.remove_prefix(1);
            } else if (text.starts_with("\u00a0")) {
                // The no-break space takes two bytes in UTF-8, the narrow one below takes three.
                text.remove_prefix(2);
            } else if (text.starts_with("\u202f")) {
                text.remove_prefix(3);
            } else {
                // Any other character, a minus sign or a letter included, means the text is not a
                // count.
                return std::nullopt;
            }
        }
        // A text of separators alone has no digits and gives none, not zero.
        return digits ? std::optional<std::int64_t>(count) : std::nullopt;
    }
    return std::nullopt;
}

std::string TranslationManager::getText(const std::string& key, const Value& values) const {
    // A counted line (English holds its "_ONE" and "_FEW" forms) takes the form of its count in
    // the current language, when that language's table holds it.
    if (const std::optional<std::int64_t> count = countAmong(values)) {
        // The category follows the current language, not English, since languages divide counts
        // differently.
        const std::string_view suffix =
            PluralCategory::keySuffix(PluralCategory::of(_currentLocale.value_or(DEFAULT_LOCALE), *count));
        // The "_FEW" entry in the English table marks the key as a counted line. If it is absent,
        // or the current language lacks the wanted form, the plain key is looked up below.
        if (!suffix.empty() && lookup(_defaultTable, key + "_FEW"))
            if (std::optional<std::string> form = lookup(_currentTable, key + std::string(suffix)))
                return Translations::fillPlaceholders(std::move(*form), values);
    }
    std::optional<std::string> text = lookup(_currentTable, key);
    if (!text) {
        Logger::warn(TITLE, "no entry for key: " + key + ", locale: " + _currentLocale.value_or("null") +
                                ", looking up in the default locale");
        text = lookup(_defaultTable, key);
        if (!text) {
            Logger::warn(TITLE, "no entry for key: " + key + ", default locale: " + DEFAULT_LOCALE + ", returning the key");
            // The key stands in as the text, so a missing entry shows on screen and its
            // placeholders are still filled.
            text = key;
        }
    }
    return Translations::fillPlaceholders(std::move(*text), values);
}

std::string TranslationManager::getText(const std::string& key, const Value& values) {
    // as_const selects the const overload; without it this method would call itself without end.
    return std::as_const(*this).getText(key, values);
}

// Looks only in the current language, so it can be false for a key that getText() still answers
// from English.
bool TranslationManager::hasText(const std::string& key) { return lookup(_currentTable, key).has_value(); }

void TranslationManager::setText(const std::shared_ptr<TextField>& textField, const std::string& translationKey,
                                 const Value& values, bool resize, bool center, bool toUpperCase, bool useHtmlText) {
    std::string text = getText(translationKey, values);
    // Upper-casing comes after the placeholders are filled, so the inserted values are capitalised
    // too.
    if (toUpperCase) text = TextCase::toUpper(text);
    if (!textField) {
        Logger::warn("null textfield provided", translationKey);
        return;
    }
    // An unchanged text is not formatted again, but the resize below still runs.
    if (textField->text() != text) FontManager::setFormatedText(textField, text, useHtmlText);
    if (resize) adjustLocalizedTextfield(textField, center);
}

void TranslationManager::adjustLocalizedTextfield(const std::shared_ptr<TextField>& textField, bool center) {
    if (!textField) return;
    // autosize() stands first in the condition so that it runs whatever center says.
    if (UIUtils::autosize(textField) && center) UIUtils::verticalCenterTextfield(*textField);
}

std::string TranslationManager::getCountryNameFromLocale(const std::optional<std::string>& locale) {
    if (!locale) return "";
    return rowOf(COUNTRY_NAMES, *locale, *locale);
}

std::string TranslationManager::getLocaleName(const std::string& code) { return rowOf(LOCALE_NAMES, code, code); }

std::optional<std::string> TranslationManager::getLocalizedString(const Value& data) const {
    if (!data.isObject()) return std::nullopt;
    const std::string setting = languageSetting();
    // The raw language setting is the member name here, not the mapped code. With the setting "fr"
    // and an object holding only "en" and "template", the "en" text is returned.
    for (const std::string& member : {setting, std::string("en"), std::string("template")}) {
        if (!member.empty() && data.has(member)) return data.get(member).toText();
    }
    return std::nullopt;
}

std::string TranslationManager::languageSetting() const {
    // The live setting wins over the stored one, which serves only when no settings controller is
    // installed.
    if (ISettingsController* settings = UIUtils::settingsController()) return settings->getLanguage();
    return _languageSetting.value_or(DEFAULT_LOCALE);
}

std::string TranslationManager::defaultDirectory() { return FileSystem::applicationDirectory() + "/translations"; }

std::string TranslationManager::documentPath(const std::string& code) const { return _directory + "/" + code + ".xml"; }

std::optional<TranslationManager::Table> TranslationManager::readDocument(const std::string& path) {
    pugi::xml_document document;
    // The encoding is fixed to UTF-8, so pugixml does not guess it from the file's first bytes.
    const pugi::xml_parse_result parsed = document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return std::nullopt;
    const pugi::xml_node root = document.child("entries");
    if (!root) return std::nullopt;
    Table table;
    for (pugi::xml_node entry : root.children("entry")) {
        // A missing child yields an empty string in pugixml, so an incomplete entry is dropped by
        // the check below.
        std::string key = trimmed(entry.child("key").child_value());
        std::string text = trimmed(entry.child("translation").child_value());
        // An empty text counts as no entry.
        if (key.empty() || text.empty()) continue;
        // Of entries with the same key the last non-empty one wins.
        table[std::move(key)] = std::move(text);
    }
    return table;
}

}  // namespace qx
