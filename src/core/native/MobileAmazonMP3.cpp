/*
 * Opens a song at the most exact place its identifiers allow, trying album, then track, then a
 * text search, then the web link; the first that fits ends the call.
 */
#include "core/native/MobileAmazonMP3.h"

#include "core/native/IDeviceCapabilities.h"

namespace qx {

MobileAmazonMP3::MobileAmazonMP3(std::shared_ptr<IAmazonMP3StoreBridge> bridge,
                                 std::shared_ptr<IDeviceCapabilities> capabilities,
                                 std::optional<std::string> referrerName)
    : _bridge(std::move(bridge)), _capabilities(std::move(capabilities)), _referrerName(std::move(referrerName)) {}

void MobileAmazonMP3::openSong(const AmazonMP3Song& song) {
    if (_bridge && !song.albumASIN.empty()) {
        _bridge->openAlbum(song.albumASIN,
                           song.trackASIN.empty() ? std::nullopt : std::optional<std::string>(song.trackASIN),
                           _referrerName);
        return;
    }
    if (_bridge && !song.trackASIN.empty()) {
        _bridge->openTrack(song.trackASIN, _referrerName);
        return;
    }
    // Only the search depends on the app being installed. A song without either ASIN goes to its
    // web link when the app or the bridge is absent.
    if (_bridge && _bridge->isAppInstalled()) {
        _bridge->search(song.artist + " " + song.title, _referrerName);
        return;
    }
    if (_capabilities && !song.webUrl.empty()) _capabilities->openURL(song.webUrl);
}

}  // namespace qx
