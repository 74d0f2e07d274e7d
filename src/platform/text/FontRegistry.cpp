/*
 * Maps embedded font names to installed faces and languages to lists of device fonts, and tests
 * whether those fonts have the glyphs of a text. loadJson() builds a complete table aside, puts it
 * in place once the whole input has passed, and schedules the warnings about missing fonts for
 * after startup. The glyph tests create raw faces on demand and cache them in Impl next to the
 * table, so replacing the table drops them too. Lookups that depend on the language ask
 * TextLanguage at the time of the call.
 */
#include "platform/text/FontRegistry.h"

#include "platform/StartupPhase.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <map>
#include <string_view>
#include <utility>

#include "platform/text/FontResolver.h"
#include "platform/text/TextLanguage.h"
#include "platform/text/TextLog.h"

namespace qx {

struct FontRegistry::Impl {
    std::vector<std::pair<std::string, FontFace>> embedded;
    std::vector<std::string> device;
    // The device fonts of the languages that draw with others, by language code.
    std::vector<std::pair<std::string, std::vector<std::string>>> deviceByLanguage;
    // Faces used by the glyph tests, made on first use (the device ones for rawDeviceFamilies).
    mutable std::map<std::string, QRawFont> rawFaces;
    mutable std::vector<QRawFont> rawDevice;
    mutable std::vector<std::string> rawDeviceFamilies;
    // Tells "not made yet" from "made for an empty list": rawDeviceFamilies starts empty and would
    // compare equal to an empty device list.
    mutable bool rawDeviceMade = false;

    // The pointer leads into embedded, so it holds until the table is replaced; null means the
    // name is unknown.
    const FontFace* find(const std::string& name) const {
        for (const auto& [n, f] : embedded) {
            if (n == name) return &f;
        }
        return nullptr;
    }

    // The device fonts of a language: its own list (by its whole code, else by the code's
    // language part, "zh" for "zh-TW"), else the default one.
    const std::vector<std::string>& devices(const std::string& language) const {
        const std::string_view whole = language;
        const std::string_view base = whole.substr(0, whole.find('-'));
        // The codes are the outer loop, so an entry for "zh-TW" wins even when "zh" stands before
        // it in the table. A code without a hyphen gives the same text twice, and an empty one
        // falls through to the default list.
        for (const std::string_view code : {whole, base})
            for (const auto& [c, families] : deviceByLanguage)
                if (!code.empty() && c == code) return families;
        return device;
    }
};

namespace {

// The device font families of a JSON list; false when it is not a list of family names.
bool readFamilies(const QJsonValue& value, std::vector<std::string>& families) {
    if (!value.isArray()) return false;
    for (const QJsonValue& v : value.toArray()) {
        // toString() gives an empty string for a value that is not a string, so this one test
        // refuses numbers, nulls and "" alike. An empty list passes. On failure families may
        // already hold the names read before, so the caller must discard it.
        const std::string family = v.toString().toStdString();
        if (family.empty()) return false;
        families.push_back(family);
    }
    return true;
}

}  // namespace

// Qt's font classes need a GUI application, so one is ensured before any font is made.
FontRegistry::FontRegistry() : _impl(std::make_unique<Impl>()) { FontResolver::ensureGuiApplication(); }

FontRegistry::~FontRegistry() = default;

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    // Static as well, so that the file is read once. A failed read is logged by loadFile(), not
    // tried again, and leaves the table empty.
    static const bool loaded = registry.loadFile(std::string(QX_ASSETS_DIR) + "/fonts.json");
    (void)loaded;
    return registry;
}

bool FontRegistry::loadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(qxText) << "Font table" << path.c_str() << "cannot be read:" << file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    return loadJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool FontRegistry::loadJson(std::string_view json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (doc.isNull() || !doc.isObject()) {
        qCWarning(qxText) << "Font table is not a JSON object:" << error.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    if (!root.value("embedded").isArray() || !root.value("device").isArray()) {
        qCWarning(qxText) << "Font table needs an \"embedded\" list and a \"device\" list";
        return false;
    }
    // Collects the new table on the side: each failure below returns before _impl is touched, so
    // the old table and its cached faces stay in use.
    Impl table;
    for (const QJsonValue& v : root.value("embedded").toArray()) {
        const QJsonObject o = v.toObject();
        const std::string name = o.value("name").toString().toStdString();
        FontFace face;
        face.family = o.value("family").toString().toStdString();
        // A weight that is missing or not a whole number becomes 400, while 0 or 1001 is taken as
        // it is and refused below. An entry that is not an object reads as an empty one and fails
        // on its name.
        face.weight = o.value("weight").toInt(400);
        face.italic = o.value("italic").toBool(false);
        if (name.empty() || face.family.empty() || face.weight < 1 || face.weight > 1000) {
            qCWarning(qxText) << "Font table entry needs a name, a family and a weight from 1 to 1000:"
                              << QJsonDocument(o).toJson(QJsonDocument::Compact);
            return false;
        }
        // find() returns the first match, so a second entry of the same name could never be
        // reached.
        if (table.find(name)) {
            qCWarning(qxText) << "Font table names" << name.c_str() << "twice";
            return false;
        }
        table.embedded.emplace_back(name, std::move(face));
    }
    if (!readFamilies(root.value("device"), table.device)) {
        qCWarning(qxText) << "Font table: device fonts must be family names";
        return false;
    }
    const QJsonValue byLanguage = root.value("deviceByLanguage");
    // A missing key is undefined and reads as an empty object below, so it adds no languages. An
    // explicit null is not undefined and is refused.
    if (!byLanguage.isUndefined() && !byLanguage.isObject()) {
        qCWarning(qxText) << "Font table: \"deviceByLanguage\" must map language codes to device fonts";
        return false;
    }
    const QJsonObject languages = byLanguage.toObject();
    for (auto it = languages.begin(); it != languages.end(); ++it) {
        std::vector<std::string> families;
        if (it.key().isEmpty() || !readFamilies(it.value(), families)) {
            qCWarning(qxText) << "Font table: the device fonts of language" << it.key() << "must be family names";
            return false;
        }
        table.deviceByLanguage.emplace_back(it.key().toStdString(), std::move(families));
    }
    *_impl = std::move(table);
    // Ends what an earlier load scheduled before its successor is scheduled, so that the check
    // speaks for the table now in place. The callback holds a bare this, which is why it is tied
    // to the registry's lifetime.
    _lifetime.end();
    StartupPhase::afterStartup([this] { warnAboutMissingFaces(); }, _lifetime.guard());
    return true;
}

void FontRegistry::warnAboutMissingFaces() const {
    for (const auto& [name, face] : _impl->embedded) {
        if (isInstalled(name)) continue;
        TextFormat format = TextFormat::defaults();
        format.font = name;
        // QFontInfo describes the face that Qt really picked, not the one asked for, so the
        // warning can name the substitute.
        const QFontInfo drawn(FontResolver::singleFace(FontResolver::font(*this, format, true)));
        qCWarning(qxText) << "Font" << name.c_str() << "maps to" << face.family.c_str() << face.weight
                          << "which is not installed; it draws with" << drawn.family() << drawn.styleName();
    }
    const QStringList installed = QFontDatabase::families();
    const auto warnIfMissing = [&](const std::vector<std::string>& families, const std::string& language) {
        // Device fonts are compared by exact family name with the system's list; unlike the
        // embedded ones, they have no weight or style to check.
        for (const std::string& family : families)
            if (!installed.contains(QString::fromStdString(family)))
                qCWarning(qxText).noquote() << QStringLiteral("Device font %1%2 is not installed")
                                                   .arg(QString::fromStdString(family),
                                                        language.empty() ? QString() : " of language " + QString::fromStdString(language));
    };
    warnIfMissing(_impl->device, "");
    for (const auto& [language, families] : _impl->deviceByLanguage) warnIfMissing(families, language);
}

bool FontRegistry::contains(const std::string& name) const { return _impl->find(name) != nullptr; }

std::optional<FontFace> FontRegistry::face(const std::string& name) const {
    const FontFace* f = _impl->find(name);
    // Returns a copy, which stays valid when another table is loaded.
    return f ? std::optional<FontFace>(*f) : std::nullopt;
}

std::vector<std::string> FontRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : _impl->embedded) out.push_back(entry.first);
    return out;
}

// The reference leads into the table, so it must not be kept across a load. After a change of
// TextLanguage another call may return another list.
const std::vector<std::string>& FontRegistry::deviceFamilies() const { return _impl->devices(TextLanguage::current()); }

bool FontRegistry::isInstalled(const std::string& name) const {
    const FontFace* f = _impl->find(name);
    if (!f) return false;
    TextFormat format = TextFormat::defaults();
    format.font = name;
    const QFontInfo info(FontResolver::singleFace(FontResolver::font(*this, format, true)));
    // Qt substitutes a near match without failing, so the drawn face is compared in full: a family
    // that lacks the weight 700 and draws with 400 instead counts as not installed.
    return info.family().toStdString() == f->family && info.weight() == f->weight && info.italic() == f->italic;
}

bool FontRegistry::hasGlyphs(const std::string& name, std::string_view text, std::optional<int> size) const {
    if (!contains(name)) return false;
    // The key is the name alone: after a first test at size 12, one at size 24 uses the same raw
    // face. That holds because the answer does not depend on the size.
    auto it = _impl->rawFaces.find(name);
    if (it == _impl->rawFaces.end()) {
        TextFormat format = TextFormat::defaults();
        format.font = name;
        if (size) format.size = size;
        // The font's first face, from the engine that a text of this format is laid out with.
        it = _impl->rawFaces.emplace(name, FontResolver::firstFace(FontResolver::font(*this, format, true))).first;
    }
    // A single face is passed, so glyphs that the layout would borrow from fallback fonts do not
    // count.
    return FontResolver::hasGlyphs({it->second}, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool FontRegistry::deviceHasGlyphs(std::string_view text) const {
    const std::vector<std::string>& families = deviceFamilies();
    // Made again when the list differs from the one the faces were made for, as after a change of
    // language. Two languages that share the default list share the faces too.
    if (!_impl->rawDeviceMade || _impl->rawDeviceFamilies != families) {
        _impl->rawDevice.clear();
        _impl->rawDeviceFamilies = families;
        for (const std::string& family : families) {
            QFont font(QString::fromStdString(family));
            font.setPixelSize(12);
            // Without this Qt may fill missing glyphs from other fonts, and the family would seem
            // to have characters it lacks.
            font.setStyleStrategy(QFont::NoFontMerging);
            _impl->rawDevice.push_back(FontResolver::rawFont(font));
        }
        // With no device fonts listed, texts draw with the system's default font, so that is the
        // face to test.
        if (families.empty()) _impl->rawDevice.push_back(FontResolver::rawFont(QFont()));
        _impl->rawDeviceMade = true;
    }
    return FontResolver::hasGlyphs(_impl->rawDevice, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace qx
