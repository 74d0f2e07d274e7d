#pragma once

#include <string>
#include <vector>

#include "server/AbstractController.h"
#include "server/IShareController.h"

namespace qx {

// Sends the player's Facebook game requests (challenges, nudges, invitations) and wall post,
// builds the invitation texts for Twitter, text messages and e-mail and a song's share text,
// opens the mail composer and the invite-a-friend popup. It holds no state. The game object
// makes the one controller ("shareController"); it installs itself as IShareController.
class ShareController final : public AbstractController, public IShareController {
public:
    // The wall post's picture, under the picture storage.
    static constexpr const char* SHARE_TO_WALL_IMAGE_PATH = "images/facebook/128x128_fb.png";
    // What encodeURIComponent leaves as it is, besides letters and digits.
    static constexpr const char* URI_COMPONENT_SAFE = "-_.!~*'()";

    ShareController();
    ~ShareController() override;
    ShareController(const ShareController&) = delete;
    ShareController& operator=(const ShareController&) = delete;

    // The controller made last; null when none lives.
    static ShareController* instance();

    // An invitation to friendUid; otherwise a challenge, but only to one of the player's
    // Facebook friends: for anybody else nothing is sent and the callback gets null at once.
    void sendChallengeRequest(const std::string& friendUid, bool isInvite, IFacebook::ResultCallback callback = nullptr) override;
    void sendNudgeRequest(const std::string& friendUid, IFacebook::ResultCallback callback = nullptr) override;
    void sendRequestsToFriends(const std::vector<std::string>& ids, IFacebook::ResultCallback callback = nullptr) override;
    void shareToWall() override;
    std::string getShareInfoTwitterMessage() override;
    std::string getShareInfoTextMessage() override;
    // Opens "mailto:" + the address + the subject and body of the invitation, each encoded as
    // a URI component (NO_EMAIL, already encoded, stays as it is), so that a typed address
    // cannot add recipients or rewrite the mail.
    void sendShareInfoEmail(const std::string& email = NO_EMAIL) override;
    std::string getShareSongTwitterMessage(const Song& song) override;
    void showInviteFriendPopUp() override;

    // The link to the player's profile page on the web site.
    static std::string profileLink();
    // The web site's download page.
    static std::string downloadLink();
    // The artist as handles: split at " & ", " and ", " feat ", " ft. " and " feat. ", each
    // piece without blanks after an "@", joined with ", ".
    static std::string getArtistHandles(const std::string& artist);
    // text with the first occurrence of each placeholder of values replaced.
    static std::string replaceFirst(std::string text, const std::vector<std::pair<std::string, std::string>>& values);
};

}  // namespace qx
