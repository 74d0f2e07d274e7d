#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/display/ColorTransform.h"

namespace qx {

class Playlist;
class PackSale;
using PackSalePtr = std::shared_ptr<const PackSale>;

// One timed sale as the client configuration's "sales" object describes it: when it runs
// (server-clock seconds), the kinds it covers, its colour, title, advertised percentages,
// purchase limit and playlist sale prices. Built once and read only.
class PackSale {
public:
    // The grey the sale art is drawn in; the tint moves it to the sale colour.
    static constexpr std::uint32_t ART_GREY = 0x8E8786;
    static constexpr int DEFAULT_PERCENT_OFF_COINS = 30;
    static constexpr int DEFAULT_PERCENT_OFF_TICKETS = 30;
    static constexpr int DEFAULT_PERCENT_OFF_POWERUPS = 50;
    static constexpr int DEFAULT_PERCENT_OFF_PLAYLISTS = 25;

    // Every key is optional; a `packPrices` text that is not JSON leaves no pack prices.
    explicit PackSale(const Value& data);

    const std::optional<std::string>& id() const { return _id; }
    const std::optional<std::string>& name() const { return _name; }
    double startDate() const { return _startDate; }
    double endDate() const { return _endDate; }
    std::int32_t maxPurchases() const { return _maxPurchases; }

    bool isCoinSale() const { return hasType("co"); }
    bool isTicketSale() const { return hasType("tkt"); }
    bool isPowerUpSale() const { return hasType("pu"); }
    bool isPlaylistSale() const { return hasType("pl"); }

    // The tint that turns the art's grey into the sale colour; none when the record has no
    // colour text.
    std::optional<ColorTransform> color() const;
    // The colour text as received; none without one.
    const std::optional<std::string>& colorString() const { return _colorString; }
    // The title in the current language ("en", then "template" as fallbacks); none without.
    std::optional<std::string> localizedText() const;

    int percentageOffForPlaylist() const;
    int percentageOffForCoins() const;
    // The coins' entry: the server sends no ticket entry.
    int percentageOffForTickets() const;
    // The best saving of the power-up pack prices; 50 when none can be computed.
    int percentageOffForPowerups() const;

    // The listed sale price of the playlist; -1 for none or a playlist not listed.
    int getPlaylistSalePrice(const Playlist* playlist) const;

    // The tint of a colour text: "#" or "0x" and six hex digits; a text that does not parse
    // counts as black.
    static ColorTransform tintOf(const std::string& colorText);

private:
    bool hasType(const char* code) const;

    std::optional<std::string> _id;
    std::optional<std::string> _name;
    double _startDate = 0;
    double _endDate = 0;
    std::optional<std::string> _colorString;
    Value _localizedText;
    Value _packPrices;
    std::int32_t _maxPurchases = 0;
    Value _saleOffPercents;
    std::vector<std::string> _saleTypes;
    std::map<std::string, int> _salePlaylists;
};

}  // namespace qx
