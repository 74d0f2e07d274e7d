#pragma once

#include "platform/InstalledSlot.h"

#include <memory>
#include <string>

namespace qx {

class TextField;

// What server code asks of the font manager: writing a text into a text field with a font that
// has its glyphs. The font manager implements it and installs itself when it is created; until
// then a text is written into the field as it is.
class IFontManager {
public:
    virtual ~IFontManager() = default;

    // Writes text into field, switching to another font of the same group, or to a device font,
    // when the field's font lacks glyphs of the text. Does nothing for a null field.
    virtual void setFormatedText(const std::shared_ptr<TextField>& field, const std::string& text) = 0;

    // Through the installed font manager, else straight into the field.
    static void writeText(const std::shared_ptr<TextField>& field, const std::string& text);

    // The installed one; null before it exists.
    static IFontManager* installed() { return InstalledSlot<IFontManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IFontManager* service) { InstalledSlot<IFontManager>::set(service); }
};

}  // namespace qx
