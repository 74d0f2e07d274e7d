#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class FeaturedPlaylist;
using FeaturedPlaylistPtr = std::shared_ptr<FeaturedPlaylist>;
class Playlist;

// A playlist offered outside the player's own ones: for a free try, sponsored, or for coins.
class FeaturedPlaylist : public Object {
public:
    // Types.
    static constexpr const char* TYPE_FREE = "free";
    static constexpr const char* TYPE_SPONSORED = "sponsored";
    static constexpr const char* TYPE_PURCHASE = "purchase";
    // An offer that is not valid.
    static constexpr const char* TYPE_NOTHING = "nothing";
    // Origins.
    static constexpr std::int32_t ORIGIN_SUGGESTED = 0;
    static constexpr std::int32_t ORIGIN_SAVED_LIST = 1;
    static constexpr std::int32_t ORIGIN_NEW_RELEASE = 2;

    // Reads "type", "name", "id", "ref" and, by type, "sponsorImage" or "price". A missing key
    // logs a client error, makes the offer "nothing" and ends the reading, keeping what was read.
    explicit FeaturedPlaylist(const Value& object);

    // An offer of the catalogue playlist: "purchase" at its current price when toBePurchased,
    // else "free" (price 0).
    static FeaturedPlaylistPtr createFromPlaylist(const Playlist& playlist, bool toBePurchased = false,
                                                  std::int32_t origin = ORIGIN_SUGGESTED);

    const std::string& getType() const { return _type; }
    std::int32_t getOrigin() const { return _origin; }
    const std::string& getId() const { return _id; }
    const std::string& getName() const { return _name; }
    std::int32_t getPrice() const { return _price; }
    const std::string& getSponsorImage() const { return _sponsorImage; }
    // The server's reference; none when absent.
    const std::optional<std::string>& getRef() const { return _ref; }
    // The dynamic picture address (the playlist of a game copies it).
    const std::string& dynamicUrl() const { return _dynamicUrl; }
    void setDynamicUrl(std::string url) { _dynamicUrl = std::move(url); }

private:
    // Logs the missing key and makes the offer "nothing".
    void invalid(const std::string& detail);

    std::string _type;
    std::string _id;
    std::optional<std::string> _ref;
    std::string _name;
    std::int32_t _price = 0;
    std::string _sponsorImage;
    std::string _dynamicUrl;
    std::int32_t _origin = ORIGIN_SUGGESTED;
};

}  // namespace qx
