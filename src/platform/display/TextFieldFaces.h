#pragma once

#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"

namespace qx {

class TextField;

// The installed faces that draw a text field's characters, and the weights its formats ask.
class TextFieldFaces {
public:
    TextFieldFaces() = delete;

    // The faces that draw the field's text in the layout that it draws, in text order.
    static std::vector<DrawnFace> of(const TextField& field);
    // The weight that format asks: that of its embedded face when the table names its font
    // (bold at least 700), whether it draws with that face or with the device fonts; else 700
    // when bold, 400 when not.
    static int weightAsked(const TextFormat& format, const FontRegistry& fonts = FontRegistry::instance());
    // Whether the machine has a face of that family in that weight.
    static bool installed(const std::string& family, int weight);
};

}  // namespace qx
