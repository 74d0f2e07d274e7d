#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Lifetime.h"

namespace qx {

// The installed face that an embedded font name is drawn with.
struct FontFace {
    std::string family;   // installed family
    int weight = 400;     // 100 (thin) to 900 (black)
    bool italic = false;  // italic face

    bool operator==(const FontFace&) const = default;
};

// The font table: which installed face draws each embedded font name, and the device fonts that
// draw texts in fields without embedded fonts (and what those faces lack), by language:
//   {"embedded": [{"name": "...", "family": "...", "weight": 700, "italic": false}, ...],
//    "device": ["family", ...], "deviceByLanguage": {"zh": ["family", ...], ...}} (optional)
// Glyph tests answer for the face that is actually drawn.
class FontRegistry {
public:
    // An empty table: every name is unknown and device texts use the system's default font.
    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // The app's table, read from assets/fonts.json at first use.
    static FontRegistry& instance();

    // Replaces the table with the file's; on a missing or malformed file logs why, keeps the
    // table and returns false.
    bool loadFile(const std::string& path);
    // Replaces the table with the JSON text's; false (table kept) when it is malformed. Names
    // whose face is not installed are logged once the app's start is over (the check loads
    // every face).
    bool loadJson(std::string_view json);

    // Whether name is an embedded font of the table.
    bool contains(const std::string& name) const;
    // The face that draws the embedded font name.
    std::optional<FontFace> face(const std::string& name) const;
    // Every embedded font name, in table order.
    std::vector<std::string> names() const;
    // The device font families of the TextLanguage (else the default ones), in fallback order.
    const std::vector<std::string>& deviceFamilies() const;
    // Whether the face of name is installed as given (family, weight and style).
    bool isInstalled(const std::string& name) const;
    // Whether the embedded font name has a glyph for every character of text (never for a line
    // break or other control character; false for a name not in the table). The answer is the
    // same at every size; size, the pixel size the text is drawn at, lets the first test of a
    // name share the font engine that the text's layout makes.
    bool hasGlyphs(const std::string& name, std::string_view text, std::optional<int> size = std::nullopt) const;
    // Whether some device font has a glyph for every character of text.
    bool deviceHasGlyphs(std::string_view text) const;

private:
    void warnAboutMissingFaces() const;

    struct Impl;
    std::unique_ptr<Impl> _impl;
    Lifetime _lifetime;
};

}  // namespace qx
