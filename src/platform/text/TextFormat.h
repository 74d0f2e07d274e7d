#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qx {

// Horizontal alignment of a paragraph.
enum class TextAlign { Left, Center, Right, Justify };

// The look of a range of text. An unset field inherits: applied over another format it leaves
// that format's value, and read back from a range it means the characters disagree.
struct TextFormat {
    // Sizes are clamped into this range when a format is applied.
    static constexpr int MIN_SIZE = 1;
    static constexpr int MAX_SIZE = 1000;

    std::optional<std::string> font{};          // font name; "" is the device's own font
    std::optional<int> size{};                  // pixels
    std::optional<std::uint32_t> color{};       // 0xRRGGBB
    std::optional<bool> bold{};                 // bold face
    std::optional<bool> italic{};               // italic face
    std::optional<bool> underline{};            // underlined
    std::optional<TextAlign> align{};           // paragraph alignment
    std::optional<double> leading{};            // extra pixels below each line of the paragraph
    std::optional<double> letterSpacing{};      // extra pixels after every character
    std::optional<double> leftMargin{};         // pixels between the box's left gutter and the paragraph
    std::optional<double> rightMargin{};        // pixels between the paragraph and the box's right gutter
    std::optional<double> indent{};             // extra pixels before the paragraph's first line

    // The format of a new text: device font, 12 pixels, black, left-aligned, everything off.
    static TextFormat defaults();

    // Copies every field that other sets over this one (sizes clamped, with a logged warning).
    void apply(const TextFormat& other);
    // Keeps only the fields that other holds with the same value.
    void intersect(const TextFormat& other);
    // Whether any paragraph field (align, leading, margins, indent) is set.
    bool hasParagraphFields() const;
    // Only the paragraph fields of this format.
    TextFormat paragraphFields() const;
    // Only the character fields (font, size, colour, styles, letter spacing) of this format.
    TextFormat characterFields() const;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace qx
