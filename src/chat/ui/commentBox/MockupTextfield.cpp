/*
 * Gives the field a starting look that a derived class can change afterwards, as
 * MockupStageTextfield does with colour and alignment.
 */
#include "chat/ui/commentBox/MockupTextfield.h"

namespace qx {

MockupTextfield::MockupTextfield(int size) {
    setSelectable(false);
    TextFormat format;
    format.font = "";
    format.size = size;
    format.color = 0xFFFFFF;
    format.align = TextAlign::Center;
    setDefaultTextFormat(format);
    setTextColor(0xFFFFFF);
    setWidth(200);
    setHeight(60);
}

MockupTextfield::~MockupTextfield() = default;

}  // namespace qx
