/*
 * Fills a friend in two separate passes, from a Graph object and from a challenge, and neither
 * pass touches the fields of the other.
 */
#include "opponents/FacebookFriend.h"

#include "core/util/TextUtil.h"
#include "pvp/PvPStatus.h"
#include "server/User.h"

namespace qx {

std::string FacebookFriend::getPlayingName() const { return User::getFbName(_firstName, _lastName); }

void FacebookFriend::fillWithFbData(const Value& data, bool isPlaying) {
    if (data.has("id")) _facebookId = data.get("id").toText();
    if (data.has("first_name")) _firstName = TextUtil::upperCaseFirst(data.get("first_name").toText());
    if (data.has("last_name")) _lastName = data.get("last_name").toText();
    // A picture that is neither a text nor an object with a url leaves the earlier address in
    // place.
    const Value& picture = data.get("picture");
    if (picture.isText())
        _pictureURL = picture.text();
    else if (const Value& url = picture.get("data").get("url"); !url.isNull())
        _pictureURL = url.toText();
    _isPlaying = isPlaying;
}

void FacebookFriend::fillWithPvpStatusData(const std::shared_ptr<PvPStatus>& pvpStatus) {
    if (!pvpStatus) {
        _isPlayingAgainstUser = false;
        return;
    }
    _opponentId = pvpStatus->getOpponentId();
    _isPlayingAgainstUser = true;
    _isWaitingForHisTurn = !pvpStatus->getIsUserTurn();
    _isVip = pvpStatus->getIsOpponentVip();
}

bool FacebookFriend::startWithEnglishLetter() const {
    // The empty test comes first because front() on an empty string is undefined. ALPHABET holds
    // capitals only, so "anna" set through setNames gives false.
    return !_firstName.empty() && ALPHABET.find(_firstName.front()) != std::string_view::npos;
}

}  // namespace qx
