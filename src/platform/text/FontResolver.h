#pragma once

// Platform-internal: the Qt fonts behind text formats. Include only from .cpp files.
#include <QFont>
#include <QRawFont>
#include <QStringView>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextFormat.h"

namespace qx {

// Turns resolved text formats into the Qt fonts that measure and draw them.
class FontResolver {
public:
    // Makes sure a Qt GUI application exists (the font database needs one); tests and tools
    // get an offscreen one that lives for the rest of the process.
    static void ensureGuiApplication();
    // The font of a run in format: its embedded face, falling back to the device fonts for the
    // characters it lacks, or the device fonts when embedFonts is false or the name is not in
    // the table (callers warn).
    static QFont font(const FontRegistry& fonts, const TextFormat& format, bool embedFonts);
    // The weight that format asks: that of its embedded face when the table names its font
    // (bold at least 700), whether it draws with that face or with the device fonts; else 700
    // when bold, 400 when not.
    static int weight(const FontRegistry& fonts, const TextFormat& format);
    // The font with its first family only and no fallback.
    static QFont singleFace(const QFont& font);
    // The face that font draws with (its first family, no fallback).
    static QRawFont rawFont(const QFont& font);
    // The same face, from the engine that a text laid out in font uses (a font with fallbacks
    // draws with its first face's engine): no engine of its own.
    static QRawFont firstFace(const QFont& font);
    // A font of each face family and style of the table, as texts ask for them: the first
    // measure of each, on any thread, leaves the family's fallback list in the font database,
    // which every thread shares (the engines stay with the thread that made them).
    static std::vector<QFont> everyFamily(const FontRegistry& fonts);
    // Whether one of faces has a glyph for each character of text (control characters never).
    static bool hasGlyphs(const std::vector<QRawFont>& faces, QStringView text);
};

}  // namespace qx
