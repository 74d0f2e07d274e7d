/*
 * Copies a text field's place, size, format and text when built and writes them back on demand;
 * with no field, both steps do nothing.
 */
#include "ui/TextFieldProperties.h"

#include <utility>

#include "platform/display/TextField.h"

namespace qx {

TextFieldProperties::TextFieldProperties(std::shared_ptr<TextField> field, bool shouldResize)
    : _field(std::move(field)), _resize(shouldResize) {
    if (!_field) return;
    _y = _field->y();
    _format = _field->defaultTextFormat();
    _height = _field->height();
    _origText = _field->text();
    _embedFonts = _field->embedFonts();
    _width = _field->width();
}

void TextFieldProperties::resetTextField() {
    if (!_field) return;
    // Automatic sizing goes off first, or the text set below could resize the box.
    _field->setAutoSize(TextAutoSize::None);
    _field->setWidth(_width);
    _field->setEmbedFonts(_embedFonts);
    _field->setDefaultTextFormat(_format);
    _field->setText(_origText);
    _field->setY(_y);
    _field->setHeight(_height);
}

}  // namespace qx
