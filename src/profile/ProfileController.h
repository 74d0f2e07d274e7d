#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "server/AbstractController.h"
#include "ui/IProfileController.h"

namespace qx {

class Genre;
class ProfileDetails;
struct ImageDisplayAttachment;

// The profile controller: the signed-in player's username checks and change, and the cached
// profile details. The game object makes it ("profileController"); it installs itself as the
// toolkit's IProfileController while it lives.
class ProfileController : public AbstractController, public IProfileController {
public:
    // The prefix of names kept for the server's own accounts.
    static constexpr const char* RESERVED_TAKEN_PREFIX = "tovak_";

    ProfileController();
    ~ProfileController() override;
    ProfileController(const ProfileController&) = delete;
    ProfileController& operator=(const ProfileController&) = delete;

    FuturePtr fetchProfileDetails(const ProfileId& profileId) override;
    void resetUserProfile() override;
    void updateBadges(const Value& records) override;
    void showProfileFromId(const std::string& userId, const Value& extraUserData = {}) override;
    // The signed-in player's own profile screen; nothing when signed out.
    void showUserProfile() override;
    // Succeeds with the object keyed by opponent id ({online, musicCompatibility}) that the
    // current-opponents screen receives; fails on an error reply (nothing reaches the screen).
    FuturePtr fetchOpponentDetailsProfile(const ProfileId& profileId) override;
    FuturePtr getOpponentPlaylistInfos(const std::string& opponentId) override;

    // Opens the profile screen of the game's opponent with the game attached.
    void showProfileFromPvpStatus(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& extraData = {}) override;

    FuturePtr validateUsername(const std::string& name, bool checkAvailability) override;
    FuturePtr checkAndUpdateUsername(const std::string& name) override;

    // A ProfileDetailsOnline of that player; fails with the request's error.
    FuturePtr fetchOnlineStatus(const std::string& opponentId) override;

    static ProfileController* instance();

    // Navigation.
    void showBigPicture(const Value& facebookId = {}, const Value& userId = {}, const Value& tempImg = {},
                        const Value& startRect = {});
    void editUserProfile() override;
    void showBadges(const std::string& opponentId);
    void showMusicCompatibility(const std::string& opponentId);
    void showCurrentOpponents(const std::string& opponentId);
    void showLikes(const std::string& opponentId);
    void showPlaylists(const std::string& opponentId, const Value& profileDetails = {});
    void showMasteredPlaylists(const Value& profileDetails);

    // Fetches the liked songs of the details page after page to the end ("CommonLikesFetch" or
    // "AllLikesFetch"), one request in flight per details.
    void fetchAdditionalSongDetails(const std::shared_ptr<ProfileDetails>& profileDetails, const std::string& type);

    // Saves the edited profile (names capitalised, changed fields only, the description always),
    // then the picture; the last update reply.
    FuturePtr updateProfile(const std::shared_ptr<ProfileDetails>& profileDetails, const std::string& description,
                            const std::optional<std::string>& firstName = {},
                            const std::optional<std::string>& lastName = {},
                            const std::optional<std::string>& location = {},
                            const std::shared_ptr<ImageDisplayAttachment>& imageAttachment = nullptr);

    void blockProfile(const std::shared_ptr<PvPStatus>& pvpStatus);
    // The previous-opponent reply; the block list and cache change only when both requests succeed.
    FuturePtr unblockProfile(const std::string& opponentId);
    // Sends the report; the report-sent popup follows the server's success. The send's future.
    FuturePtr reportProfile(const std::shared_ptr<PvPStatus>& pvpStatus, const std::string& userId,
                            const std::string& reason, const std::optional<std::string>& optionalText = {});
    void eraseChatWithProfile(const std::shared_ptr<PvPStatus>& pvpStatus) override;
    // The server's reply; fails with its error.
    FuturePtr deleteAccount() override;

    // Patch-ups of the signed-in player's cached details (nothing when they are not cached).
    void updateUserWithNewGenre(const std::shared_ptr<Genre>& genre);
    void updateUserWithLike(const std::shared_ptr<Object>& likeable);
    void updateUserWithUnLike(const std::string& likeId);
    void updateUserPlaylistActivation(const std::shared_ptr<Genre>& genre);

private:
    // The signed-in player's cached details, looked up with collection.
    std::shared_ptr<ProfileDetails> ownDetails(bool collect = true) const;
    // Shows the server's acknowledgement popup once its request succeeded.
    void acknowledge(const FuturePtr& request, std::function<void()> show);
    // Posts the profile update of the new name; succeeds without a request when nothing changes.
    FuturePtr setUsername(const std::string& name);
    // Expires with the controller, for the steps of a chain still under way.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx
