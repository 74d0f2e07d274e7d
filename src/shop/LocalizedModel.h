#pragma once

#include <string>

#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"

namespace qx {

// The base of the catalogue models that carry texts per language. From its construction until
// its removal it follows the app language: a change marks it changed and stores it again,
// dispatching its store signals at once, so that views redraw their texts.
class LocalizedModel : public VonoModel {
public:
    explicit LocalizedModel(std::string id);

    // The object's value under the current language, else under "en", else null.
    static Value getLocalizedProperty(const Value& object);

    // Stops following the language, then leaves the store (SDK-internal).
    VonoModelPtr remove(VonoSdkKey) override;

private:
    void onLanguageChanged();

    Lifetime _languageListener;
};

}  // namespace qx
