#pragma once

#include "practice/PracticeModeStateBase.h"
#include <memory>
#include <string>

#include "platform/Connection.h"

namespace qx {

class FeaturedPlaylist;

// Takes the tutorial's preset playlist, or shows the pick-a-playlist screen and waits for a pick or the game's cancel.
class PracticeModeStatePickAPlaylist : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void onPlaylistPicked(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured);
    ScopedConnection _picked;
    ScopedConnection _cancelled;
};

}  // namespace qx
