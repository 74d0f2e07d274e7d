#pragma once

#include <string>
#include <vector>

#include "core/native/IFacebook.h"
#include "platform/InstalledSlot.h"

namespace qx {

class Song;

// What lower code asks of the share controller. The higher class implements it and installs
// itself when it is created; until then these calls go nowhere.
class IShareController {
public:
    // The address that opens the mail composer without a recipient (an encoded blank).
    static constexpr const char* NO_EMAIL = "%20";

    virtual ~IShareController() = default;

    // A Facebook game request challenging friendUid (inviting them when isInvite); the
    // callback gets the dialog's result, or null at once when nothing is sent.
    virtual void sendChallengeRequest(const std::string& friendUid, bool isInvite,
                                      IFacebook::ResultCallback callback = nullptr) = 0;
    // A Facebook game request nudging friendUid.
    virtual void sendNudgeRequest(const std::string& friendUid, IFacebook::ResultCallback callback = nullptr) = 0;
    // A Facebook game request inviting the friends of those ids.
    virtual void sendRequestsToFriends(const std::vector<std::string>& ids, IFacebook::ResultCallback callback = nullptr) = 0;
    // A post on the player's Facebook wall about the game.
    virtual void shareToWall() = 0;
    // The invitation texts for Twitter and text messages.
    virtual std::string getShareInfoTwitterMessage() = 0;
    virtual std::string getShareInfoTextMessage() = 0;
    // Opens the device's mail composer addressed to email with the invitation to the game.
    virtual void sendShareInfoEmail(const std::string& email = NO_EMAIL) = 0;
    // The share text of a song.
    virtual std::string getShareSongTwitterMessage(const Song& song) = 0;
    // Shows the invite-a-friend popup.
    virtual void showInviteFriendPopUp() = 0;

    // The installed one; null while the higher class does not exist.
    static IShareController* installed() { return InstalledSlot<IShareController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IShareController* value) { InstalledSlot<IShareController>::set(value); }
};

}  // namespace qx
