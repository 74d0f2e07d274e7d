#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextFormat.h"

namespace qx {

class TextField;

// Text fields that the stats and music-compatibility screens draw in code (titles, notes,
// graph labels), in the app's rounded font.
class ProfileTextFields {
public:
    static constexpr const char* FONT = "Museo Sans Rounded 700";

    ProfileTextFields() = delete;

    // A field of that box and look that takes no touches; several lines when multiline.
    static std::shared_ptr<TextField> make(double width, double height, int size, std::uint32_t colour,
                                           TextAlign align = TextAlign::Center, bool multiline = false);
    // Writes the translation of key (upper-cased when asked), shrunk to fit the field.
    static void translate(const std::shared_ptr<TextField>& field, const std::string& key, bool upper = false);
    // Writes a text that is not a translation (names, numbers).
    static void write(const std::shared_ptr<TextField>& field, const std::string& text);
};

}  // namespace qx
