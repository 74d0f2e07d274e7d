/*
 * Looks up texts, picks plural forms and plays sounds through services that higher layers install
 * as plain pointers in the shared UIUtilsState. Each call reads the pointer anew, so installing
 * another service, or null, takes effect at the next call. Without translations a lookup falls
 * back to the key, and without sounds the play calls do nothing.
 */
#include "ui/UIUtils.h"

#include <string>
#include <string_view>

#include "core/util/PluralCategory.h"
#include "core/util/KoreanParticle.h"
#include "core/util/TextUtil.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtilsState.h"

namespace qx {

namespace {

UIUtilsState& uiUtilsTranslationsState() { return UIUtilsState::get(); }

}  // namespace

std::string UIUtils::replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    // An empty search matches at every position, so the loop below would never end.
    if (search.empty()) return text;
    std::string result = text;
    for (std::size_t at = result.find(search); at != std::string::npos;) {
        // The search resumes behind the inserted text, so a replacement that contains the search
        // string is not expanded again: "a" replaced by "aa" in "aba" gives "aabaa".
        result.replace(at, search.size(), replacement);
        // A Korean particle after a filled-in word takes the form the word calls for.
        at = result.find(search, KoreanParticle::resolveAfter(result, at + replacement.size()));
    }
    return result;
}

// --- Services and translations

void UIUtils::setTranslationManager(ITranslationManager* translations) { uiUtilsTranslationsState().translations = translations; }

void UIUtils::setSettingsController(ISettingsController* settings) {
    uiUtilsTranslationsState().settings = settings;
    // The listener and both formatters have to go together. The number formats subscribe to
    // language changes only while building a formatter and only when no listener is connected, so
    // keeping either would leave them without a subscription to the new controller.
    uiUtilsTranslationsState().languageListener.disconnect();
    uiUtilsTranslationsState().formatter.reset();
    uiUtilsTranslationsState().tenthsFormatter.reset();
}

void UIUtils::setSoundManager(ISoundManager* sounds) { uiUtilsTranslationsState().sounds = sounds; }

ITranslationManager* UIUtils::translationManager() { return uiUtilsTranslationsState().translations; }

std::string UIUtils::countKey(const std::string& key, std::int64_t count) {
    ITranslationManager* translations = uiUtilsTranslationsState().translations;
    if (!translations) return key;
    const std::string_view suffix = PluralCategory::keySuffix(PluralCategory::of(translations->getCurrentLocale(), count));
    if (suffix.empty()) return key;
    const std::string form = key + std::string(suffix);
    // A table may lack the plural form, and the base key then still yields a text: with the suffix
    // "_ONE", "ITEMS" becomes "ITEMS_ONE" only if the table has that entry.
    return translations->hasText(form) ? form : key;
}

std::string UIUtils::translateCount(const std::string& key, std::int64_t count, const Value& values) {
    // count only selects the form. A text that shows the number needs it in values as well.
    return translate(countKey(key, count), values);
}

std::string UIUtils::labelled(const std::string& label, const std::string& value) {
    ITranslationManager* translations = uiUtilsTranslationsState().translations;
    // Matching the prefix also covers locales with a region, such as "fr-CA". Without translations
    // the plain colon is used.
    const bool french = translations && translations->getCurrentLocale().starts_with("fr");
    return label + (french ? "\u00a0: " : ": ") + value;
}

std::string UIUtils::translate(const std::string& key) {
    ITranslationManager* translations = uiUtilsTranslationsState().translations;
    return translations ? translations->getText(key) : key;
}

std::string UIUtils::translate(const std::string& key, const Value& values) {
    ITranslationManager* translations = uiUtilsTranslationsState().translations;
    // The key comes back without the values when no translations are installed. formatPercent
    // relies on this: it finds its number missing from the text and writes number and "%" itself.
    return translations ? translations->getText(key, values) : key;
}

ISettingsController* UIUtils::settingsController() { return uiUtilsTranslationsState().settings; }

ISoundManager* UIUtils::soundManager() { return uiUtilsTranslationsState().sounds; }

void UIUtils::playClick() {
    if (ISoundManager* sounds = soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

void UIUtils::playSound(const char* name) {
    if (ISoundManager* sounds = soundManager()) sounds->play(name);
}

}  // namespace qx
