/*
 * Reads one sale record into typed fields once, then answers questions about it from those fields
 * alone. Missing keys become empty optionals, zeros or null values, and the percentage getters
 * turn such gaps into defaults. Pack prices may arrive as a structure or as JSON text, and both
 * end up in the same field.
 */
#include "shop/currency/PackSale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "shop/Playlist.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

// Keeps a missing value apart from an empty text.
std::optional<std::string> optionalText(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.toText();
}

// A colour text read as an integer: "0x" and hex digits, else decimal digits; 0 otherwise.
std::uint32_t parseColor(std::string text) {
    // "#FF8800" becomes "0xFF8800", so both hex spellings share the branch below.
    if (text.rfind('#', 0) == 0) text = "0x" + text.substr(1);
    int base = 10;
    std::size_t start = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    if (start >= text.size()) return 0;
    const char* begin = text.c_str() + start;
    char* end = nullptr;
    const unsigned long value = std::strtoul(begin, &end, base);
    // strtoul skips leading blanks, accepts a sign and stops quietly at the first bad character.
    // These checks turn such texts into 0, so "12ab" gives 0 and not 12.
    if (end == begin || *end != '\0' || *begin == '-' || *begin == '+' || *begin == ' ') return 0;
    // unsigned long is 64 bits wide on some platforms, so only the low 32 bits are kept.
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFul);
}

}  // namespace

PackSale::PackSale(const Value& data) {
    _id = optionalText(data.get("id"));
    _name = optionalText(data.get("name"));
    _startDate = data.get("startDate").toNumber(0);
    _endDate = data.get("endDate").toNumber(0);
    if (const Value& color = data.get("color"); !color.isNull()) _colorString = color.toText();
    _localizedText = data.get("localizedText");
    _maxPurchases = static_cast<std::int32_t>(data.get("maxPurchases").toInt(0));
    _saleOffPercents = data.get("saleOffPercents");
    if (const Value::List* types = data.get("saleTypes").asList())
        for (const Value& type : *types) _saleTypes.push_back(type.toText());
    // Entries without an id are skipped, and a repeated id keeps its last price. A missing price
    // is stored as 0, which still counts as listed.
    if (const Value::List* playlists = data.get("salePlaylists").asList())
        for (const Value& entry : *playlists)
            if (!entry.get("id").isNull())
                _salePlaylists[entry.get("id").toText()] = static_cast<int>(entry.get("price").toInt(0));

    const Value& prices = data.get("packPrices");
    if (prices.isText()) {
        const Either parsed = Json::parse(prices.text());
        // Bad JSON is only logged: _packPrices stays null and the power-up percentage falls back
        // to its default.
        if (parsed.isLeft())
            Logger::caughtError(Error("packPrices: " + prices.text()), false, std::string("bad JSON format in data.packPrices"));
        else
            _packPrices = parsed.getRight();
    } else {
        _packPrices = prices;
    }
}

bool PackSale::hasType(const char* code) const {
    return std::find(_saleTypes.begin(), _saleTypes.end(), code) != _saleTypes.end();
}

ColorTransform PackSale::tintOf(const std::string& colorText) {
    const std::uint32_t rgb = parseColor(colorText);
    ColorTransform tint;
    // Each offset is the wanted channel minus the grey's, so adding it to the grey gives the
    // colour. "#FF0000" gives red 255 - 142 = 113, green 0 - 135 = -135 and blue 0 - 134 = -134.
    tint.redOffset = static_cast<double>((rgb >> 16) & 0xFF) - ((ART_GREY >> 16) & 0xFF);
    tint.greenOffset = static_cast<double>((rgb >> 8) & 0xFF) - ((ART_GREY >> 8) & 0xFF);
    tint.blueOffset = static_cast<double>(rgb & 0xFF) - (ART_GREY & 0xFF);
    return tint;
}

std::optional<ColorTransform> PackSale::color() const {
    if (!_colorString) return std::nullopt;
    return tintOf(*_colorString);
}

std::optional<std::string> PackSale::localizedText() const {
    return TranslationManager::instance().getLocalizedString(_localizedText);
}

int PackSale::percentageOffForPlaylist() const {
    const Value& entry = _saleOffPercents.get("pl");
    // Only a missing entry takes the default; an explicit 0 stays 0.
    return entry.isNull() ? DEFAULT_PERCENT_OFF_PLAYLISTS : static_cast<int>(entry.toInt());
}

int PackSale::percentageOffForCoins() const {
    const Value& entry = _saleOffPercents.get("co");
    return entry.isNull() ? DEFAULT_PERCENT_OFF_COINS : static_cast<int>(entry.toInt());
}

int PackSale::percentageOffForTickets() const {
    const Value& entry = _saleOffPercents.get("co");
    return entry.isNull() ? DEFAULT_PERCENT_OFF_TICKETS : static_cast<int>(entry.toInt());
}

int PackSale::percentageOffForPowerups() const {
    int best = 0;
    if (const Value::List* prices = _packPrices.asList()) {
        for (const Value& entry : *prices) {
            const double rawPrice = entry.get("price").toNumber(0);
            const double rawOldPrice = entry.get("oldPrice").toNumber(0);
            if (rawPrice == 0 || rawOldPrice == 0 || !std::isfinite(rawPrice) || !std::isfinite(rawOldPrice)) continue;
            // Decimals are dropped before the division: 4.99 against 9.99 is computed as 4 against
            // 9, which gives 55.
            const double price = std::trunc(rawPrice);
            const double oldPrice = std::trunc(rawOldPrice);
            // An old price such as 0.5 passes the test above but truncates to 0, which must not be
            // divided by.
            if (oldPrice == 0) continue;
            int p = static_cast<int>(std::trunc(100 - 100 * price / oldPrice));
            if (p > 100) p = 99;
            // Starting from 0, best ignores packs that cost more than their old price.
            best = std::max(best, p);
        }
    }
    return best == 0 ? DEFAULT_PERCENT_OFF_POWERUPS : best;
}

int PackSale::getPlaylistSalePrice(const Playlist* playlist) const {
    if (!playlist) return -1;
    auto it = _salePlaylists.find(playlist->getId());
    return it == _salePlaylists.end() ? -1 : it->second;
}

}  // namespace qx
