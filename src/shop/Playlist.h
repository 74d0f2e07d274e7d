#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"

namespace qx {

class Playlist;
using PlaylistPtr = std::shared_ptr<Playlist>;

// A playlist of the catalogue, kept in the model store under its id: its name, pictures, the
// player's experience on it, whether it is offered in the playlist choice and whether it is left
// out of the catalogue's pages.
class Playlist : public VonoModel {
public:
    using VonoModel::VonoModel;

    // From a catalogue object: `id`, `name`, `picUrl`, `dynamicPicUrl`, `activated` and
    // `basePrice` (cut to a whole number), each when present.
    static PlaylistPtr fromObject(const Value& object);

    const std::string& getId() const { return id(); }
    const std::string& getName() const { return _name; }
    bool isActivated() const { return _activated; }
    bool getIsActivated() const { return _activated; }
    const std::string& getPicUrl() const { return _picUrl; }
    const std::string& getDynamicPicUrl() const { return _dynamicPicUrl; }
    // The signed-in player's experience on the playlist.
    int getUserXP() const { return _userXP; }
    void setUserXP(int xp) { _userXP = xp; }
    // Left out of the catalogue's pages; the player's config makes new playlists visible.
    bool isHidden() const { return _hidden; }
    // The list price in coins, before any sale.
    std::int32_t basePrice() const { return _basePrice; }
    void setBasePrice(std::int32_t price) { _basePrice = price; }

    // The base fields, "_name", "_activated", "_hidden", "_picUrl", "_dynamicPicUrl", "_userXP" and
    // "_basePrice".
    const ModelFields& fields() const override;
    // The address of the resizable cover picture (it already holds a query); empty when none.
    const std::string& dynamicPicUrl() const { return _dynamicPicUrl; }

private:
    std::string _name;
    bool _activated = false;
    bool _hidden = false;
    std::string _picUrl;
    std::string _dynamicPicUrl;
    int _userXP = 0;
    std::int32_t _basePrice = 0;
};

}  // namespace qx
