#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "pvp/PvpStateBase.h"

namespace qx {

class FeaturedPlaylist;

// Shows the playlist choice and waits for a pick (or takes a playlist chosen beforehand).
class PvpStatePickAPlaylist : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void onPlaylistPicked(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured);

    ScopedConnection _picked;
    ScopedConnection _cancelled;
};

}  // namespace qx
