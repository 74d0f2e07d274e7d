#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/TextFormat.h"

namespace qx {

class TextField;

// The label of a form's drop-down as it was built, put back whenever the drop-down closes, and
// the way a choice is written into a label: one longer than LONG_LABEL_CHARS characters goes on
// two lines in a field lifted and enlarged for them.
class DropDownLabelLayout {
public:
    static constexpr std::size_t LONG_LABEL_CHARS = 35;
    static constexpr double LONG_LABEL_LIFT = 16;
    static constexpr double LONG_LABEL_HEIGHT = 80;

    // Keeps the field's place, size, format and wrapping.
    void capture(const TextField& field);
    // Gives the field what capture kept (nothing before a capture).
    void restore(TextField& field) const;
    bool isCaptured() const { return _kept.has_value(); }
    void clear() { _kept.reset(); }

    // Writes the text, on two lines when it is long.
    static void write(const std::shared_ptr<TextField>& field, const std::string& text);

private:
    struct Kept {
        double x = 0, y = 0, width = 0, height = 0;
        TextFormat format;
        bool wordWrap = false, multiline = false;
    };
    std::optional<Kept> _kept;
};

}  // namespace qx
