#include "platform/display/TextFieldFaces.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "platform/display/TextField.h"
#include "platform/text/FontResolver.h"
#include "platform/text/Utf8.h"

namespace qx {

namespace {

// The faces that draw one paragraph, [begin, end) of the text, laid out on one line.
void addParagraph(const TextField& field, const FontRegistry& fonts, std::size_t begin, std::size_t end,
                  std::vector<DrawnFace>& faces) {
    const std::string& text = field.text();
    if (begin >= end) return;
    // Each run of one format: its bytes and its UTF-16 range in the paragraph.
    struct Run {
        std::size_t begin, end;
        int from, length;
        TextFormat format;
    };
    std::vector<Run> runs;
    int utf16 = 0;
    for (std::size_t b = begin; b < end;) {
        const std::size_t n = Utf8::sequenceLength(static_cast<unsigned char>(text[b]));
        const int units = n == 4 ? 2 : 1;
        const TextFormat format = field.getTextFormat(static_cast<int>(b));
        if (runs.empty() || !(runs.back().format == format))
            runs.push_back({b, b, utf16, 0, format});
        runs.back().end = std::min(end, b + n);
        runs.back().length += units;
        utf16 += units;
        b += n;
    }
    const QString paragraph = QString::fromUtf8(text.data() + begin, static_cast<qsizetype>(end - begin));
    QTextLayout layout(paragraph, FontResolver::font(fonts, runs.front().format, field.embedFonts()));
    QList<QTextLayout::FormatRange> ranges;
    for (const Run& run : runs) {
        QTextLayout::FormatRange r;
        r.start = run.from;
        r.length = run.length;
        r.format.setFont(FontResolver::font(fonts, run.format, field.embedFonts()), QTextCharFormat::FontPropertiesAll);
        ranges.push_back(r);
    }
    layout.setFormats(ranges);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (const Run& run : runs)
        for (const QGlyphRun& glyphs : layout.glyphRuns(run.from, run.length)) {
            const QRawFont raw = glyphs.rawFont();
            if (!raw.isValid() || glyphs.glyphIndexes().isEmpty()) continue;
            // The face's own weight: the raw font reports the weight asked of it.
            const int own = QFontDatabase::weight(raw.familyName(), raw.styleName());
            faces.push_back({run.begin, run.end, raw.familyName().toStdString(), raw.styleName().toStdString(),
                             own > 0 ? own : raw.weight()});
        }
}

}  // namespace

std::vector<DrawnFace> TextFieldFaces::of(const TextField& field, const FontRegistry& fonts) {
    std::vector<DrawnFace> faces;
    const std::string& text = field.text();
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t nl = text.find_first_of("\n\r", begin);
        const std::size_t end = nl == std::string::npos ? text.size() : nl;
        addParagraph(field, fonts, begin, end, faces);
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return faces;
}

int TextFieldFaces::weightAsked(const TextFormat& format, const FontRegistry& fonts) {
    return FontResolver::weight(fonts, format);
}

bool TextFieldFaces::installed(const std::string& family, int weight) {
    const QString name = QString::fromStdString(family);
    for (const QString& style : QFontDatabase::styles(name))
        if (QFontDatabase::weight(name, style) == weight) return true;
    return false;
}

}  // namespace qx
