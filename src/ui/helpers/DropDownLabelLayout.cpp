/*
 * Stores a label's geometry, format and wrapping to put them back later, and writes choices into
 * the label, making room for a second line when they are long. The lift is relative to the field's
 * present place, so a restore belongs between two long writes, or the lifts add up.
 */
#include "ui/helpers/DropDownLabelLayout.h"

#include <algorithm>

#include "platform/display/TextField.h"
#include "ui/FontManager.h"

namespace qx {

void DropDownLabelLayout::capture(const TextField& field) {
    _kept = Kept{field.x(), field.y(), field.width(), field.height(), field.defaultTextFormat(), field.wordWrap(),
                 field.multiline()};
}

void DropDownLabelLayout::restore(TextField& field) const {
    if (!_kept) return;
    field.setX(_kept->x);
    field.setY(_kept->y);
    field.setWidth(_kept->width);
    field.setHeight(_kept->height);
    field.setWordWrap(_kept->wordWrap);
    field.setMultiline(_kept->multiline);
    field.setDefaultTextFormat(_kept->format);
}

void DropDownLabelLayout::write(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!field) return;
    // Counts characters, not bytes: UTF-8 continuation bytes start with the bits 10 and are
    // skipped, so an "é" of two bytes counts once.
    const auto characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (characters > LONG_LABEL_CHARS) {
        field->setY(field->y() - LONG_LABEL_LIFT);
        field->setHeight(LONG_LABEL_HEIGHT);
        field->setWordWrap(true);
        field->setMultiline(true);
    }
    FontManager::setFormatedText(field, text);
}

}  // namespace qx
