#pragma once

#include <memory>
#include <string>

#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"

namespace qx {

class Playlist;
using PlaylistPtr = std::shared_ptr<Playlist>;

// A playlist of the catalogue, kept in the model store under its id: its name, whether it is
// offered in the playlist choice and whether it is left out of the catalogue's pages.
class Playlist : public VonoModel {
public:
    using VonoModel::VonoModel;

    // From a catalogue object: `id`, `name`, `activated` and `dynamicPicUrl`, each when present.
    static PlaylistPtr fromObject(const Value& object);

    const std::string& getId() const { return id(); }
    const std::string& getName() const { return _name; }
    bool isActivated() const { return _activated; }
    // Left out of the catalogue's pages; the player's config makes new playlists visible.
    bool isHidden() const { return _hidden; }

    // The base fields, "_name", "_activated" and "_hidden".
    const ModelFields& fields() const override;
    // The address of the resizable cover picture (it already holds a query); empty when none.
    const std::string& dynamicPicUrl() const { return _dynamicPicUrl; }

private:
    std::string _name;
    bool _activated = false;
    bool _hidden = false;
    std::string _dynamicPicUrl;
};

}  // namespace qx
