#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextFormat.h"

namespace qx {

class TextField;

// An installed face drawing bytes [begin, end) of a field's text.
struct DrawnFace {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string family;
    std::string style;  // "Bold", "Regular", ...
    int weight = 400;   // the face's own, 100 (thin) to 900 (black)
};

// The installed faces that draw a text field's characters, and the weights its formats ask.
class TextFieldFaces {
public:
    TextFieldFaces() = delete;

    // The faces that draw the field's text as its runs are shaped with the fonts of that table
    // (the field's own), in text order.
    static std::vector<DrawnFace> of(const TextField& field, const FontRegistry& fonts = FontRegistry::instance());
    // The weight that format asks: that of its embedded face when the table names its font
    // (bold at least 700), whether it draws with that face or with the device fonts; else 700
    // when bold, 400 when not.
    static int weightAsked(const TextFormat& format, const FontRegistry& fonts = FontRegistry::instance());
    // Whether the machine has a face of that family in that weight.
    static bool installed(const std::string& family, int weight);
};

}  // namespace qx
