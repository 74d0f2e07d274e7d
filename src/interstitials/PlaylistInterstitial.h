#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class PlaylistInterstitial;
using PlaylistInterstitialPtr = std::shared_ptr<PlaylistInterstitial>;

// The sponsored playlist a round may carry: the campaign's reference, the sponsor's picture and
// links, and whether the player owned the round's playlist when the round was read. Filled once
// from the server's "interstitial" object; a key that is absent leaves its field empty.
class PlaylistInterstitial : public Object {
public:
    // The types of the featured-playlist events.
    static constexpr const char* BUY_TRACKING_TYPE = "buy";
    static constexpr const char* LIKE_TRACKING_TYPE = "like";
    static constexpr const char* FOLLOW_TRACKING_TYPE = "follow";
    static constexpr const char* INTERSTITIAL_VIEW_TRACKING_TYPE = "interView";

    // With "advertiser" only ref and advertiser are kept and the playlist counts as not owned;
    // otherwise ownership is asked of the quiz controller now and never again.
    PlaylistInterstitial(const Value& data, std::string genreId);

    const std::string& getGenreId() const { return _genreId; }
    const std::optional<std::string>& getRef() const { return _ref; }
    const std::optional<std::string>& getAdvertiser() const { return _advertiser; }
    const std::optional<std::string>& getImage() const { return _image; }
    const std::optional<std::string>& getRedirectionUrl() const { return _redirectionUrl; }
    const std::optional<std::string>& getFacebookUrl() const { return _facebookUrl; }
    const std::optional<std::string>& getTwitterLogin() const { return _twitterLogin; }
    // As received; null when absent.
    const Value& getLocales() const { return _locales; }
    const std::optional<std::string>& getFacebookPageId() const { return _facebookPageId; }
    bool userOwnsPlaylist() const { return _userOwnsPlaylist; }

private:
    std::string _genreId;
    std::optional<std::string> _ref;
    std::optional<std::string> _advertiser;
    std::optional<std::string> _image;
    std::optional<std::string> _redirectionUrl;
    std::optional<std::string> _facebookUrl;
    std::optional<std::string> _twitterLogin;
    Value _locales;
    std::optional<std::string> _facebookPageId;
    bool _userOwnsPlaylist = false;
};

}  // namespace qx
