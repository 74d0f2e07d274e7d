/*
 * Recolours the text a field holds now; the default format is read but not changed.
 */
#include "ui/UIColor.h"

#include "platform/display/TextField.h"

namespace qx {

void UIColor::setTextColor(TextField& field, std::uint32_t colour) {
    TextFormat format = field.defaultTextFormat();
    format.color = colour & 0xFFFFFF;
    field.setTextFormat(format);
}

}  // namespace qx
