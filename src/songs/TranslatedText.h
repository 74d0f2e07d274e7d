#pragma once

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

// Writes the translation of key into the field (the key itself without translations); nothing
// without a field.
inline void setTranslatedText(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
}

}  // namespace qx
