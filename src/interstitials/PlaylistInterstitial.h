#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class PlaylistInterstitial;
using PlaylistInterstitialPtr = std::shared_ptr<PlaylistInterstitial>;

// The sponsored-playlist interstitial that a round carries: the server's object and the
// round's playlist id.
class PlaylistInterstitial : public Object {
public:
    PlaylistInterstitial(Value object, std::string playlistId)
        : _object(std::move(object)), _playlistId(std::move(playlistId)) {}

    const Value& object() const { return _object; }
    const std::string& playlistId() const { return _playlistId; }

private:
    Value _object;
    std::string _playlistId;
};

}  // namespace qx
