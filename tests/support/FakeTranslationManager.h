#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"

namespace qx::test {

// Translations from a table (a missing key gives the key), with a settable language.
class FakeTranslationManager : public ITranslationManager {
public:
    ~FakeTranslationManager() override;
    std::map<std::string, std::string> texts;
    std::string locale = "en";
    std::string halvexLocale = "en-US";

    // Adds the values to an untranslated key: "KEY{name=value,...}", in key order.
    bool echoValues = false;

    std::string getText(const std::string& key, const Value& values = {}) override {
        auto it = texts.find(key);
        if (it != texts.end()) return it->second;
        if (!echoValues || !values.isObject() || values.empty()) return key;
        std::string out = key + "{";
        bool first = true;
        for (const std::string& name : values.keys()) {
            out += (first ? "" : ",") + name + "=" + values.get(name).toText();
            first = false;
        }
        return out + "}";
    }
    void setText(const std::shared_ptr<TextField>& textField, const std::string& translationKey, const Value& values = {},
                 bool /*resize*/ = true, bool /*center*/ = true, bool /*toUpperCase*/ = false,
                 bool useHtmlText = false) override {
        FontManager::setFormatedText(textField, getText(translationKey, values), useHtmlText);
    }
    std::string getCurrentLocale() override { return locale; }
    std::string getCurrentHalvexLocale() override { return halvexLocale; }
};

}  // namespace qx::test
