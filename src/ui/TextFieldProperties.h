#pragma once

#include <memory>
#include <string>

#include "platform/text/TextFormat.h"

namespace qx {

class TextField;

// A snapshot of a text field's first layout, restored before the field takes a new value so that
// each value is fitted from the same size and place.
class TextFieldProperties {
public:
    // Takes the snapshot; shouldResize is kept for the owner (whether it refits after each value).
    TextFieldProperties(std::shared_ptr<TextField> field, bool shouldResize);

    // Restores, in order: no automatic sizing, width, embedded fonts, default format, text, y
    // and height.
    void resetTextField();

    const std::shared_ptr<TextField>& field() const { return _field; }
    double y() const { return _y; }
    bool resize() const { return _resize; }
    const TextFormat& format() const { return _format; }
    double height() const { return _height; }
    const std::string& origText() const { return _origText; }
    bool embedFonts() const { return _embedFonts; }
    double width() const { return _width; }

private:
    std::shared_ptr<TextField> _field;
    double _y = 0;
    bool _resize = false;
    TextFormat _format;
    double _height = 0;
    std::string _origText;
    bool _embedFonts = true;
    double _width = 0;
};

}  // namespace qx
