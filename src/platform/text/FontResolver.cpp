#include "platform/text/FontResolver.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/TextLog.h"

namespace qx {

namespace {

// Qt keeps a font's fallback engines under its first family alone: a font of "DejaVu Sans"
// falling back to one CJK face would take the fallbacks of the first such font made, whatever
// device fonts (those of another language) follow. Each list of device fonts gets a style
// strategy of its own, of flags that change nothing for outline faces, so that their fonts
// never share that cache. The lists stay known as long as Qt's cache lives: the process.
QFont::StyleStrategy strategyOf(const std::vector<std::string>& devices) {
    static const QFont::StyleStrategy strategies[] = {
        QFont::PreferDefault, QFont::PreferOutline, QFont::ForceOutline,
        QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline)};
    static std::vector<std::vector<std::string>> seen;
    auto it = std::find(seen.begin(), seen.end(), devices);
    if (it == seen.end()) {
        if (seen.size() == std::size(strategies))
            qCWarning(qxText) << "More lists of device fonts than style strategies: their fallbacks may mix";
        it = seen.insert(seen.end(), devices);
    }
    const auto index = std::min(static_cast<std::size_t>(it - seen.begin()), std::size(strategies) - 1);
    return strategies[index];
}

}  // namespace

void FontResolver::ensureGuiApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance()) {
        qCCritical(qxText) << "Texts need a Qt GUI application, but a non-GUI one is running";
        return;
    }
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("QT_QPA_PLATFORM") && !(x && *x) && !(w && *w)) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qx";
    static char* argv[] = {name, nullptr};
    // A widget application, so that native text inputs can be made too. Kept for the rest of
    // the process: Qt's own globals may be gone before static destructors run.
    static QApplication* app = std::make_unique<QApplication>(argc, argv).release();
    (void)app;
}

QFont FontResolver::font(const FontRegistry& fonts, const TextFormat& format, bool embedFonts) {
    const std::string name = format.font.value_or("");
    const bool italic = format.italic.value_or(false);
    const auto face = embedFonts ? fonts.face(name) : std::nullopt;
    QFont f;
    if (face) {
        // A character that the face lacks is drawn from the device fonts, as a phone's text
        // system does, never as an empty box; the glyph tests still answer for the face alone.
        QStringList families{QString::fromStdString(face->family)};
        for (const std::string& family : fonts.deviceFamilies()) families << QString::fromStdString(family);
        f.setFamilies(families);
        f.setWeight(static_cast<QFont::Weight>(weight(fonts, format)));
        f.setItalic(face->italic || italic);
    } else {
        QStringList families;
        if (!embedFonts && !name.empty() && !fonts.contains(name)) families << QString::fromStdString(name);
        for (const std::string& family : fonts.deviceFamilies()) families << QString::fromStdString(family);
        if (!families.isEmpty()) f.setFamilies(families);
        // A text whose embedded face lacks its letters falls back to the device fonts in that
        // face's weight, as a phone's text system draws it.
        f.setWeight(static_cast<QFont::Weight>(weight(fonts, format)));
        f.setItalic(italic);
    }
    f.setStyleStrategy(strategyOf(fonts.deviceFamilies()));
    f.setPixelSize(format.size.value_or(12));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setUnderline(format.underline.value_or(false));
    const double spacing = format.letterSpacing.value_or(0);
    if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

int FontResolver::weight(const FontRegistry& fonts, const TextFormat& format) {
    const bool bold = format.bold.value_or(false);
    if (const auto face = fonts.face(format.font.value_or("")))
        return bold && face->weight < QFont::Bold ? int(QFont::Bold) : face->weight;
    return bold ? QFont::Bold : QFont::Normal;
}

QFont FontResolver::singleFace(const QFont& font) {
    QFont single = font;
    if (!font.families().isEmpty()) single.setFamilies({font.families().constFirst()});
    single.setStyleStrategy(QFont::NoFontMerging);
    return single;
}

std::vector<QFont> FontResolver::everyFamily(const FontRegistry& fonts) {
    std::vector<QFont> out;
    std::vector<std::pair<std::string, bool>> seen;
    for (const std::string& name : fonts.names()) {
        const auto face = fonts.face(name);
        if (!face) continue;
        std::pair<std::string, bool> key{face->family, face->italic};
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        TextFormat format = TextFormat::defaults();
        format.font = name;
        out.push_back(font(fonts, format, true));
    }
    return out;
}

QRawFont FontResolver::rawFont(const QFont& font) { return QRawFont::fromFont(singleFace(font)); }

QRawFont FontResolver::firstFace(const QFont& font) { return QRawFont::fromFont(font); }

bool FontResolver::hasGlyphs(const std::vector<QRawFont>& faces, QStringView text) {
    for (char32_t cp : text.toUcs4()) {
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
        bool found = false;
        for (const QRawFont& face : faces) {
            if (face.isValid() && face.supportsCharacter(cp)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace qx
