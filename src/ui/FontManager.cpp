/*
 * Chooses a font able to draw a text and then writes the text into a field. setFormatedText cuts
 * the text, finds the family holding the field's font, and tries that font, then the family's
 * fallbacks, then the device's fonts. The families and the translation pointer live in one shared
 * state, so initFonts has to run before texts are set; until then each field takes the path that
 * logs a warning. Lengths and emoji are judged by code points decoded from UTF-8.
 */
#include "ui/FontManager.h"

#include <string>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/display/TextField.h"
#include "platform/text/FontRegistry.h"
#include "ui/ITranslationManager.h"

namespace qx {

namespace {

struct FontManagerState {
    std::vector<FontManager::Group> groups;
    ITranslationManager* translations = nullptr;
};

FontManagerState& fontManagerState() {
    // Built on first use, so start-up code elsewhere can call in before this file's own statics
    // are ready.
    static FontManagerState s;
    return s;
}

const InstanceResets::Registration fontManagerResetRegistration(InstanceResets::Game, &FontManager::resetInstance);

// The code point that starts at byte i, and the bytes it takes (a stray byte counts as one).
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken as a single byte, which keeps the loop
    // below inside the text.
    if (i + n > text.size()) n = 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // Each following byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // At least 1 in every case, so loops that advance by it come to an end.
    length = n;
    return cp;
}

// The text cut after maxLen UTF-16 units, with "..." (a character that would be split stays out).
std::string limitLength(std::string_view text, int maxLen) {
    if (maxLen < 0) return std::string(text);
    std::size_t units = 0, i = 0, cut = std::string_view::npos;
    while (i < text.size()) {
        std::size_t n = 1;
        const char32_t cp = decodeAt(text, i, n);
        // Code points from U+10000 up take a surrogate pair in UTF-16.
        const std::size_t add = cp >= 0x10000 ? 2 : 1;
        // Only the first overflow sets the cut; counting goes on to the end. With a limit of 5,
        // "abcde" stays whole and "abcdef" becomes "abcde...", so the dots come on top of the
        // limit.
        if (units + add > static_cast<std::size_t>(maxLen) && cut == std::string_view::npos) cut = i;
        units += add;
        i += n;
    }
    if (units <= static_cast<std::size_t>(maxLen)) return std::string(text);
    return std::string(text.substr(0, cut)) + "...";
}

// Whether the font draws every line of the text (the line feeds themselves are not tested).
bool everyLineHasGlyphs(const FontManager::EmbeddedFont& font, std::string_view text, std::optional<int> size) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // "a\nb" is tested as "a" and then "b"; an empty text is tested once, as one empty line.
        if (!font.hasGlyphs(text.substr(start, end == std::string_view::npos ? end : end - start), size)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

void put(TextField& field, std::string_view text, bool html) {
    if (html) {
        field.setHtmlText(text);
    } else {
        field.setText(text);
    }
}

}  // namespace

bool FontManager::EmbeddedFont::hasGlyphs(std::string_view text, std::optional<int> size) const {
    if (_name == AIRSTREAM_FONT && text.find('#') != std::string_view::npos) return false;
    return _fonts->hasGlyphs(_name, text, size);
}

void FontManager::initFonts() { initFonts(FontRegistry::instance()); }

void FontManager::initFonts(const FontRegistry& fonts) {
    auto group = [&](std::initializer_list<const char*> names) {
        Group g;
        // Each entry keeps a pointer to the registry, not a copy, so the registry must outlive the
        // groups and any font handed out from them.
        for (const char* n : names) g.push_back(std::make_shared<const EmbeddedFont>(n, fonts));
        return g;
    };
    // Replaces the groups only; a translation manager installed earlier stays. Order matters:
    // lookups by name stop at the first match, so "Futura-Bold" is found in the first group,
    // beside "Airstream", before its own.
    fontManagerState().groups = {
        group({AIRSTREAM_FONT, FUTURA_BOLD_FONT}),
        group({FUTURA_FONT}),
        group({FUTURA_BOLD_FONT}),
        group({BOOSTER_BLACK_FONT, BOOSTER_BOLD_FONT, BOOSTER_MEDIUM_FONT, BOOSTER_REGULAR_FONT}),
        group({MUSEO_500_FONT, MUSEO_700_FONT, MUSEO_900_FONT}),
    };
}

const std::vector<FontManager::Group>& FontManager::groups() { return fontManagerState().groups; }

void FontManager::setFont(TextField& field, const std::string& fontName) {
    TextFormat format;
    format.font = fontName;
    field.setDefaultTextFormat(format);
}

void FontManager::setFormatedText(const std::shared_ptr<TextField>& field, std::string_view rawText, bool useHtmlText,
                                  int maxLen) {
    const std::string text = limitLength(rawText, maxLen);
    if (!field) return;
    const std::string fontName = field->defaultTextFormat().font.value_or("");

    const Group* family = nullptr;
    std::shared_ptr<const EmbeddedFont> font;
    for (const auto& g : fontManagerState().groups) {
        for (const auto& member : g) {
            if (member->fontName() == fontName) {
                family = &g;
                font = member;
                break;
            }
        }
        // The inner break leaves just the one group, so this one ends the search with family and
        // font from the same group.
        if (font) break;
    }
    if (!font) {
        // Without a family to choose from, the text still shows, in the field's own format.
        Logger::warn("Font " + fontName + " not found");
        put(*field, text, useHtmlText);
        return;
    }

    const bool turkishFuturaBold = fontName == FUTURA_BOLD_FONT && fontManagerState().translations &&
                                   fontManagerState().translations->getCurrentLocale() == "tr";
    const std::optional<int> size = field->defaultTextFormat().size;
    if (!turkishFuturaBold && everyLineHasGlyphs(*font, text, size)) {
        put(*field, text, useHtmlText);
        return;
    }

    const bool boldName = fontName.find("Bold") != std::string::npos;
    // Fallbacks are tried in group order from the second member on: a Booster Medium field whose
    // font lacks a character tries Bold first and never Black.
    for (std::size_t i = 1; i < family->size(); ++i) {
        const auto& candidate = (*family)[i];
        if (!candidate->hasGlyphs(text, size)) continue;
        // Starting from the field's own format keeps its size and other settings. The default
        // format applies to text set later, so it has to be in place before put.
        TextFormat format = field->defaultTextFormat();
        format.font = candidate->fontName();
        if (boldName) format.bold = true;
        field->setDefaultTextFormat(format);
        put(*field, text, useHtmlText);
        return;
    }

    // The device's fonts; the field keeps its font name, so a later text still finds its family.
    field->setEmbedFonts(false);
    TextFormat format;
    // The weight must be carried over by hand, as the embedded face no longer supplies it; the two
    // Museo names are listed because they do not contain "Bold".
    format.bold = boldName || fontName == MUSEO_700_FONT || fontName == MUSEO_900_FONT;
    field->setDefaultTextFormat(format);
    put(*field, text, useHtmlText);
}

std::shared_ptr<const FontManager::EmbeddedFont> FontManager::getFontByName(const std::string& fontName) {
    for (const auto& g : fontManagerState().groups) {
        for (const auto& member : g) {
            if (member->fontName() == fontName) return member;
        }
    }
    return nullptr;
}

bool FontManager::containsUnicodeEmoji(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const char32_t cp = decodeAt(text, i, n);
        if ((cp >= 0x1F000 && cp <= 0x1FBFF) || (cp >= 0x2600 && cp <= 0x27FF)) return true;
        i += n;
    }
    return false;
}

// The pointer is not owned, so the manager must stay alive until another pointer, or null, is
// installed.
void FontManager::setTranslationManager(ITranslationManager* translations) { fontManagerState().translations = translations; }

// Drops the translation manager along with the groups, so both must be set up again afterwards.
void FontManager::resetInstance() { fontManagerState() = FontManagerState{}; }

}  // namespace qx
