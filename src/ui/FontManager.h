#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class FontRegistry;
class ITranslationManager;
class TextField;

// The embedded fonts in families of fallbacks, and the one way a text goes into a field: the
// field keeps its font when that font draws every character, else takes the first member of
// its family that does, else switches to the device's fonts.
class FontManager {
public:
    FontManager() = delete;

    static constexpr const char* BOOSTER_BOLD_FONT = "Booster Next FY Bold";
    static constexpr const char* BOOSTER_BLACK_FONT = "Booster Next FY Black";
    static constexpr const char* BOOSTER_MEDIUM_FONT = "Booster Next FY Medium";
    static constexpr const char* BOOSTER_REGULAR_FONT = "Booster Next FY Regular";
    static constexpr const char* MUSEO_500_FONT = "Museo Sans Rounded 500";
    static constexpr const char* MUSEO_700_FONT = "Museo Sans Rounded 700";
    static constexpr const char* MUSEO_900_FONT = "Museo Sans Rounded 900";
    // The other embedded faces the rules name.
    static constexpr const char* AIRSTREAM_FONT = "Airstream";
    static constexpr const char* FUTURA_BOLD_FONT = "Futura-Bold";
    static constexpr const char* FUTURA_FONT = "Futura";

    // One embedded font of a group: its name and its glyph test.
    class EmbeddedFont {
    public:
        EmbeddedFont(std::string name, const FontRegistry& fonts) : _name(std::move(name)), _fonts(&fonts) {}
        const std::string& fontName() const { return _name; }
        // Whether the face drawn for it has every character of text ("Airstream" never with "#");
        // size is the pixel size the text is drawn at, when known.
        bool hasGlyphs(std::string_view text, std::optional<int> size = std::nullopt) const;

    private:
        std::string _name;
        const FontRegistry* _fonts;
    };
    using Group = std::vector<std::shared_ptr<const EmbeddedFont>>;

    // Builds the five groups, testing glyphs with the faces of fonts.
    static void initFonts();
    static void initFonts(const FontRegistry& fonts);
    // The groups, empty before initFonts.
    static const std::vector<Group>& groups();
    // Sets the font of the field's default format (for text set later).
    static void setFont(TextField& field, const std::string& fontName);
    // Sets the text (as HTML when useHtmlText) with the font choice; with maxLen 0 or more a
    // longer text (in UTF-16 units) is cut to maxLen units and "...". A field whose font is in
    // no group gets its text in its own format, after the warning "Font <name> not found".
    static void setFormatedText(const std::shared_ptr<TextField>& field, std::string_view text,
                                bool useHtmlText = false, int maxLen = -1);
    // The first member, in group order, of that name; null when none.
    static std::shared_ptr<const EmbeddedFont> getFontByName(const std::string& fontName);
    // Whether the text holds a character of U+1F000..U+1FBFF or U+2600..U+27FF.
    static bool containsUnicodeEmoji(std::string_view text);

    // The translations, for the current language (installed by the translation service).
    static void setTranslationManager(ITranslationManager* translations);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
