#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/InterstitialZoneIdsConfig.h"
#include "core/value/Value.h"
#include "interstitials/Interstitial.h"
#include "server/IInterstitialManager.h"

namespace qx {

// The between-games rotation and its display history: applies the server's list of
// interstitial entries to the table of records, picks the record of a slot by period, priority
// and condition with a paid-ad fallback, and records displays in the device's history
// ("interstitials.file", written whole) and in the player's server-side flags.
class InterstitialManager : public IInterstitialManager {
public:
    static constexpr const char* STORAGE_KEY = "interstitials.file";

    // Keeps the table, finds its "vip" record, loads the history; sets instance() and installs
    // itself.
    explicit InterstitialManager(std::vector<InterstitialPtr> interstitials = {});
    ~InterstitialManager() override;
    InterstitialManager(const InterstitialManager&) = delete;
    InterstitialManager& operator=(const InterstitialManager&) = delete;

    // The one made last; null when none lives.
    static InterstitialManager* instance();

    // Applies the server's array (null leaves the active list empty) with the periods of the
    // player's VIP state.
    void updateInterstitialsFromBackend(const Value& backEndInterstitials, bool isVip) override;
    // The rotation's pick for this slot, or null; counts the slot once the list was applied.
    InterstitialPtr getInterstitialToDisplay();

    // The first active record of that id (a reference to it), null when none or before the list.
    Value getInterstitialById(const std::string& id) override;
    // The first record of the table with that id.
    InterstitialPtr getFrontendInterstitialById(const std::string& id) const;
    // The active list; absent before the first application.
    const std::optional<std::vector<InterstitialPtr>>& getInterstitials() const { return _interstitials; }

    // Records a display of that id in the history and the player's flags.
    void onDisplayed(const std::string& id) override;
    int getTimesDisplayed(const std::string& id) override;
    // The last display's device time in seconds; 0 when never.
    double getLastDisplayTime(const std::string& id) const;
    bool wasDisplayedLast7Days(const std::string& id) const;
    bool getSatisfiesTimeCondition(const std::string& id) override;

    // The history's recorders.
    void onShuffle() override;
    void onRemoveTwo();
    void onRateApp();
    void onAskRateApp();
    void onFollowUs(const std::string& twitterLogin) override;
    int getAdvertisedPlaylistIndex() const;
    // Kept in memory; it reaches the file with the next write.
    void setAdvertisedPlaylistIndex(int value);

    // The ad-unit ids of the active "ad" record (all absent without one).
    InterstitialZoneIdsConfig zoneIds() const;
    // zoneIds() in the params' form.
    Value getInterstitialZoneIds() override { return zoneIds().toValue(); }
    // Tracks that a paid ad could show, with its zone id.
    void trackDisplayOpportunity(const InterstitialPtr& interstitial, bool fromParty = false);

    // The display history object (shared: changes show at once).
    const Value& history() const { return _history; }
    // The server's array as last applied.
    Value backEndInterstitials;

private:
    void loadHistory();
    void writeHistory();
    // The history entry of id, made when missing.
    Value entry(const std::string& id);
    bool paidAdToggleHolds();
    void setFlagOnce(const char* key);

    std::vector<InterstitialPtr> _frontendInterstitials;
    std::optional<std::vector<InterstitialPtr>> _interstitials;
    InterstitialPtr _vipInterstitial;
    Value _history;
    bool _paidAdToggle = true;
};

}  // namespace qx
