#pragma once

#include <string>
#include <string_view>

namespace qx {

// How the opponent of a new challenge was found, sent as pvpSource. The constants are the only
// instances.
class PvpSourceTracking {
public:
    // A random opponent.
    static const PvpSourceTracking RANDOM;
    // A best match proposed by the server.
    static const PvpSourceTracking BEST_MATCH;
    // A Facebook friend.
    static const PvpSourceTracking FACEBOOK;
    // The contact-friends finder.
    static const PvpSourceTracking TAVLIN;
    // A suggested friend who has the app.
    static const PvpSourceTracking SUGGESTED_FRIEND_INSTALL;
    // A suggested friend who does not have the app.
    static const PvpSourceTracking SUGGESTED_FRIEND_NO_INSTALL;
    // A search by username.
    static const PvpSourceTracking LOGIN;
    // A player's profile.
    static const PvpSourceTracking PROFILE;
    // The iOS contacts connection.
    static const PvpSourceTracking IOS_CONNECT;
    // A search by e-mail address.
    static const PvpSourceTracking EMAIL;
    // No known source.
    static const PvpSourceTracking UNKNOWN;
    // The practice bot.
    static const PvpSourceTracking BOT;
    // The list of previous opponents.
    static const PvpSourceTracking PREVIOUS_OPPONENTS;

    // The text sent as pvpSource.
    std::string toString() const { return std::string(_text); }

    friend bool operator==(const PvpSourceTracking& a, const PvpSourceTracking& b) { return a._text == b._text; }

private:
    constexpr explicit PvpSourceTracking(std::string_view text) : _text(text) {}

    std::string_view _text;
};

}  // namespace qx
