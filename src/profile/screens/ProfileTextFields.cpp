/*
 * Creates text fields in code and fills them with a translated key or a literal text. make builds
 * a field from one default format and the given box, and translate and write then fill it, both
 * ignoring a null field.
 */
#include "profile/screens/ProfileTextFields.h"

#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

std::shared_ptr<TextField> ProfileTextFields::make(double width, double height, int size, std::uint32_t colour,
                                                   TextAlign align, bool multiline) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = FONT;
    format.size = size;
    format.color = colour;
    format.align = align;
    field->setDefaultTextFormat(format);
    field->setWordWrap(multiline);
    field->setMultiline(multiline);
    field->setWidth(width);
    field->setHeight(height);
    field->setMouseEnabled(false);
    return field;
}

void ProfileTextFields::translate(const std::shared_ptr<TextField>& field, const std::string& key, bool upper) {
    if (!field) return;
    // Without a translation manager the key itself is written, and upper has no effect on that
    // path.
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, {}, true, false, upper);
    else
        FontManager::setFormatedText(field, key);
}

void ProfileTextFields::write(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (field) FontManager::setFormatedText(field, text);
}

}  // namespace qx
