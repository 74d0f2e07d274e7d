#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"
#include "server/OpponentDetails.h"
#include "server/ServerCallEvent.h"

namespace qx {

class ScreenManager;

// The one controller over the player's challenges: the lookups by opponent, social-network id,
// friend or challenge id; the challenge being played; the limit on open challenges; deletion;
// the search for an opponent by e-mail address or username; the challenge from a profile at the
// price of a power-up; the challenge entries of the cached refresh reply; the previous opponents
// and the best matches. The game object makes it ("pvpController"); it is reached as instance()
// and installs itself as the server layer's IPvPController while it lives.
//
// PvPController.cpp holds the lookups, the limit and the profile challenge;
// PvPControllerSearch.cpp the opponent search; PvPControllerDeletion.cpp the deletion and the
// cached reply's edits; PvPControllerOpponents.cpp the previous opponents and best matches.
class PvPController : public IPvPController {
public:
    // A previous opponent never seen online is shown as last connected at this moment (seconds).
    static constexpr std::int64_t DEFAULT_LAST_CONNECTION = 1347048702;
    // The least time between two best-match requests before one succeeded, in seconds.
    static constexpr std::int64_t BEST_MATCHES_FETCH_INTERVAL = 120;

    PvPController();
    ~PvPController() override;
    PvPController(const PvPController&) = delete;
    PvPController& operator=(const PvPController&) = delete;

    // The controller made last; null when none lives.
    static PvPController* instance();

    // --- Lookups: the first match of the session's list in its order, or null.

    // A previous-opponent challenge with that opponent first, then the session's list.
    PvPStatusPtr getPvpStatus(const std::string& opponentId) const override;
    // Null for an empty id.
    PvPStatusPtr getPvPStatusFromFacebookId(const std::string& facebookId) const override;
    // By the friend's social-network id or player id; for a friend who does not play, then by
    // the full name. Null for a friend with neither id.
    PvPStatusPtr getPvpStatusFromFacebookFriend(const FacebookFriendPtr& facebookFriend) const;
    PvPStatusPtr getPvpStatusFromPvPId(const std::string& pvpId) const;

    // --- The challenge being played

    bool hasActivePvpStatus() const override { return _activePvpStatus != nullptr; }
    PvPStatusPtr getActivePvpStatus() const override { return _activePvpStatus; }
    void setActivePvpStatus(PvPStatusPtr pvpStatus) { _activePvpStatus = std::move(pvpStatus); }
    void clear() override { _activePvpStatus = nullptr; }

    // --- The limit

    // True below the limit. At it, an active VIP sees the VIP limit popup and any other player
    // the VIP-versus-delete-games choice; a start from the friends list is never limited for
    // an active VIP.
    bool checkCanStartNewChallenge(bool isFB = false, bool fromProfilScreen = false) override;
    // The session's list holds at least the limit: 300 from a profile, else 300 for an active
    // VIP and 30 for everybody else.
    bool hasMaximumPvp(bool fromProfilScreen = false) const;
    void showCreateGameScreen() const;

    // --- Deletion

    // Finds the challenge by opponent id, else by challenge id (nothing without one). One the
    // opponent ended goes at once; else the confirmation popup, whose yes runs the callback and
    // deletePvpStatus.
    void showDeleteConfirmationPopup(const std::string& opponentId, const std::string& pvpId,
                                     std::function<void()> userDeletedCallback = nullptr);
    // Deletes the challenge on the server and, at once, from the session's list, the saved round
    // progress, the cached reply and refreshes for 300 s; the reply starts a full refresh. A plain
    // delete (no report, no block) of a game the session's list no longer holds does nothing.
    void deletePvpStatus(const PvPStatusPtr& pvpStatus, bool reportUser = false, bool blockUser = false);
    std::map<std::string, std::int64_t, std::less<>>& deletedPvps() override { return _deletedPvps; }

    // --- Opponent search

    // A text with both "@" and "." is looked up as an e-mail address, any other as a username.
    void validateOpponentEmailOrUsername(const std::string& emailOrLogin) override;
    // Whether the text is looked up as an e-mail address.
    static bool looksLikeEmail(const std::string& text);
    // The server's checks, under the loading overlay; a player found is challenged, one not
    // found is reported to the player.
    void validateOpponentLogin(const std::string& login);
    void validateOpponentEmail(const std::string& email);
    // The address of the last e-mail check; empty before one.
    const std::string& validatingOpponentEmail() const { return _validatingOpponentEmail; }

    // --- Challenge from a profile

    // One of the session's social-network friends has that (non-empty) id.
    bool isProfileAFacebookFriend(const std::string& facebookId) const;
    // An active VIP or a social-network friend challenges without a power-up.
    bool canChallengeWithoutPowerup(const std::string& facebookId) const;
    // Pays a power-up unless canChallengeWithoutPowerup (none left: the power-up shop popup and
    // nothing more), then starts the challenge.
    void challengeFromProfile(const std::string& opponentId, const Value& bestPlaylists, const std::string& facebookId);

    // --- The cached refresh reply's "pvp" entries, matched by tracking id

    // The challenge's stored form replaces the last entry of its tracking id, or is appended.
    void createPvpStatusOnDisk(const PvPStatus& newPvpStatus) const;
    // Every entry of its tracking id takes the current round's stored form.
    void updatePvpStatusQuizStateOnDisk(const PvPStatus& updatedPvpStatus) const;
    // Every entry of its tracking id that has both sides takes the weekly scores.
    void updatePvpStatusOnDisk(const PvPStatus& updatedPvpStatus) const;
    // The last entry of its tracking id is removed (a client error when there is none).
    void deletePvpStatusOnDisk(const PvPStatus& deletedPvpStatus) const;

    // --- Previous opponents

    bool forceLoadPreviousOpponents() const override { return _forceLoadPreviousOpponents; }
    // True also empties both lists and restarts the session's paging at 0.
    void setForceLoadPreviousOpponents(bool value) override;
    // Empties both lists and asks for them again, without touching the paging (logout).
    void resetPreviousOpponents() override;
    // Appends one page of the server's previous-opponent items; an absent page adds nothing.
    void addPreviousPvps(const Value& pvps) override;
    // Appends a challenge to the previous-opponent challenges only.
    void addPreviousBlockedPvp(PvPStatusPtr pvp);
    const std::vector<OpponentDetailsPtr>& previousOpponentDetails() const { return _previousOpponentDetails; }
    const std::vector<PvPStatusPtr>& previousPVPStatuses() const override { return _previousPVPStatuses; }
    bool isPreviousOpponent(const std::string& userId) const override;
    PvPStatusPtr getPreviousPvpStatusByUserId(const std::string& userId) const;
    // Removes the first challenge and the first entry of that opponent.
    void deletePreviousOpponent(const std::string& opponentId);
    // Forgets that the player deleted the challenge with that opponent.
    void removePreviousFromDeleted(const std::string& opponentId);

    // --- Best matches

    // The proxy's best matches (an empty list when there are none).
    Value getBestMatchInfo() const;
    // Those with whom the player has no challenge.
    Value getAvailableBestMatches() const;
    // Unless current or asked for less than 120 s ago (device clock; a request made while the
    // device had no network never reached the server and does not count): asks the server, and
    // completes with its reply once processed, or fails with its error.
    FuturePtr fetchAndProcessBestMatchesDetails() override;
    // The best-match clock ran out: fetches again.
    void bestMatchExpired();
    // Replaces one best match for a power-up (an active VIP pays none): a completed future
    // while the reply is awaited, or the power-up shop popup's when none is left.
    FuturePtr shuffleBestMatch(const OpponentDetailsPtr& oppDetails);
    // The best-matches screen with the whole list, on the page of that match, else the first
    // not yet challenged, else the first.
    void showBestMatchesScreen(const OpponentDetailsPtr& oppDetails = nullptr,
                               const std::string& trackingPage = "MainPage") const;
    void purgeBestMatchesAndOpponentDetails() override;

    // The best matches were received and are current.
    bool bestMatchFetched = false;
    // Device time in whole seconds of the last best-match request; -1 before one.
    std::int64_t lastFetchTime = -1;
    // The last best-match request was made while the device had no network.
    bool lastFetchOffline = false;
    // Every opponent entry received with best matches.
    std::vector<OpponentDetailsPtr> opponentsDetailsCache;

private:
    // The e-mail check's answers.
    void onEmailChecked(const ServerCallEventPtr& event);
    void onEmailCheckFailed();
    void onLoginChecked(const std::string& login, const ServerCallEventPtr& event);
    // The challenge of a username the server knows: the game that stands with that player, else
    // a new one.
    void playChallengeWithLogin(const std::string& login);
    // The best-match replies.
    void onBestMatchesReply(const Value& reply);
    void onShuffleReply(const OpponentDetailsPtr& replaced, const ServerCallEventPtr& event);
    // Edits the cached reply's "pvp" array; nothing when it has none.
    static void editCachedPvps(const std::function<void(Value::List& pvps)>& edit);
    static ScreenManager* screens();

    PvPStatusPtr _activePvpStatus;
    bool _forceLoadPreviousOpponents = true;
    std::string _validatingOpponentEmail;
    std::map<std::string, std::int64_t, std::less<>> _deletedPvps;
    std::vector<OpponentDetailsPtr> _previousOpponentDetails;
    std::vector<PvPStatusPtr> _previousPVPStatuses;
    // Expires with the controller, for replies still under way.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx
