#pragma once

#include <optional>
#include <string>

namespace qx {

// The platform's bridge to the music store's app.
class IAmazonMP3StoreBridge {
public:
    virtual ~IAmazonMP3StoreBridge() = default;

    // The album's page (with the track, when known).
    virtual void openAlbum(const std::string& albumId, const std::optional<std::string>& trackId,
                           const std::optional<std::string>& referrer) = 0;
    virtual void openTrack(const std::string& trackId, const std::optional<std::string>& referrer) = 0;
    virtual bool isAppInstalled() = 0;
    virtual void search(const std::string& text, const std::optional<std::string>& referrer) = 0;
};

}  // namespace qx
