#include "platform/text/TextEngine.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "platform/text/FontResolver.h"
#include "platform/text/FormattedText.h"
#include "platform/text/HtmlTextParser.h"
#include "platform/text/TextLanguage.h"
#include "platform/text/TextLog.h"
#include "platform/text/Utf8.h"

namespace qx {

namespace {

// Line width of unwrapped text: long enough for any line.
constexpr double UNWRAPPED_WIDTH = 1e7;

// The face that raw draws with, for bytes [begin, end). A raw font names the family, style and
// weight asked of its engine; the weight is the face's own, from its OS/2 table.
DrawnFace drawnFace(const QRawFont& raw, std::size_t begin, std::size_t end) {
    const QString family = raw.familyName();
    QString style = raw.styleName();
    int weight = QFontDatabase::weight(family, style);
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() >= 6) {
        const int own = (static_cast<unsigned char>(os2[4]) << 8) | static_cast<unsigned char>(os2[5]);
        if (own >= 1 && own <= 1000 && own != weight) {
            weight = own;
            style = QStringLiteral("weight %1").arg(own);
            for (const QString& s : QFontDatabase::styles(family))
                if (QFontDatabase::weight(family, s) == own && !QFontDatabase::italic(family, s)) style = s;
        }
    }
    return {begin, end, family.toStdString(), style.toStdString(), weight > 0 ? weight : raw.weight()};
}

// The most combining marks of a paragraph whose places are checked.
constexpr std::size_t MARKS_CHECKED = 32;

// Whether c is a combining mark drawn over or around the character before it.
bool isCombiningMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

// A Han ideograph.
bool isHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// A mark that ends a Chinese phrase: a comma, an enumeration comma, a full stop, an exclamation,
// a question, a colon or a semicolon.
bool isHanMark(char32_t c) {
    return c == U'\u3001' || c == U'\u3002' || c == U'\uFF0C' || c == U'\uFF01' || c == U'\uFF1F' || c == U'\uFF1A' ||
           c == U'\uFF1B';
}

// Whether the word at byte b of text (before end) is a unit that a figure before it counts: up
// to 3 letters ("sa", "min", "\u0447"), or up to 4 and a full stop ("godz.").
bool unitWordAt(const std::string& text, std::size_t b, std::size_t end) {
    int letters = 0;
    while (b < end && letters <= 4) {
        const char32_t c = Utf8::decode(text, b);
        if (!QChar::isLetter(c)) break;
        ++letters;
        b += Utf8::sequenceLength(static_cast<unsigned char>(text[b]));
    }
    if (letters == 0 || letters > 4) return false;
    const char32_t after = b < end ? Utf8::decode(text, b) : U' ';
    return after == U'.' || (letters <= 3 && !QChar::isLetterOrNumber(after));
}

// The mark of an ordinal, and the Han numerals that follow it.
constexpr char32_t ORDINAL_MARK = U'\u7B2C';
bool isHanNumeral(char32_t c) {
    constexpr std::u32string_view NUMERALS =
        U"\u3007\u96F6\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u767E\u5343\u842C\u4E07\u5169\u4E24";
    return NUMERALS.find(c) != std::u32string_view::npos;
}

// Whether a wrapped line keeps two ideographs together where one of them stands between the
// other and a mark or another script ("\u3002\u4E0B\u8F09", "\u6B4C\u55AE\u3001"): the two at
// a run's end most often make one word, which a break one character earlier keeps whole.
// Chinese texts only: every ideograph is a break of its own to Qt.
bool keepsHanPairs() {
    const std::string& language = TextLanguage::current();
    return language == "zh" || language.starts_with("zh-") || language.starts_with("zh_");
}

// A combining mark that its face's positioning throws off its line (a device face's anchor
// that lifts a Cyrillic stress mark a whole line above its letter) is shaped apart from its
// letter: it then keeps its glyph's own place, over the letter before it. marks holds the
// UTF-16 positions of the paragraph's marks; ranges are the layout's formats, set again when
// one is added.
void detachMisplacedMarks(QTextLayout& layout, QList<QTextLayout::FormatRange>& ranges, const std::vector<int>& marks) {
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(UNWRAPPED_WIDTH);
    layout.endLayout();
    bool detached = false;
    for (const int mark : marks) {
        const QTextLine line = layout.lineForTextPosition(mark);
        if (!line.isValid()) continue;
        bool offLine = false;
        for (const QGlyphRun& run : layout.glyphRuns(mark, 1)) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size() && !offLine; ++g) {
                const QRectF ink = raw.boundingRect(glyphs[g]).translated(positions[g]);
                offLine = !ink.isEmpty() && (ink.bottom() < line.y() || ink.top() > line.y() + line.height());
            }
        }
        if (!offLine) continue;
        // A format of its own (a word spacing that a mark never shows) makes it an item of its own.
        QTextLayout::FormatRange own;
        own.start = mark;
        own.length = 1;
        own.format.setFontWordSpacing(1.0 / 64);
        ranges.push_back(own);
        detached = true;
    }
    layout.clearLayout();
    if (detached) layout.setFormats(ranges);
}

}  // namespace

// One paragraph: a Qt layout of the text between two line breaks.
struct TextParagraph {
    std::unique_ptr<QTextLayout> layout;
    std::size_t begin = 0;           // first byte
    std::size_t end = 0;             // byte of its "\n", or the text's end
    std::vector<std::size_t> bytes;  // byte offset of every UTF-16 position (and of the end)
    TextFormat format;               // format of the paragraph's first character

    // The UTF-16 position of byte offset b (inside the paragraph).
    int utf16(std::size_t b) const {
        auto it = std::lower_bound(bytes.begin(), bytes.end(), b);
        return static_cast<int>(it - bytes.begin());
    }
};

// One line of a paragraph, placed in the box.
struct TextLine {
    int paragraph = 0;
    int index = 0;                // line number inside the paragraph's layout
    bool first = false;           // first line of its paragraph
    std::size_t begin = 0;        // first byte
    std::size_t end = 0;          // past its last byte, its "\n" included
    double top = 0;               // top of the line in the box
    double shift = 0;             // where Qt's line stands below the top (its baseline at ours)
    TextLineMetrics metrics;
};

struct TextEngine::Impl {
    const FontRegistry* fonts;
    FormattedText content;
    TextFormat defaultFormat = TextFormat::defaults();
    double width = 100;
    double height = 100;
    double boxLeft = 0;
    bool embedFonts = false;
    TextAutoSize autoSize = TextAutoSize::None;
    bool wordWrap = false;
    bool multiline = false;
    // Whether the paragraph being laid out keeps the two ideographs at a run's end together.
    bool hanJoins = false;
    // Whether keeping them together may take lines more, and whether a paragraph took one.
    bool hanLinesFree = false;
    bool hanLineTaken = false;
    // Whether the paragraph being laid out ends a line inside a run of ideographs at a mark.
    bool hanMarks = false;

    // Layout cache: lines are broken when `broken` is false, placed when `placed` is false.
    bool broken = false;
    bool placed = false;
    std::vector<TextParagraph> paragraphs;
    std::vector<TextLine> lines;
    double textWidth = 0;
    double textHeight = 0;
    std::set<std::string> warnedFonts;

    explicit Impl(const FontRegistry& f) : fonts(&f) {}

    void invalidate() { broken = false; }

    QFont font(const TextFormat& f) const { return FontResolver::font(*fonts, f, embedFonts); }

    // Logs once per engine an embedded font name that the table does not know.
    void warnIfMissing(const TextFormat& f) {
        const std::string name = f.font.value_or("");
        if (!embedFonts || name.empty() || fonts->contains(name) || !warnedFonts.insert(name).second) return;
        qCWarning(qxText) << "Font" << name.c_str() << "is not in the font table; drawn with the device font";
    }

    const TextFormat& paragraphFormat(std::size_t begin, std::size_t end) const {
        if (const TextFormat* f = content.formatAt(begin < end ? begin : end)) return *f;
        if (begin > 0) {
            if (const TextFormat* f = content.formatAt(begin - 1)) return *f;
        }
        return defaultFormat;
    }

    // The height of the lines laid out so far.
    double linesHeight() const {
        double total = 0;
        for (const TextLine& line : lines) total += line.metrics.height;
        return lines.empty() ? 0 : total - lines.back().metrics.leading;
    }

    void breakParagraphs() {
        paragraphs.clear();
        lines.clear();
        hanLineTaken = false;
        const std::string& text = content.text();
        std::size_t begin = 0;
        while (true) {
            const std::size_t nl = text.find('\n', begin);
            const std::size_t end = nl == std::string::npos ? text.size() : nl;
            addParagraph(begin, end);
            if (nl == std::string::npos) break;
            begin = nl + 1;
        }
    }

    void breakLines() {
        // A box of its own height may give a Chinese word whole a line more, where all its lines fit.
        hanLinesFree = wordWrap && autoSize == TextAutoSize::None && keepsHanPairs();
        breakParagraphs();
        if (hanLineTaken && linesHeight() > height - 2 * GUTTER) {
            hanLinesFree = false;
            breakParagraphs();
        }
        textWidth = 0;
        textHeight = 0;
        double extent = 0;
        for (const TextLine& line : lines) {
            const TextFormat& pf = paragraphs[static_cast<std::size_t>(line.paragraph)].format;
            textWidth = std::max(textWidth, line.metrics.width);
            extent = std::max(extent, pf.leftMargin.value_or(0) + (line.first ? pf.indent.value_or(0) : 0) +
                                          line.metrics.width + pf.rightMargin.value_or(0));
            textHeight += line.metrics.height;
        }
        if (!lines.empty()) textHeight -= lines.back().metrics.leading;
        if (autoSize != TextAutoSize::None) {
            if (!wordWrap) {
                const double newWidth = extent + 2 * GUTTER;
                if (autoSize == TextAutoSize::Center) boxLeft += (width - newWidth) / 2;
                if (autoSize == TextAutoSize::Right) boxLeft += width - newWidth;
                width = newWidth;
            }
            height = textHeight + 2 * GUTTER;
        }
        broken = true;
        placed = false;
    }

    void addParagraph(std::size_t begin, std::size_t end) {
        // A Chinese paragraph keeps the ideographs at its runs' ends together where that costs it
        // no line, or where its box has the height for the lines more; there, a line that would
        // end inside a run of them ends at a mark past its middle instead (its phrase whole).
        hanJoins = false;
        const std::size_t firstLine = lines.size();
        addParagraphLines(begin, end);
        if (!wordWrap || !keepsHanPairs()) return;
        const std::size_t loose = lines.size() - firstLine;
        const auto undo = [&] {
            paragraphs.pop_back();
            lines.resize(firstLine);
        };
        const auto fits = [&] { return linesHeight() <= height - 2 * GUTTER; };
        const auto lay = [&](bool joins, bool marks) {
            undo();
            hanJoins = joins;
            hanMarks = marks;
            addParagraphLines(begin, end);
            hanJoins = hanMarks = false;
        };
        lay(true, false);
        bool joins = true;
        if (lines.size() - firstLine > loose) {
            if (hanLinesFree && fits()) {
                hanLineTaken = true;
            } else {
                lay(false, false);
                joins = false;
            }
        }
        if (!hanLinesFree) return;
        const std::size_t laid = lines.size() - firstLine;
        lay(joins, true);
        if (lines.size() - firstLine == laid) return;
        if (fits()) {
            hanLineTaken = true;
            return;
        }
        lay(joins, false);
    }

    void addParagraphLines(std::size_t begin, std::size_t end) {
        const std::string& text = content.text();
        TextParagraph p;
        p.begin = begin;
        p.end = end;
        p.format = paragraphFormat(begin, end);
        // A wrapped line keeps a hyphenated word whole (a word joiner after each hyphen between
        // letters); only a word too long for a line breaks, at its hyphens.
        if (!wordWrap || text.find('-', begin) >= end) {
            layOut(p, begin, end, Joins::None, {});
            return;
        }
        std::vector<std::size_t> loose;
        if (layOut(p, begin, end, Joins::All, {}, &loose)) return;
        if (layOut(p, begin, end, Joins::All, loose)) return;
        layOut(p, begin, end, Joins::None, {});
    }

    enum class Joins { None, All };

    // Lays out the paragraph of bytes [begin, end) into p and its lines, its hyphenated words
    // joined (but those that start at a byte of loose, in order) or none. False, and nothing laid
    // out, where a joined word breaks, too long for a line: those words' first bytes go to broken,
    // in order.
    bool layOut(TextParagraph& p, std::size_t begin, std::size_t end, Joins joins, const std::vector<std::size_t>& loose,
                std::vector<std::size_t>* broken = nullptr) {
        const std::string& text = content.text();
        QString qtext;
        p.bytes.clear();
        p.bytes.reserve(end - begin + 1);
        // The joined words: their UTF-16 spans and first bytes.
        struct Compound {
            int from, to;
            std::size_t byte;
        };
        std::vector<Compound> compounds;
        int wordStart = 0;
        std::size_t wordByte = begin;
        bool compound = false;
        const auto letterAt = [&](std::size_t b) {
            return b < end && QChar::isLetterOrNumber(static_cast<char32_t>(Utf8::decode(text, b)));
        };
        const auto joinable = [&] {
            return joins == Joins::All && !std::binary_search(loose.begin(), loose.end(), wordByte);
        };
        bool joinsWord = joinable();
        const bool hanPairs = wordWrap && hanJoins;
        // Whether the ideographs starting at bytes a and b (the one after a) end a run of them.
        const auto hanAt = [&](std::size_t b) { return b >= begin && b < end && isHan(Utf8::decode(text, b)); };
        const auto pairEndsRun = [&](std::size_t a, std::size_t b) {
            if (!hanAt(a) || !hanAt(b)) return false;
            const std::size_t after = b + Utf8::sequenceLength(static_cast<unsigned char>(text[b]));
            return (a > begin && !hanAt(Utf8::characterStart(text, a - 1))) || (after < end && !hanAt(after));
        };
        // Whether the character before stands in an ordinal: its mark or one of its numerals.
        bool inOrdinal = false;
        std::vector<int> marks;  // UTF-16 positions of the combining marks
        for (std::size_t b = begin; b < end;) {
            const std::size_t n = Utf8::sequenceLength(static_cast<unsigned char>(text[b]));
            const char32_t c = Utf8::decode(text, b);
            // An ordinal keeps its numerals and the measure word after them ("\u7B2C\u4E00\u5834").
            const bool ordinal = c == ORDINAL_MARK || (inOrdinal && isHanNumeral(c));
            const bool ordinalJoin = hanPairs && ordinal && hanAt(b + n) &&
                                     (c != ORDINAL_MARK || isHanNumeral(Utf8::decode(text, b + n)));
            inOrdinal = ordinal;
            if (QChar::isSpace(c)) {
                if (compound) compounds.push_back({wordStart, static_cast<int>(qtext.size()), wordByte});
                compound = false;
                wordStart = static_cast<int>(qtext.size()) + 1;
                wordByte = b + n;
                joinsWord = joinable();
            }
            if (!qtext.isEmpty() && isCombiningMark(c)) marks.push_back(static_cast<int>(qtext.size()));
            // A figure keeps the unit after it on its line: the space between them breaks no line.
            const bool figureUnit = wordWrap && c == U' ' && b > begin && text[b - 1] >= '0' && text[b - 1] <= '9' &&
                                    unitWordAt(text, b + n, end);
            const char32_t shown = figureUnit ? U'\u00A0' : c;
            // One offset a UTF-16 unit (two for a surrogate pair).
            const QString unit = QString::fromUcs4(&shown, 1);
            for (qsizetype u = 0; u < unit.size(); ++u) p.bytes.push_back(b);
            qtext += unit;
            const bool join = joinsWord && c == U'-' && b > begin && letterAt(Utf8::characterStart(text, b - 1)) &&
                              letterAt(b + n);
            const bool hanJoin = ordinalJoin || (hanPairs && pairEndsRun(b, b + n));
            b += n;
            if (join) {
                p.bytes.push_back(b);
                qtext += QChar(0x2060);
                compound = true;
            } else if (hanJoin) {
                p.bytes.push_back(b);
                qtext += QChar(0x2060);
            }
        }
        if (compound) compounds.push_back({wordStart, static_cast<int>(qtext.size()), wordByte});
        p.bytes.push_back(end);

        p.layout = std::make_unique<QTextLayout>(qtext, font(p.format));
        QList<QTextLayout::FormatRange> ranges;
        for (const FormattedText::Run& run : content.runs()) {
            const std::size_t b = std::max(run.begin, begin);
            const std::size_t e = std::min(run.end, end);
            if (b >= e) continue;
            warnIfMissing(run.format);
            QTextLayout::FormatRange r;
            r.start = p.utf16(b);
            r.length = p.utf16(e) - r.start;
            r.format.setFont(font(run.format), QTextCharFormat::FontPropertiesAll);
            r.format.setForeground(QColor(QRgb(run.format.color.value_or(0))));
            ranges.push_back(r);
        }
        p.layout->setFormats(ranges);
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setAlignment(p.format.align == TextAlign::Justify ? Qt::AlignJustify : Qt::AlignLeft);
        p.layout->setTextOption(option);
        // Each mark's look is a search of the layout's runs: a text of a few marks (a word's
        // stress marks) is checked, a player's text piled with marks is drawn as shaped.
        if (!marks.empty() && marks.size() <= MARKS_CHECKED) detachMisplacedMarks(*p.layout, ranges, marks);

        const double margins = p.format.leftMargin.value_or(0) + p.format.rightMargin.value_or(0);
        const double available = width - 2 * GUTTER - margins;
        const int paragraph = static_cast<int>(paragraphs.size());
        const std::size_t firstLine = lines.size();
        bool splitWord = false;
        std::size_t nextCompound = 0;
        p.layout->beginLayout();
        for (int i = 0;; ++i) {
            QTextLine ql = p.layout->createLine();
            if (!ql.isValid()) break;
            const double indent = i == 0 ? p.format.indent.value_or(0) : 0;
            ql.setLineWidth(wordWrap ? std::max(1.0, available - indent) : UNWRAPPED_WIDTH);
            if (wordWrap && hanMarks) breakAtMark(p, ql, available - indent);
            // Lines start further on each time: the words that end before this one are passed.
            const int start = ql.textStart();
            while (nextCompound < compounds.size() && compounds[nextCompound].to <= start) ++nextCompound;
            if (nextCompound < compounds.size() && start > compounds[nextCompound].from) {
                splitWord = true;
                if (broken) broken->push_back(compounds[nextCompound].byte);
            }
            TextLine line;
            line.paragraph = paragraph;
            line.index = i;
            line.first = i == 0;
            line.begin = p.bytes[static_cast<std::size_t>(ql.textStart())];
            line.end = p.bytes[static_cast<std::size_t>(ql.textStart() + ql.textLength())];
            const auto [ascent, descent] = ownMetrics(line.begin, line.end, ql);
            line.metrics.ascent = ascent;
            line.metrics.descent = descent;
            line.shift = ascent - ql.ascent();
            line.metrics.leading = p.format.leading.value_or(0);
            line.metrics.height = line.metrics.ascent + line.metrics.descent + line.metrics.leading;
            line.metrics.width = ql.naturalTextWidth();
            lines.push_back(line);
        }
        p.layout->endLayout();
        if (splitWord) {
            lines.resize(firstLine);
            return false;
        }
        if (!lines.empty() && lines.back().paragraph == paragraph && end < text.size()) lines.back().end = end + 1;
        paragraphs.push_back(std::move(p));
        return true;
    }

    // A line that ends between two ideographs ends after the last mark in it (a comma, a full
    // stop) instead, where that mark stands past the middle of its room.
    void breakAtMark(const TextParagraph& p, QTextLine& ql, double room) const {
        const std::string& text = content.text();
        const int start = ql.textStart(), after = start + ql.textLength();
        if (after >= static_cast<int>(p.bytes.size()) - 1 || after <= start) return;
        const std::size_t at = p.bytes[static_cast<std::size_t>(after)];
        if (at <= p.begin || at >= p.end) return;
        if (!isHan(Utf8::decode(text, Utf8::characterStart(text, at - 1))) || !isHan(Utf8::decode(text, at))) return;
        for (int u = after - 1; u > start; --u) {
            const std::size_t b = p.bytes[static_cast<std::size_t>(u)];
            if (u > 0 && p.bytes[static_cast<std::size_t>(u - 1)] == b) continue;  // the second unit of a pair
            if (!isHanMark(Utf8::decode(text, b))) continue;
            const double x = ql.cursorToX(u + 1);
            if (x >= room / 2) ql.setLineWidth(x + 0.5);
            return;
        }
    }

    // The ascent and descent of the line that the fonts of its runs give, each as its format
    // names it: a glyph that a fallback font draws (an ideograph in a CJK face) sits on the
    // line without making it taller, as on a phone. Qt's own for an empty line. The run's own
    // font answers with its first face's metrics, from the engine its layout already made (a
    // single-face copy of the font would set up an engine of its own at each size).
    std::pair<double, double> ownMetrics(std::size_t begin, std::size_t end, const QTextLine& ql) const {
        double ascent = 0, descent = 0;
        bool any = false;
        for (const FormattedText::Run& run : content.runs()) {
            if (run.end <= begin || run.begin >= end) continue;
            const QFontMetricsF metrics(font(run.format));
            ascent = std::max(ascent, metrics.ascent());
            descent = std::max(descent, metrics.descent());
            any = true;
        }
        if (!any) return {ql.ascent(), ql.descent()};
        return {ascent, descent};
    }

    void place() {
        double y = GUTTER;
        for (TextLine& line : lines) {
            const TextParagraph& p = paragraphs[static_cast<std::size_t>(line.paragraph)];
            const TextFormat& pf = p.format;
            const double indent = line.first ? pf.indent.value_or(0) : 0;
            const double left = GUTTER + pf.leftMargin.value_or(0) + indent;
            const double available = width - 2 * GUTTER - pf.leftMargin.value_or(0) - pf.rightMargin.value_or(0) - indent;
            double offset = 0;
            switch (pf.align.value_or(TextAlign::Left)) {
                case TextAlign::Center: offset = std::max(0.0, (available - line.metrics.width) / 2); break;
                case TextAlign::Right: offset = std::max(0.0, available - line.metrics.width); break;
                default: break;
            }
            line.metrics.x = left + offset;
            line.top = y;
            p.layout->lineAt(line.index).setPosition(QPointF(line.metrics.x, y + line.shift));
            y += line.metrics.height;
        }
        placed = true;
    }

    void ensure() {
        if (!broken) breakLines();
        if (!placed) place();
    }

    QTextLine qtLine(const TextLine& line) const {
        return paragraphs[static_cast<std::size_t>(line.paragraph)].layout->lineAt(line.index);
    }

    // The line that holds byte offset b (the last line for the end of the text).
    int lineOf(std::size_t b) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (b >= lines[i].begin && b < lines[i].end) return static_cast<int>(i);
        }
        return lines.empty() ? -1 : static_cast<int>(lines.size()) - 1;
    }

    // [begin, end) in bytes from the (begin, end) arguments of the range operations.
    std::optional<std::pair<std::size_t, std::size_t>> range(int begin, int end, const char* operation) const {
        const long long n = static_cast<long long>(content.length());
        if (begin == -1 && end == -1) return std::make_pair(std::size_t{0}, content.length());
        const long long last = end == -1 ? static_cast<long long>(begin) + 1 : end;
        if (begin < 0 || last > n || begin >= last) {
            qCWarning(qxText) << operation << ": range" << begin << end << "is outside a text of length" << n;
            return std::nullopt;
        }
        return std::make_pair(static_cast<std::size_t>(begin), static_cast<std::size_t>(last));
    }
};

TextEngine::TextEngine(const FontRegistry& fonts) : _impl(std::make_unique<Impl>(fonts)) {
    FontResolver::ensureGuiApplication();
}

TextEngine::~TextEngine() = default;
TextEngine::TextEngine(TextEngine&&) noexcept = default;
TextEngine& TextEngine::operator=(TextEngine&&) noexcept = default;

const std::string& TextEngine::text() const { return _impl->content.text(); }

void TextEngine::setText(std::string_view text) {
    FormattedText next(text, _impl->defaultFormat);
    if (next == _impl->content) return;
    _impl->content = std::move(next);
    _impl->invalidate();
}

void TextEngine::setHtmlText(std::string_view html) {
    FormattedText next = HtmlTextParser::parse(html, _impl->defaultFormat, _impl->multiline);
    if (next == _impl->content) return;
    _impl->content = std::move(next);
    _impl->invalidate();
}

int TextEngine::length() const { return static_cast<int>(_impl->content.length()); }

const TextFormat& TextEngine::defaultTextFormat() const { return _impl->defaultFormat; }

void TextEngine::setDefaultTextFormat(const TextFormat& format) {
    _impl->defaultFormat.apply(format);
    if (_impl->content.empty()) _impl->invalidate();
}

void TextEngine::setTextFormat(const TextFormat& format, int begin, int end) {
    if (_impl->content.empty()) return;
    const auto r = _impl->range(begin, end, "setTextFormat");
    if (!r) return;
    FormattedText next = _impl->content;
    next.applyFormat(format, r->first, r->second);
    if (next == _impl->content) return;
    _impl->content = std::move(next);
    _impl->invalidate();
}

TextFormat TextEngine::getTextFormat(int begin, int end) const {
    if (_impl->content.empty()) return _impl->defaultFormat;
    const auto r = _impl->range(begin, end, "getTextFormat");
    if (!r) return TextFormat{};
    return _impl->content.commonFormat(r->first, r->second).value_or(TextFormat{});
}

double TextEngine::width() const {
    if (_impl->autoSize != TextAutoSize::None) _impl->ensure();
    return _impl->width;
}

void TextEngine::setWidth(double width) {
    width = std::max(0.0, std::isfinite(width) ? width : 0.0);
    if (_impl->autoSize != TextAutoSize::None) _impl->ensure();
    if (width == _impl->width) return;
    _impl->width = width;
    _impl->placed = false;
    if (_impl->wordWrap) _impl->invalidate();
}

double TextEngine::height() const {
    if (_impl->autoSize != TextAutoSize::None) _impl->ensure();
    return _impl->height;
}

void TextEngine::setHeight(double height) {
    height = std::max(0.0, std::isfinite(height) ? height : 0.0);
    if (_impl->autoSize != TextAutoSize::None) _impl->ensure();
    // A Chinese text's lines may take the height it is given.
    if (_impl->autoSize == TextAutoSize::None && _impl->wordWrap && height != _impl->height && keepsHanPairs())
        _impl->invalidate();
    _impl->height = height;
}

double TextEngine::boxLeft() const {
    if (_impl->autoSize != TextAutoSize::None) _impl->ensure();
    return _impl->boxLeft;
}

bool TextEngine::embedFonts() const { return _impl->embedFonts; }

void TextEngine::setEmbedFonts(bool embed) {
    if (embed == _impl->embedFonts) return;
    _impl->embedFonts = embed;
    _impl->invalidate();
}

TextAutoSize TextEngine::autoSize() const { return _impl->autoSize; }

void TextEngine::setAutoSize(TextAutoSize mode) {
    if (mode == _impl->autoSize) return;
    _impl->autoSize = mode;
    if (mode != TextAutoSize::None) _impl->invalidate();
}

bool TextEngine::wordWrap() const { return _impl->wordWrap; }

void TextEngine::setWordWrap(bool wrap) {
    if (wrap == _impl->wordWrap) return;
    _impl->wordWrap = wrap;
    _impl->invalidate();
}

bool TextEngine::multiline() const { return _impl->multiline; }

void TextEngine::setMultiline(bool multiline) { _impl->multiline = multiline; }

double TextEngine::textWidth() const {
    _impl->ensure();
    return _impl->textWidth;
}

double TextEngine::textHeight() const {
    _impl->ensure();
    return _impl->textHeight;
}

int TextEngine::numLines() const {
    _impl->ensure();
    return static_cast<int>(_impl->lines.size());
}

std::optional<TextLineMetrics> TextEngine::getLineMetrics(int line) const {
    _impl->ensure();
    if (line < 0 || line >= static_cast<int>(_impl->lines.size())) {
        qCWarning(qxText) << "getLineMetrics: no line" << line << "in" << _impl->lines.size();
        return std::nullopt;
    }
    return _impl->lines[static_cast<std::size_t>(line)].metrics;
}

std::string TextEngine::getLineText(int line) const {
    _impl->ensure();
    if (line < 0 || line >= static_cast<int>(_impl->lines.size())) return {};
    const TextLine& l = _impl->lines[static_cast<std::size_t>(line)];
    return _impl->content.text().substr(l.begin, l.end - l.begin);
}

int TextEngine::getLineOffset(int line) const {
    _impl->ensure();
    if (line < 0 || line >= static_cast<int>(_impl->lines.size())) return -1;
    return static_cast<int>(_impl->lines[static_cast<std::size_t>(line)].begin);
}

std::optional<TextRect> TextEngine::getCharBoundaries(int index) const {
    const std::string& text = _impl->content.text();
    if (index < 0 || index >= static_cast<int>(text.size())) return std::nullopt;
    const std::size_t b = Utf8::characterStart(text, static_cast<std::size_t>(index));
    if (text[b] == '\n') return std::nullopt;
    _impl->ensure();
    const int li = _impl->lineOf(b);
    if (li < 0) return std::nullopt;
    const TextLine& line = _impl->lines[static_cast<std::size_t>(li)];
    const TextParagraph& p = _impl->paragraphs[static_cast<std::size_t>(line.paragraph)];
    const QTextLine ql = _impl->qtLine(line);
    const int u0 = p.utf16(b);
    const int u1 = p.utf16(Utf8::characterEnd(text, b));
    const double x0 = ql.cursorToX(u0);
    const double x1 = ql.cursorToX(u1);
    return TextRect{std::min(x0, x1), line.top, std::abs(x1 - x0), line.metrics.ascent + line.metrics.descent};
}

int TextEngine::getCharIndexAtPoint(double x, double y) const {
    _impl->ensure();
    for (const TextLine& line : _impl->lines) {
        const QTextLine ql = _impl->qtLine(line);
        if (y < line.top || y >= line.top + line.metrics.height) continue;
        if (ql.textLength() == 0) return -1;
        const double right = ql.cursorToX(ql.textStart() + ql.textLength());
        if (x < line.metrics.x || x >= std::max(right, line.metrics.x + line.metrics.width)) return -1;
        const TextParagraph& p = _impl->paragraphs[static_cast<std::size_t>(line.paragraph)];
        int u = ql.xToCursor(x, QTextLine::CursorOnCharacter);
        u = std::clamp(u, ql.textStart(), ql.textStart() + ql.textLength() - 1);
        return static_cast<int>(p.bytes[static_cast<std::size_t>(u)]);
    }
    return -1;
}

void TextEngine::draw(QPainter& painter, double x, double y) const {
    _impl->ensure();
    const QPointF topLeft(x, y);
    painter.save();
    painter.setClipRect(QRectF(topLeft, QSizeF(_impl->width, _impl->height)), Qt::IntersectClip);
    for (const TextParagraph& p : _impl->paragraphs) p.layout->draw(&painter, topLeft);
    painter.restore();
}

bool TextEngine::hasGlyphs(std::string_view text) const {
    const std::string name = _impl->defaultFormat.font.value_or("");
    if (_impl->embedFonts && _impl->fonts->contains(name)) return _impl->fonts->hasGlyphs(name, text);
    return _impl->fonts->deviceHasGlyphs(text);
}

std::string TextEngine::charactersWithoutGlyphs() const {
    const std::string& text = _impl->content.text();
    std::string missing;
    std::set<char32_t> seen;
    for (const FormattedText::Run& run : _impl->content.runs()) {
        const QFontMetricsF metrics(_impl->font(run.format));
        const QString chars = QString::fromUtf8(text.data() + run.begin, static_cast<qsizetype>(run.end - run.begin));
        for (const char32_t cp : chars.toUcs4()) {
            if (QChar::isSpace(cp) || QChar::category(cp) == QChar::Other_Control ||
                QChar::category(cp) == QChar::Other_Format || seen.count(cp))
                continue;
            if (metrics.inFontUcs4(cp)) continue;
            seen.insert(cp);
            missing += Utf8::encode(cp);
        }
    }
    return missing;
}

std::vector<DrawnFace> TextEngine::drawnFaces() const {
    _impl->ensure();
    std::vector<DrawnFace> faces;
    const auto& runs = _impl->content.runs();
    std::size_t first = 0;  // the first run that does not end before the paragraph
    for (const TextParagraph& p : _impl->paragraphs) {
        while (first < runs.size() && runs[first].end <= p.begin) ++first;
        for (std::size_t r = first; r < runs.size() && runs[r].begin < p.end; ++r) {
            const std::size_t b = std::max(runs[r].begin, p.begin);
            const std::size_t e = std::min(runs[r].end, p.end);
            if (b >= e) continue;
            const int from = p.utf16(b);
            for (const QGlyphRun& glyphs : p.layout->glyphRuns(from, p.utf16(e) - from)) {
                const QRawFont raw = glyphs.rawFont();
                if (!raw.isValid() || glyphs.glyphIndexes().isEmpty()) continue;
                faces.push_back(drawnFace(raw, b, e));
            }
        }
    }
    return faces;
}

}  // namespace qx
