/*
 * Sends text to the installed font manager, or sets it on the field directly without one.
 */
#include "server/IFontManager.h"

#include "platform/display/TextField.h"

namespace qx {

void IFontManager::writeText(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (IFontManager* fonts = installed()) {
        // A null field is passed on too; the interface requires implementations to ignore it.
        fonts->setFormatedText(field, text);
        return;
    }
    if (field) field->setText(text);
}

}  // namespace qx
