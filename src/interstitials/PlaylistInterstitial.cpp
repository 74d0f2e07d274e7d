/*
 * Fills a sponsored playlist's fields from a server object, in either a short advertiser form or a
 * full form with links and ownership.
 */
#include "interstitials/PlaylistInterstitial.h"

#include "server/IQuizController.h"

namespace qx {

namespace {

// A null value is treated like a missing key, so the field stays empty in both cases.
void readText(const Value& data, const char* key, std::optional<std::string>& field) {
    if (data.has(key) && !data.get(key).isNull()) field = data.get(key).toText();
}

}  // namespace

PlaylistInterstitial::PlaylistInterstitial(const Value& data, std::string genreId) : _genreId(std::move(genreId)) {
    if (!data.isObject()) return;
    readText(data, "ref", _ref);
    if (data.has("advertiser")) {
        _advertiser = data.get("advertiser").toText();
        return;
    }
    readText(data, "image", _image);
    readText(data, "redirectionUrl", _redirectionUrl);
    readText(data, "facebookUrl", _facebookUrl);
    readText(data, "twitterLogin", _twitterLogin);
    if (data.has("locales")) _locales = data.get("locales");
    readText(data, "facebookPageId", _facebookPageId);
    // Without an installed quiz controller the default of false stands.
    if (IQuizController* quiz = IQuizController::installed()) _userOwnsPlaylist = quiz->userOwnPlaylist(_genreId);
}

}  // namespace qx
