/*
 * Builds both input field formats with one helper, so they differ in alignment only; each is made
 * on first use and then handed out as the same const object.
 */
#include "ui/generic/InputTextFieldFormats.h"

#include "ui/FontManager.h"

namespace qx {

namespace {

TextFormat inputFormat(TextAlign align) {
    TextFormat f;
    f.font = FontManager::MUSEO_500_FONT;
    f.size = 30;
    f.color = 0x625863;
    f.align = align;
    return f;
}

}  // namespace

const TextFormat& InputTextFieldFormats::inputFormatCenter() {
    static const TextFormat format = inputFormat(TextAlign::Center);
    return format;
}

const TextFormat& InputTextFieldFormats::inputFormatLeft() {
    static const TextFormat format = inputFormat(TextAlign::Left);
    return format;
}

}  // namespace qx
