#pragma once

#include <memory>

#include "core/sdk/VonoModel.h"

namespace qx {

class Playlist;
using PlaylistPtr = std::shared_ptr<Playlist>;

// A playlist of the catalogue, kept in the model store under its id.
class Playlist : public VonoModel {
public:
    using VonoModel::VonoModel;

    // Left out of the catalogue's pages; the player's config makes new playlists visible.
    bool isHidden() const { return _hidden; }

    // The base fields and "_hidden".
    const ModelFields& fields() const override;

private:
    bool _hidden = false;
};

}  // namespace qx
