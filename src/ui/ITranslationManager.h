#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"

namespace qx {

class TextField;

// The translations as the toolkit uses them; the translation service implements it and installs
// itself with UIUtils::setTranslationManager and FontManager::setTranslationManager.
class ITranslationManager {
public:
    virtual ~ITranslationManager() = default;
    // The translation of key in the current language, else in English, else the key itself, with
    // every "{name}" replaced by values' entry name.
    virtual std::string getText(const std::string& key, const Value& values = {}) = 0;
    // Writes the translation of key into the field through FontManager::setFormatedText, fitting
    // it with UIUtils::autosize when resize is set (and centring it when that shrank it and
    // center is set).
    virtual void setText(const std::shared_ptr<TextField>& textField, const std::string& translationKey,
                         const Value& values = {}, bool resize = true, bool center = true, bool toUpperCase = false,
                         bool useHtmlText = false) = 0;
    // Whether the current language's own table translates key (no English stands in).
    virtual bool hasText(const std::string& key) { return getText(key) != key; }
    // The two-letter code of the current language ("de", "en", ...).
    virtual std::string getCurrentLocale() = 0;
    // The region locale of the current language ("de-DE", "en-US", ...).
    virtual std::string getCurrentHalvexLocale() = 0;
};

}  // namespace qx
