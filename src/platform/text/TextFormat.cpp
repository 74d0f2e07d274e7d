/*
 * Merges and splits partial text formats, in which an unset field holds no opinion. Laying one
 * format over another is also where values are brought into range: sizes are clamped, colours are
 * cut to 24 bits and non-finite lengths are refused. Intersecting works the other way and clears
 * what differs, so folding it over several formats leaves what they share. The paragraph fields
 * are listed by hand in three methods, and those lists must agree.
 */
#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextLog.h"

Q_LOGGING_CATEGORY(qxText, "qx.text")

namespace qx {

namespace {

template <typename T>
void applyField(std::optional<T>& to, const std::optional<T>& from) {
    if (from) to = from;
}

void applyLength(std::optional<double>& to, const std::optional<double>& from, const char* name) {
    if (!from) return;
    if (!std::isfinite(*from)) {
        qCWarning(qxText) << "Text format" << name << "ignored: not a finite number";
        return;
    }
    to = from;
}

template <typename T>
void intersectField(std::optional<T>& to, const std::optional<T>& other) {
    // Two unset fields compare equal, and a set one differs from an unset one, so a field once
    // cleared stays cleared through later calls.
    if (to != other) to.reset();
}

}  // namespace

// Sets all the fields, so a format that starts here and then only goes through apply() has none
// unset.
TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = "";
    f.size = 12;
    f.color = 0x000000;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.align = TextAlign::Left;
    f.leading = 0;
    f.letterSpacing = 0;
    f.leftMargin = 0;
    f.rightMargin = 0;
    f.indent = 0;
    return f;
}

void TextFormat::apply(const TextFormat& o) {
    applyField(font, o.font);
    if (o.size) {
        const int clamped = std::clamp(*o.size, MIN_SIZE, MAX_SIZE);
        if (clamped != *o.size) qCWarning(qxText) << "Text size" << *o.size << "clamped to" << clamped;
        size = clamped;
    }
    // Drops the top byte: 0xFF336699 is stored as 0x336699.
    if (o.color) color = *o.color & 0xFFFFFFu;
    applyField(bold, o.bold);
    applyField(italic, o.italic);
    applyField(underline, o.underline);
    applyField(align, o.align);
    applyLength(leading, o.leading, "leading");
    applyLength(letterSpacing, o.letterSpacing, "letterSpacing");
    applyLength(leftMargin, o.leftMargin, "leftMargin");
    applyLength(rightMargin, o.rightMargin, "rightMargin");
    applyLength(indent, o.indent, "indent");
}

void TextFormat::intersect(const TextFormat& o) {
    intersectField(font, o.font);
    intersectField(size, o.size);
    intersectField(color, o.color);
    intersectField(bold, o.bold);
    intersectField(italic, o.italic);
    intersectField(underline, o.underline);
    intersectField(align, o.align);
    intersectField(leading, o.leading);
    intersectField(letterSpacing, o.letterSpacing);
    intersectField(leftMargin, o.leftMargin);
    intersectField(rightMargin, o.rightMargin);
    intersectField(indent, o.indent);
}

bool TextFormat::hasParagraphFields() const {
    // Tests presence, not value: a leading of 0 or a Left alignment counts as set.
    return align || leading || leftMargin || rightMargin || indent;
}

TextFormat TextFormat::paragraphFields() const {
    TextFormat f;
    f.align = align;
    f.leading = leading;
    f.leftMargin = leftMargin;
    f.rightMargin = rightMargin;
    f.indent = indent;
    return f;
}

TextFormat TextFormat::characterFields() const {
    TextFormat f = *this;
    f.align.reset();
    f.leading.reset();
    f.leftMargin.reset();
    f.rightMargin.reset();
    f.indent.reset();
    return f;
}

}  // namespace qx
