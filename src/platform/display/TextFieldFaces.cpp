/*
 * Answers questions about fonts by asking the field's layout, the font resolver and Qt's font
 * database, and keeps no state.
 */
#include "platform/display/TextFieldFaces.h"

#include <QFontDatabase>

#include "platform/display/TextField.h"
#include "platform/text/FontResolver.h"

namespace qx {

std::vector<DrawnFace> TextFieldFaces::of(const TextField& field) { return field.drawnFaces(); }

int TextFieldFaces::weightAsked(const TextFormat& format, const FontRegistry& fonts) {
    return FontResolver::weight(fonts, format);
}

bool TextFieldFaces::installed(const std::string& family, int weight) {
    const QString name = QString::fromStdString(family);
    // The weight must match exactly; a family with no styles skips the loop and gives false.
    for (const QString& style : QFontDatabase::styles(name))
        if (QFontDatabase::weight(name, style) == weight) return true;
    return false;
}

}  // namespace qx
