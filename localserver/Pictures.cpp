/*
 * Draws covers, song pictures, avatars, banners and plain placeholders with QPainter and hands
 * each back as PNG bytes in a std::string. The banner and the placeholder take their colours
 * straight from a hash of their key. The others seed a Dice with stableHash and draw numbers from
 * it one after another, so adding, dropping or moving a draw changes what comes after it in the
 * same picture. Covers and song pictures start from the hue that lookOf gives for the playlist's
 * category. Shapes are placed as fractions of the picture's size, and the pictures that carry text
 * need a QGuiApplication, as Qt's fonts do.
 */
#include "localserver/Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

namespace qx::localserver {

namespace {

// PNG is lossless, so the 60 sets how hard the data is compressed and not how it looks. A null
// image, which is what QImage makes of a size of 0, can't be saved and comes back as an empty
// string.
std::string pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 60);
    return bytes.toStdString();
}

// A small generator of its own, so that a picture is the same on every build.
class Dice {
public:
    // The state must not be 0, since shifts and xors of 0 give 0 forever; setting the lowest bit
    // rules that out. The price is that seeds 2 and 3 give the same run of numbers.
    explicit Dice(std::uint64_t seed) : _state(seed | 1) {}
    // One xorshift step, of which bits 11 to 42 are returned. The between method cuts the result
    // to 100000 equal steps, so between(0, 1) can give 0 and at most 0.99999.
    std::uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return static_cast<std::uint32_t>(_state >> 11);
    }
    // A number in [from, to).
    double between(double from, double to) { return from + (to - from) * (next() % 100000) / 100000.0; }

private:
    std::uint64_t _state;
};

// The drawings and hue of a genre's covers: each cover one of its genre's two drawings.
enum class Motif { Bolt, Bubbles, Sunset, Rings, Waves, Bars, Sunburst, Record };

// The hue is a starting point in degrees that the callers shift by a draw of their own; only
// covers use the two motifs.
struct GenreLook {
    std::string_view category;
    int hue;
    Motif motif;
    Motif other;
};

// The names must match the text of Catalogue::categoryOf exactly, letter case included, or lookOf
// takes its fallback. Adding a row also means changing the array's length.
constexpr std::array<GenreLook, 8> LOOKS = {{{"rock", 355, Motif::Bolt, Motif::Bars},
                                             {"pop", 320, Motif::Bubbles, Motif::Rings},
                                             {"country", 28, Motif::Sunset, Motif::Sunburst},
                                             {"dance", 215, Motif::Rings, Motif::Waves},
                                             {"rnb", 280, Motif::Waves, Motif::Bubbles},
                                             {"rap", 12, Motif::Bars, Motif::Bolt},
                                             {"latin", 45, Motif::Sunburst, Motif::Sunset},
                                             {"jazz", 188, Motif::Record, Motif::Waves}}};

GenreLook lookOf(const std::string& category) {
    for (const GenreLook& look : LOOKS)
        if (look.category == category) return look;
    // A category without a row still gets a steady hue from 0 to 359 out of its name. The modulo
    // is done on the unsigned 64-bit hash before the cast, so the hue can't turn negative.
    return {"", static_cast<int>(stableHash(category) % 360), Motif::Record, Motif::Rings};
}

// Wraps the hue, because fromHsv refuses one outside its range while callers add and subtract
// freely. For -20 the first modulo leaves -20, adding 360 gives 340 and the second modulo keeps
// it; 394 becomes 34.
QColor hsv(int hue, int saturation, int value, int alpha = 255) {
    return QColor::fromHsv(((hue % 360) + 360) % 360, saturation, value, alpha);
}

// Draws on a square of side s with its corner at the painter's origin, and sets no clip of its
// own, so shapes may run over the edges. A case that sets a pen puts Qt::NoPen back before it
// ends, since the shapes drawn next would otherwise be outlined; the brush is left as last set.
void drawMotif(QPainter& p, Motif motif, double s, Dice& dice, int hue) {
    const QColor light(255, 255, 255, 70);
    const QColor lighter(255, 255, 255, 120);
    p.setPen(Qt::NoPen);
    switch (motif) {
        case Motif::Bolt: {
            p.setBrush(light);
            // Slanted stripes from the top edge to the bottom, each ending a third of the side
            // further left. The first starts at 0.1 of the width and leaves the picture on the
            // left before it reaches the bottom.
            for (int i = 0; i < 4; ++i) {
                const double x = s * (0.1 + 0.22 * i);
                p.drawPolygon(QPolygonF({{x, 0}, {x + s * 0.08, 0}, {x - s * 0.25, s}, {x - s * 0.33, s}}));
            }
            p.setBrush(hsv(hue + 50, 60, 255));
            // One draw moves the whole bolt sideways, so its outline keeps its shape.
            const double o = dice.between(-0.06, 0.06) * s;
            p.drawPolygon(QPolygonF({{s * 0.55 + o, s * 0.08},
                                     {s * 0.30 + o, s * 0.50},
                                     {s * 0.48 + o, s * 0.50},
                                     {s * 0.38 + o, s * 0.78},
                                     {s * 0.72 + o, s * 0.34},
                                     {s * 0.54 + o, s * 0.34},
                                     {s * 0.66 + o, s * 0.08}}));
            break;
        }
        case Motif::Bubbles:
            for (int i = 0; i < 9; ++i) {
                const double r = s * dice.between(0.05, 0.2);
                p.setBrush(hsv(hue + static_cast<int>(dice.between(-40, 40)), 90, 255, static_cast<int>(dice.between(60, 150))));
                p.drawEllipse(QPointF(s * dice.between(0.05, 0.95), s * dice.between(0.05, 0.7)), r, r);
            }
            break;
        case Motif::Sunset: {
            p.setBrush(hsv(hue + 25, 120, 255, 220));
            p.drawEllipse(QPointF(s * dice.between(0.3, 0.7), s * 0.42), s * 0.18, s * 0.18);
            // From back to front: each hill starts 0.09 lower and is darker (value 140, 110, 80),
            // and has to be painted after the one behind it to cover its foot.
            for (int i = 0; i < 3; ++i) {
                QPainterPath hill;
                const double top = s * (0.48 + 0.09 * i);
                hill.moveTo(0, s);
                hill.lineTo(0, top + s * 0.05);
                hill.cubicTo(s * 0.3, top - s * dice.between(0.02, 0.1), s * 0.6, top + s * 0.1, s, top);
                hill.lineTo(s, s);
                p.setBrush(hsv(hue - 20 - 15 * i, 150, 140 - 30 * i, 230));
                p.drawPath(hill);
            }
            break;
        }
        case Motif::Rings: {
            const QPointF centre(s * dice.between(0.35, 0.65), s * dice.between(0.3, 0.5));
            p.setBrush(Qt::NoBrush);
            for (int i = 1; i <= 6; ++i) {
                p.setPen(QPen(i % 2 ? lighter : light, s * 0.025));
                p.drawEllipse(centre, s * 0.07 * i, s * 0.07 * i);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(hsv(hue + 140, 160, 255));
            // Painted after the rings and without a pen, as a solid dot inside the smallest ring:
            // radius 0.05 against 0.07.
            p.drawEllipse(centre, s * 0.05, s * 0.05);
            break;
        }
        case Motif::Waves:
            for (int band = 0; band < 4; ++band) {
                QPainterPath wave;
                const double base = s * (0.2 + 0.13 * band);
                const double phase = dice.between(0, 6.28);
                wave.moveTo(0, base);
                for (int x = 0; x <= 40; ++x) {
                    const double t = x / 40.0;
                    // One and a half waves across the width, in 40 straight pieces. The phase is
                    // drawn once per band, so the bands don't run in step.
                    wave.lineTo(s * t, base + s * 0.05 * std::sin(phase + t * 2 * std::numbers::pi * 1.5));
                }
                p.setPen(QPen(band % 2 ? lighter : hsv(hue + 40, 80, 255, 160), s * 0.03));
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
            }
            p.setPen(Qt::NoPen);
            break;
        case Motif::Bars:
            for (int i = 0; i < 8; ++i) {
                const double h = s * dice.between(0.12, 0.55);
                p.setBrush(i % 2 ? lighter : hsv(hue + 30, 100, 255, 200));
                // The bars share a foot at 0.72 of the height, just above the cover's name band at
                // 0.74. The tallest is under 0.55, so no top rises above 0.17.
                p.drawRect(QRectF(s * (0.08 + 0.107 * i), s * 0.72 - h, s * 0.08, h));
            }
            break;
        case Motif::Sunburst: {
            const QPointF centre(s * 0.5, s * dice.between(0.32, 0.45));
            p.setBrush(light);
            for (int i = 0; i < 12; ++i) {
                // Twelve rays 30 degrees apart, each about 13 degrees wide, which leaves gaps
                // wider than the rays. They are as long as the picture's side, enough to reach the
                // corners from a centre this high.
                const double a = i * std::numbers::pi / 6;
                const double b = a + std::numbers::pi / 14;
                p.drawPolygon(QPolygonF({centre, centre + QPointF(std::cos(a), std::sin(a)) * s, centre + QPointF(std::cos(b), std::sin(b)) * s}));
            }
            p.setBrush(hsv(hue + 10, 200, 255));
            p.drawEllipse(centre, s * 0.13, s * 0.13);
            break;
        }
        case Motif::Record: {
            const QPointF centre(s * dice.between(0.4, 0.6), s * 0.4);
            p.setBrush(QColor(25, 25, 30, 230));
            p.drawEllipse(centre, s * 0.3, s * 0.3);
            p.setBrush(Qt::NoBrush);
            // Groove lines at radii 0.14 to 0.26, between the label (0.09) and the disc's edge
            // (0.3). Disc, grooves, label and hole are painted in that order, since each lies on
            // top of the one before.
            for (int i = 0; i < 5; ++i) {
                p.setPen(QPen(QColor(255, 255, 255, 30), s * 0.006));
                p.drawEllipse(centre, s * (0.14 + 0.03 * i), s * (0.14 + 0.03 * i));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(hsv(hue + 180, 170, 240));
            p.drawEllipse(centre, s * 0.09, s * 0.09);
            p.setBrush(QColor(25, 25, 30));
            p.drawEllipse(centre, s * 0.015, s * 0.015);
            break;
        }
    }
}

// The size is cut to whole pixels and held at 1 or more, because Qt doesn't accept a pixel size of
// 0 for very small pictures.
QFont boldFont(double pixels) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    return font;
}

// The cover's decades written at its size, smaller where they would run past the width.
void drawDecades(QPainter& p, const QRectF& box, double pixels, const QString& decades) {
    QFont font = boldFont(pixels);
    // The test measures the font at the current size and the body then sets the next smaller one,
    // so the loop ends with a size that fits, or with 1 pixel whether it fits or not.
    for (int size = font.pixelSize(); size > 1 && QFontMetricsF(font).horizontalAdvance(decades) > box.width(); --size)
        font.setPixelSize(size - 1);
    p.setFont(font);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, decades);
}

// The cover's name written on its band: on one line where one holds it at two thirds of its
// size or more; else on two lines that share its words evenly (no word left alone on the
// second), down to the same size; else wrapped as its words fall, smaller where its lines would
// run out of the box (a long word, a third line).
void drawBandName(QPainter& p, const QRectF& box, double pixels, const QString& name) {
    QFont font = boldFont(pixels);
    const int largest = font.pixelSize();
    // With pixels at 17 the sizes tried run from 17 down to 11. This lower limit holds for all
    // three layouts below.
    const int smallest = std::max(1, static_cast<int>(pixels * 2 / 3));
    for (int size = largest; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(name) <= box.width()) {
            p.setFont(font);
            p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
            return;
        }
    }
    // The break whose longer line is the shortest, measured at the largest size.
    font.setPixelSize(largest);
    // Stays -1 when the name has no space, and also when it begins with one, as the loop stops at
    // position 0; the name then goes straight to the wrapped layout. For equal widths the earlier
    // break wins. Counting letters instead of pixels, "Best of the Party Years" breaks after
    // "the": 11 and 11, against 15 or 17 for the longer line at the neighbouring breaks.
    qsizetype split = -1;
    double widest = 0;
    for (qsizetype at = name.indexOf(' '); at > 0; at = name.indexOf(' ', at + 1)) {
        const QFontMetricsF metrics(font);
        const double longer = std::max(metrics.horizontalAdvance(name.left(at)), metrics.horizontalAdvance(name.mid(at + 1)));
        if (split < 0 || longer < widest) {
            split = at;
            widest = longer;
        }
    }
    if (split > 0) {
        const QString lines = name.left(split) + "\n" + name.mid(split + 1);
        for (int size = largest; size >= smallest; --size) {
            font.setPixelSize(size);
            // Measured with the flags it is drawn with, so that the line break counts; the height
            // needs checking too now that there are two lines.
            const QRectF drawn = QFontMetricsF(font).boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, lines);
            if (drawn.width() <= box.width() && drawn.height() <= box.height()) {
                p.setFont(font);
                p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, lines);
                return;
            }
        }
    }
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    font.setPixelSize(largest);
    // Holds the font by reference, so each call measures the size the loop has just set. The width
    // can still be too large despite the wrapping, when a single word is wider than the box.
    const auto fits = [&] {
        const QRectF drawn = QFontMetricsF(font).boundingRect(box, flags, name);
        return drawn.width() <= box.width() && drawn.height() <= box.height();
    };
    while (font.pixelSize() > smallest && !fits()) font.setPixelSize(font.pixelSize() - 1);
    // Reached with a size that fits or with the smallest one, so the name is drawn in either case.
    p.setFont(font);
    p.drawText(box, flags, name);
}

}  // namespace

// Turns decade ids into year ranges, joining decades that follow each other. Ids ending in .1990,
// .1980 and .2010 are sorted, 1980 and 1990 join as 1990 is 1980 + 10, and the result is 1980–1999
// · 2010–2019. If no id can be read the text is empty, which coverPicture takes as having no
// decade to show.
std::string decadeSpans(const std::vector<std::string>& decades) {
    std::vector<int> years;
    for (const std::string& decade : decades) {
        const std::size_t dot = decade.find('.');
        // Needs exactly four characters after the first dot; other ids are passed over without an
        // error.
        if (dot == std::string::npos || decade.size() != dot + 5) continue;
        int year = 0;
        bool digits = true;
        for (std::size_t i = dot + 1; i < decade.size(); ++i) {
            digits = digits && decade[i] >= '0' && decade[i] <= '9';
            // Runs for characters that aren't digits too; the digits flag then keeps the
            // meaningless sum out of the list.
            year = year * 10 + (decade[i] - '0');
        }
        if (digits) years.push_back(year);
    }
    std::sort(years.begin(), years.end());
    // Needs the sorted order, and the joining below needs it done: with 1980 twice, the second
    // would not be 10 more than the first and would end the range early.
    years.erase(std::unique(years.begin(), years.end()), years.end());
    std::string spans;
    for (std::size_t i = 0; i < years.size();) {
        std::size_t last = i;
        while (last + 1 < years.size() && years[last + 1] == years[last] + 10) ++last;
        // These characters are outside ASCII, and coverPicture reads the result with
        // fromStdString, which expects UTF-8, so the compiler's execution character set has to be
        // UTF-8.
        if (!spans.empty()) spans += " \u00b7 ";
        spans += std::to_string(years[i]) + "\u2013" + std::to_string(years[last] + 9);
        i = last + 1;
    }
    return spans;
}

// Xors in each byte and multiplies, wrapping at 64 bits. Unlike std::hash, whose values are left
// to the standard library, the arithmetic is fixed here. Changing either number gives new colours
// and drawings to everything seeded from it.
std::uint64_t stableHash(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    // Read as unsigned, so that bytes from 0x80 up, as in UTF-8 names, give the same hash whether
    // or not the platform's char is signed.
    for (const unsigned char ch : text) hash = (hash ^ ch) * 1099511628211ULL;
    return hash;
}

std::string placeholderPicture(const std::string& key, int size) {
    const std::size_t hash = std::hash<std::string>{}(key);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(static_cast<int>(hash % 360), 150, 220));
    {
        // The inner block ends the painter before pngOf reads the image.
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        // Dividing by 360 first takes a different part of the hash, so the disc's hue doesn't
        // follow from the background's.
        painter.setBrush(QColor::fromHsv(static_cast<int>((hash / 360) % 360), 200, 120));
        painter.drawEllipse(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
    }
    return pngOf(image);
}

std::string bannerPicture(const std::string& key, int width, int height) {
    const std::size_t hash = std::hash<std::string>{}(key);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(static_cast<int>(hash % 360), 170, 200));
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 90));
        // A see-through white stripe over the middle fifth of the height, from 0.4 to 0.6.
        painter.drawRect(QRectF(0, height * 0.4, width, height * 0.2));
    }
    return pngOf(image);
}

std::string avatarPicture(const std::string& key, int size) {
    Dice dice(stableHash(key));
    const int hue = static_cast<int>(dice.next() % 360);
    const double s = size;
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, s);
    background.setColorAt(0, hsv(hue, 110, 235));
    background.setColorAt(1, hsv(hue + 30, 160, 170));
    p.fillRect(QRectF(0, 0, s, s), background);
    p.setPen(Qt::NoPen);
    // Shoulders and a head, in a shirt and a skin tone of the bot's own.
    p.setBrush(hsv(hue + 150 + static_cast<int>(dice.next() % 80), 170, 200));
    // The centre lies just below the bottom edge, so only the ellipse's upper part shows, as
    // shoulders. The head comes later and overlaps nothing of it: it ends at 0.66, the shoulders
    // start at 0.72.
    p.drawEllipse(QPointF(s * 0.5, s * 1.02), s * 0.38, s * 0.3);
    // Colours without alpha bits: QColor's constructor ignores the alpha of a QRgb and makes them
    // opaque.
    constexpr std::array<QRgb, 5> SKINS = {0xF5D0B0, 0xE0AC82, 0xC68642, 0x8D5524, 0xFFDBAC};
    p.setBrush(QColor(SKINS[dice.next() % SKINS.size()]));
    p.drawEllipse(QPointF(s * 0.5, s * 0.44), s * 0.2, s * 0.22);
    // Hair over the head's top.
    p.setBrush(hsv(20 + static_cast<int>(dice.next() % 30), 120, 40 + static_cast<int>(dice.next() % 120)));
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse, cut flat at
    // 0.35 of the height. It has to follow the head, which it covers in part.
    p.drawChord(QRectF(s * 0.29, s * 0.2, s * 0.42, s * 0.3), 0, 180 * 16);
    p.end();
    return pngOf(image);
}

std::string coverPicture(const Catalogue::Playlist& playlist, int size) {
    const GenreLook look = lookOf(Catalogue::categoryOf(playlist));
    // The decade is not in the seed, so playlists that differ only in it get the same draws, and a
    // renamed genre gets a new cover.
    Dice dice(stableHash(playlist.genreId + "/" + playlist.genreName));
    // Shifts the hue by -40 to 39 degrees. Rock, at 355, lands between 315 and 394; hsv wraps what
    // passes 359.
    const int hue = look.hue + static_cast<int>(dice.next() % 80) - 40;
    const Motif motif = dice.next() % 2 ? look.motif : look.other;
    const double s = size;
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, s, s);
    background.setColorAt(0, hsv(hue, 170, 235));
    background.setColorAt(1, hsv(hue + 35, 210, 115));
    p.fillRect(QRectF(0, 0, s, s), background);

    // The playlist's own decade big in the top corner (below a new release's mark), the drawing
    // shrunk into the room under it so that nothing crosses the years; the name on a band at the
    // bottom. The top right corner stays clear: the shop's cell draws its trophy there; so does
    // the band's right end, under the cell's check mark.
    const double decadesTop = playlist.newRelease ? s * 0.2 : s * 0.04;
    // Empty as well when decadeSpans can't read the id; the drawing then gets the whole cover.
    const QString decade = playlist.decade.empty() ? QString() : QString::fromStdString(decadeSpans({playlist.decade}));
    if (decade.isEmpty()) {
        drawMotif(p, motif, s, dice, hue);
    } else {
        // Short of the trophy's corner, from 0.72 of the width.
        const QRectF box(s * 0.06, decadesTop, s * 0.62, s * 0.16);
        const double top = box.bottom() + s * 0.03, band = s * 0.74;
        // Scales the part of the drawing above the name band into the room between the years and
        // the band. Without a new release's mark top is 0.23, so k is 0.51 / 0.74, about 0.69;
        // with it top is 0.39 and k about 0.47. The drawing's 0.74 line lands on the band's top
        // edge either way.
        const double k = (band - top) / band;
        p.save();
        // Set before the translation and scaling, so the rectangle is in the cover's own
        // coordinates. It cuts off shapes that rise above the drawing's top, which would otherwise
        // cross the years.
        p.setClipRect(QRectF(0, top, s, s - top));
        p.translate(s * (1 - k) / 2, top);
        p.scale(k, k);
        drawMotif(p, motif, s, dice, hue);
        p.restore();
        p.setPen(QColor(255, 255, 255, 230));
        drawDecades(p, box, s * 0.11, decade);
    }
    // The decade's text leaves a white pen behind, which would outline the band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRect(QRectF(0, s * 0.74, s, s * 0.26));
    p.setPen(Qt::white);
    drawBandName(p, QRectF(s * 0.05, s * 0.75, s * 0.6, s * 0.24), s * 0.085, QString::fromStdString(playlist.genreName));

    if (playlist.vipOnly) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF, 0xC8, 0x2E), s * 0.04));
        p.drawRect(QRectF(s * 0.02, s * 0.02, s * 0.96, s * 0.96));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xC8, 0x2E));
        const double x = s * 0.74, y = s * 0.08, w = s * 0.18, h = s * 0.12;
        // A crown with three points, the middle one highest.
        p.drawPolygon(QPolygonF({{x, y + h}, {x, y + h * 0.3}, {x + w * 0.25, y + h * 0.6}, {x + w * 0.5, y},
                                 {x + w * 0.75, y + h * 0.6}, {x + w, y + h * 0.3}, {x + w, y + h}}));
    }
    if (playlist.newRelease) {
        // A new release's mark: a green tag with a white star, no words, as the picture serves
        // players of every language (the app writes its own translated "new" tag where it has one).
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x27, 0xD6, 0x8E));
        const QRectF tag(s * 0.06, s * 0.06, s * 0.28, s * 0.12);
        p.drawRoundedRect(tag, s * 0.03, s * 0.03);
        p.setBrush(Qt::white);
        QPolygonF star;
        const double outer = tag.height() * 0.38, inner = outer * 0.45;
        for (int i = 0; i < 10; ++i) {
            // Starts straight up, as y grows downwards, and goes round in steps of 36 degrees,
            // switching between the outer and inner radius to make five points.
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double r = i % 2 ? inner : outer;
            star << QPointF(tag.center().x() + r * std::cos(angle), tag.center().y() + r * std::sin(angle));
        }
        p.drawPolygon(star);
    }
    // The painter lives until the function returns, so painting is ended by hand before the image
    // is encoded.
    p.end();
    return pngOf(image);
}

// The playlist gives only the base hue, through its category; everything else comes from a seed
// made of the song's id and title. The same song therefore keeps its shapes in playlists of other
// categories and changes only in colour.
std::string songPicture(const Catalogue::Playlist& playlist, const Catalogue::Song& song, int size) {
    const GenreLook look = lookOf(Catalogue::categoryOf(playlist));
    Dice dice(stableHash(song.songId + "/" + song.title));
    const int hue = look.hue + static_cast<int>(dice.next() % 120) - 60;
    const double s = size;
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient background(QPointF(s * dice.between(0.2, 0.8), s * dice.between(0.2, 0.8)), s);
    background.setColorAt(0, hsv(hue, 120, 245));
    background.setColorAt(1, hsv(hue + 60, 220, 90));
    p.fillRect(QRectF(0, 0, s, s), background);
    p.setPen(Qt::NoPen);
    // A few shapes of the song's own.
    const int shapes = 3 + static_cast<int>(dice.next() % 4);
    for (int i = 0; i < shapes; ++i) {
        p.setBrush(hsv(hue + static_cast<int>(dice.between(-90, 90)), 140, 255, static_cast<int>(dice.between(70, 170))));
        const QPointF at(s * dice.between(0, 1), s * dice.between(0, 1));
        const double r = s * dice.between(0.08, 0.3);
        switch (dice.next() % 3) {
            case 0: p.drawEllipse(at, r, r); break;
            case 1: p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r)); break;
            default: p.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, r), at + QPointF(-r, r)})); break;
        }
    }
    // The initials of the title's first two words, in the upper part: the lower right stays clear
    // for the play mark that a result row lays over the cover.
    QString initials;
    // "dancing in the dark" gives DI, a single word gives one letter, and an empty title gives
    // none, which leaves only the shapes.
    for (const QString& word : QString::fromStdString(song.title).split(' ', Qt::SkipEmptyParts))
        if (initials.size() < 2) initials += word.left(1).toUpper();
    p.setFont(boldFont(s * 0.36));
    p.setPen(QColor(255, 255, 255, 215));
    p.drawText(QRectF(0, s * 0.04, s, s * 0.42), Qt::AlignCenter, initials);
    p.end();
    return pngOf(image);
}

}  // namespace qx::localserver
