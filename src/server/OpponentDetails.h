#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "pvp/PvPStatus.h"
#include "quiz/Genre.h"
#include "server/ProfileSummary.h"

namespace qx {

class TextField;
class OpponentDetails;
using OpponentDetailsPtr = std::shared_ptr<OpponentDetails>;

// The short description of another player that lists of players show: name, picture, location,
// best playlists, VIP mark, last connection, online state and music compatibility. It can show
// the location the player chose in a text field once the player's profile summary is known.
class OpponentDetails : public Object {
public:
    // From one server entry; every key is optional.
    explicit OpponentDetails(const Value& entry);
    ~OpponentDetails() override = default;
    OpponentDetails(const OpponentDetails&) = delete;
    OpponentDetails& operator=(const OpponentDetails&) = delete;

    // The location text: the city, the region (only for the country "US") and the country,
    // joined by ", ", each only when it is set and not "ZZ", "null" or "?".
    static std::string computeLocation(const std::optional<std::string>& city, const std::optional<std::string>& region,
                                       const std::optional<std::string>& country);

    const std::optional<std::string>& getOpponentId() const { return _userId; }
    const std::optional<std::string>& getFacebookId() const { return _fuid; }
    const std::optional<std::string>& getName() const { return _name; }
    const std::optional<std::string>& getCity() const { return _city; }
    const std::optional<std::string>& getRegion() const { return _region; }
    const std::optional<std::string>& getCountry() const { return _country; }
    // Made from city, region and country; "" when none of them counts.
    const std::string& getLocation() const { return _location; }
    bool getIsVip() const { return _isVip; }
    bool getIsOnline() const { return _isOnline; }
    int getMusicCompatibilityNumber() const { return _musicCompatibility; }
    // Seconds since the epoch; 0 when not sent.
    std::int64_t getLastConnectionTimestamp() const { return _lastConnection; }
    const std::optional<std::string>& getVonoPictureUrl() const { return _pictureUrl; }
    // "previousOpponentLastUpdate": the server's last change of the challenge with a previous
    // opponent, seconds; NaN when not sent.
    double getPreviousOpponentLastUpdate() const { return _previousOpponentLastUpdate; }
    // "isPreviousOpponentWeeklyScoreReset": both weekly scores of that challenge are 0.
    bool getIsPreviousOpponentWeeklyScoreReset() const { return _isPreviousOpponentWeeklyScoreReset; }
    // The best playlists; null when the entry had none.
    const std::shared_ptr<const std::vector<GenrePtr>>& getBestPlaylists() const { return _playlists; }
    // The player's profile summary: from the cache at construction, or fetched for a field.
    const ProfileSummaryPtr& getProfile() const { return _profile; }

    // Whether a challenge with this player exists now.
    bool getChallenged();
    // The challenge with this player; once found it stays the answer, while none is looked up
    // again at the next call.
    PvPStatusPtr getPvpStatus();

    // Shows the player's chosen location (the summary's) in field, fetching the summary in a
    // batch once when it is not cached. The field stays bound while it is on the display: it is
    // let go when it leaves the stage and bound again when it comes back.
    void registerLocationTextField(const std::shared_ptr<TextField>& field);

private:
    void bindField(const std::shared_ptr<TextField>& field);
    void refreshField();

    std::optional<std::string> _userId;
    std::optional<std::string> _name;
    std::optional<std::string> _fuid;
    std::optional<std::string> _pictureUrl;
    std::optional<std::string> _country;
    std::optional<std::string> _region;
    std::optional<std::string> _city;
    std::string _location;
    std::shared_ptr<const std::vector<GenrePtr>> _playlists;
    bool _isVip = false;
    std::int64_t _lastConnection = 0;
    int _musicCompatibility = 0;
    bool _isOnline = false;
    double _previousOpponentLastUpdate = std::nan("");
    bool _isPreviousOpponentWeeklyScoreReset = false;

    ProfileSummaryPtr _profile;
    PvPStatusPtr _pvpStatus;
    FuturePtr _profileFetch;
    // The field written to while it is on the display.
    std::weak_ptr<TextField> _boundField;
    // The field whose stage listeners are in place, and those listeners.
    std::weak_ptr<TextField> _listenedField;
    ScopedConnection _addedListener;
    ScopedConnection _removedListener;
    // Owns the callbacks of the summary fetch.
    Lifetime _lifetime;
};

}  // namespace qx
