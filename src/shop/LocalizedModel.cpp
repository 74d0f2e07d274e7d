/*
 * Picks texts by the app language and, on a language change, sends the model through the store
 * again so that its listeners hear of it.
 */
#include "shop/LocalizedModel.h"

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/CurrentLanguage.h"

namespace qx {

LocalizedModel::LocalizedModel(std::string id) : VonoModel(std::move(id)) {
    CurrentLanguage::changed().add([this](const std::string&) { onLanguageChanged(); }, _languageListener);
}

Value LocalizedModel::getLocalizedProperty(const Value& object) {
    const std::string language = CurrentLanguage::get();
    if (object.has(language)) return object.get(language);
    if (object.has("en")) return object.get("en");
    return Value();
}

VonoModelPtr LocalizedModel::remove(VonoSdkKey) {
    // Ended first, so a later language change cannot store the removed model again.
    _languageListener.end();
    return VonoModel::remove(vono_sdk);
}

void LocalizedModel::onLanguageChanged() {
    VonoModelPtr model = self();
    // Without a shared pointer to itself there is nothing to hand to the store.
    if (!model) return;
    setState(vono_sdk, STATE_CHANGED);
    Vono::store().updateModel(model, true, false);
}

}  // namespace qx
