#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/InteractiveObject.h"
#include "platform/display/PictureCache.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"

namespace qx {

// A display object that shows text: a box (its width and height) holding formatted text,
// laid out by the text engine and drawn by the renderer exactly as the engine measures it. The
// whole box takes touches. Indices are byte offsets into the UTF-8 text (see TextEngine).
//
// With auto-size Center or Right the box moves as the text changes: x keeps reading as the
// box's left edge.
class TextField : public InteractiveObject {
public:
    // An empty 100 x 100 box in the default format, drawing with the fonts of the table.
    explicit TextField(const FontRegistry& fonts = FontRegistry::instance());
    ~TextField() override;

    // --- Text

    // The characters shown ("\n" between lines).
    const std::string& text() const { return _engine.text(); }
    // Sets plain text, never parsed, in the default format.
    void setText(std::string_view text);
    // Sets text from the safe HTML subset (bold, italic, underline, font colour, size and face,
    // line breaks and paragraphs, entities); nothing in it can load or run.
    void setHtmlText(std::string_view html);
    // Length of the text in bytes.
    int length() const { return _engine.length(); }

    // --- Formats

    // The format that text set later takes.
    const TextFormat& defaultTextFormat() const { return _engine.defaultTextFormat(); }
    // Sets the fields that format sets on the default format (affects text set later).
    void setDefaultTextFormat(const TextFormat& format);
    // Applies format to [begin, end) of the text held now: begin -1 is the whole text, end -1 the
    // one character at begin. A bad range is logged and ignored.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by [begin, end) (same range rules); the default format for an empty text.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of the first character (of the default format for an empty text), 0xRRGGBB.
    std::uint32_t textColor() const;
    // Colours the whole text and the default format.
    void setTextColor(std::uint32_t rgb);

    // --- Flags

    // Whether the text draws with its embedded fonts (else with the device fonts).
    bool embedFonts() const { return _engine.embedFonts(); }
    void setEmbedFonts(bool embed);
    // How the box follows the text.
    TextAutoSize autoSize() const { return _engine.autoSize(); }
    void setAutoSize(TextAutoSize mode);
    // Whether lines break at the box's width.
    bool wordWrap() const { return _engine.wordWrap(); }
    void setWordWrap(bool wrap);
    // Whether HTML line breaks make new lines (for HTML set afterwards).
    bool multiline() const { return _engine.multiline(); }
    void setMultiline(bool multiline);
    // Whether the player may select the text (kept for the native inputs laid over fields;
    // display fields take no selection).
    bool selectable() const { return _selectable; }
    void setSelectable(bool on) { _selectable = on; }

    // --- Box and metrics (in the field's own coordinates)

    // Sets the box width so that width() reads w at the present scale.
    void setWidth(double w) override;
    // Sets the box height so that height() reads h at the present scale.
    void setHeight(double h) override;
    // The box size, unscaled.
    double boxWidth() const { return _engine.width(); }
    double boxHeight() const { return _engine.height(); }
    // Width of the widest line's text.
    double textWidth() const { return _engine.textWidth(); }
    // Height of all lines, without the last line's leading.
    double textHeight() const { return _engine.textHeight(); }
    // Number of lines (an empty text has one).
    int numLines() const { return _engine.numLines(); }
    // Measures of a line; none (logged) for a line that does not exist.
    std::optional<TextLineMetrics> getLineMetrics(int line) const { return _engine.getLineMetrics(line); }
    // Text of a line with its "\n", if any; empty for a line that does not exist.
    std::string getLineText(int line) const { return _engine.getLineText(line); }
    // Offset of a line's first character; -1 for a line that does not exist.
    int getLineOffset(int line) const { return _engine.getLineOffset(line); }
    // Rectangle of the character at index; none for a line break or an index out of range.
    std::optional<Rectangle> getCharBoundaries(int index) const;
    // Offset of the character at a point; -1 when no character is there.
    int getCharIndexAtPoint(double x, double y) const { return _engine.getCharIndexAtPoint(x, y); }
    // Whether the font of the default format has a glyph for every character of text.
    bool hasGlyphs(std::string_view text) const { return _engine.hasGlyphs(text); }
    // The characters of the text that show as missing glyphs (see TextEngine).
    std::string charactersWithoutGlyphs() const { return _engine.charactersWithoutGlyphs(); }
    // The faces that draw the text as it is laid out (see TextEngine).
    std::vector<DrawnFace> drawnFaces() const { return _engine.drawnFaces(); }

    // Content hooks (see DisplayObject): the box.
    Rectangle contentBounds(bool includeLines) const override;
    bool hitTestContent(const Point& local) const override;
    void renderContent(RenderContext& ctx) const override;

protected:
    void releaseContentPictures() override { _picture.clear(); }

private:
    // Records a change of what is drawn and keeps x on the box's left edge.
    void changed();
    void paintText(const RenderContext& ctx) const;

    TextEngine _engine;
    double _boxLeft = 0;  // the engine's box offset already moved into x
    bool _selectable = true;
    mutable PictureCache _picture;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace qx
