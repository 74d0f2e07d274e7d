#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextFormat.h"

class QPainter;

namespace qx {

// How a text box follows its text. Left keeps the left edge, Center the middle, Right the right
// edge; with word wrap only the height follows.
enum class TextAutoSize { None, Left, Center, Right };

// The measures of one laid-out line, in box coordinates.
struct TextLineMetrics {
    double x = 0;        // left edge of the line's text
    double width = 0;    // width of the line's text
    double height = 0;   // ascent + descent + leading
    double ascent = 0;   // baseline to the top of the tallest font on the line
    double descent = 0;  // baseline to the bottom of the deepest font on the line
    double leading = 0;  // extra space below the line
};

// A rectangle in box coordinates.
struct TextRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// An installed face drawing bytes [begin, end) of a text as it is laid out.
struct DrawnFace {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string family;
    std::string style;  // "Bold", "Regular", ...
    int weight = 400;   // the face's own, 100 (thin) to 900 (black)
};

// The text of a text field: its characters and formats, its box and flags, and its layout.
// Text sits in the box behind a 2-pixel gutter on every side. Indices are byte offsets into
// the UTF-8 text; an index inside a character means that character. The layout is made when
// a query needs it and kept until the text, a format, a flag or the wrapping width changes.
// Drawing is platform code's: see TextPainter.h; TextImage renders into pixels for tests.
class TextEngine {
public:
    // Pixels between the box and its text, on every side.
    static constexpr double GUTTER = 2;

    // An empty 100 by 100 box with the default format, drawing with the fonts of the table.
    explicit TextEngine(const FontRegistry& fonts = FontRegistry::instance());
    ~TextEngine();
    TextEngine(TextEngine&&) noexcept;
    TextEngine& operator=(TextEngine&&) noexcept;
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The characters shown ("\n" between lines).
    const std::string& text() const;
    // Sets plain text, never parsed, in the default format.
    void setText(std::string_view text);
    // Sets text from the safe HTML subset (HtmlTextParser), starting from the default format.
    void setHtmlText(std::string_view html);
    // Length of the text in bytes.
    int length() const;

    // The format new text takes.
    const TextFormat& defaultTextFormat() const;
    // Sets the fields that format sets on the default format (unset ones keep their value).
    void setDefaultTextFormat(const TextFormat& format);
    // Applies format to [begin, end): begin -1 is the whole text, end -1 the one character at
    // begin; paragraph fields apply to whole paragraphs. A bad range is logged and ignored.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by [begin, end) (same range rules); the default format for an empty text.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;

    // Box width in pixels.
    double width() const;
    // Sets the box width (negative becomes 0).
    void setWidth(double width);
    // Box height in pixels.
    double height() const;
    // Sets the box height (negative becomes 0).
    void setHeight(double height);
    // Left edge of the box in the field's own coordinates: 0 until auto-size Center or Right
    // moves it, so that a wrapper keeps its x reading as the box's left edge.
    double boxLeft() const;

    // Whether text draws with its embedded fonts (else with the device fonts).
    bool embedFonts() const;
    // Switches between embedded and device fonts.
    void setEmbedFonts(bool embed);
    // How the box follows the text.
    TextAutoSize autoSize() const;
    // Sets how the box follows the text; applied whenever the text is laid out again.
    void setAutoSize(TextAutoSize mode);
    // Whether lines break at the box's width.
    bool wordWrap() const;
    // Turns breaking at the box's width on or off.
    void setWordWrap(bool wrap);
    // Whether HTML line breaks (<br>, </p>) make new lines.
    bool multiline() const;
    // Sets whether HTML set afterwards keeps its line breaks.
    void setMultiline(bool multiline);

    // Width of the widest line's text.
    double textWidth() const;
    // Height of all lines, without the last line's leading.
    double textHeight() const;
    // Number of lines (an empty text has one).
    int numLines() const;
    // Measures of a line; none (logged) for a line that does not exist.
    std::optional<TextLineMetrics> getLineMetrics(int line) const;
    // Text of a line with its "\n", if any; empty for a line that does not exist.
    std::string getLineText(int line) const;
    // Offset of a line's first character; -1 for a line that does not exist.
    int getLineOffset(int line) const;
    // Box rectangle of the character at index, as high as its line's ascent + descent; none
    // for a line break or an index out of range.
    std::optional<TextRect> getCharBoundaries(int index) const;
    // Offset of the character at the box point (x, y); -1 when no character is there.
    int getCharIndexAtPoint(double x, double y) const;
    // Whether the font that the default format draws with has a glyph for every character of text.
    bool hasGlyphs(std::string_view text) const;
    // The characters that no font draws as the text is laid out: the face of their run and, where
    // that face may fall back (device fonts), every font it falls back to lacks them. Each
    // character once, in text order; white space and line breaks are left out.
    std::string charactersWithoutGlyphs() const;
    // The faces that draw the text in its layout as drawn, each run of one format by the faces
    // of its glyph runs (its own and the fallbacks for what it lacks), in text order.
    std::vector<DrawnFace> drawnFaces() const;

private:
    friend class TextPainter;
    // Draws the text with the box's top-left corner at (x, y), clipped to the box.
    void draw(QPainter& painter, double x, double y) const;

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx
