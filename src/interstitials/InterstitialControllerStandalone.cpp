// The interstitial controller's standalone show operations.
#include <memory>
#include <string>

#include "interstitials/InterstitialController.h"
#include "interstitials/InterstitialManager.h"
#include "party/logic/Party.h"
#include "server/UserFlagsController.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Without a tracker the display goes unrecorded, but the screen is not held back.
void track(const PromoTypeTracking& type, const std::string& name) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(type, name);
}

// A record that carries only an id.
Value record(const std::string& id) { return Value(std::make_shared<Interstitial>(id)); }

// The table's record of that id, or one made with only the id.
Value tableRecord(const std::string& id) {
    InterstitialManager* rotation = InterstitialManager::instance();
    // The table's record brings the class name of its screen and its params, while the fallback
    // leaves both empty. The table is searched whatever the server list holds, so the offer needs
    // no place in the rotation.
    if (InterstitialPtr found = rotation ? rotation->getFrontendInterstitialById(id) : nullptr) return Value(found);
    return record(id);
}

// Shows, then tracks an "offer" display of id.
template <class Show>
void showThenTrack(const std::string& id, Show show) {
    // Without a screen manager nothing is shown and nothing is tracked. The record is made anew
    // for each call and has no display class, so the screen method called by show decides what
    // comes up, and the rotation's own records stay untouched.
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    show(*manager, record(id));
    track(PromoTypeTracking::OFFER, id);
}

// Tracks an "offer" display of id, then shows; the screen's finish future (failed without a
// screen manager).
template <class Show>
FuturePtr trackThenShow(const std::string& id, Show show) {
    ScreenManager* manager = ScreenManager::installedManager();
    // The failure is handed over as a future, so a caller that waits for the screen to finish
    // learns of it in the same way as of any other failure.
    if (!manager) return Future::failed(Value("no screen manager"));
    // Tracked first because the result of show is returned directly; the display therefore counts
    // even if the future fails later.
    track(PromoTypeTracking::OFFER, id);
    return show(*manager, record(id));
}

}  // namespace

// The id names both the record and the tracked offer; the lambda only selects the screen method.
void InterstitialController::showStandalonePowerupPackSaleInterstitial() {
    showThenTrack("powerupPackSale", [](ScreenManager& m, const Value& r) { m.showStandalonePowerupPackSaleInterstitial(r); });
}

void InterstitialController::showStandaloneTicketPackSaleInterstitial() {
    showThenTrack("ticketPackSale", [](ScreenManager& m, const Value& r) { m.showStandaloneTicketPackSaleInterstitial(r); });
}

void InterstitialController::showStandalonePlaylistPackSaleInterstitial() {
    showThenTrack("playlistPackSale", [](ScreenManager& m, const Value& r) { m.showStandalonePlaylistPackSaleInterstitial(r); });
}

void InterstitialController::showStandalonePackSaleInterstitial() {
    showThenTrack("packSale", [](ScreenManager& m, const Value& r) { m.showStandalonePackSaleInterstitial(r); });
}

void InterstitialController::showStandaloneGlobalPackInterstitial(const std::string& trackingId) {
    // The tracking id becomes part of the record's id as well: "spring" gives "globalPack.spring"
    // on the record and in the tracker.
    showThenTrack("globalPack." + trackingId,
                  [](ScreenManager& m, const Value& r) { m.showStandaloneGlobalPackInterstitial(r); });
}

void InterstitialController::showSpecialPartyInterstitial(const Value& party) {
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    manager->showSpecialPartyInterstitial(party);
    // The screen gets the value just as it came. It is read as a Party only for tracking, and a
    // value that is not one is tracked with an empty badge id.
    const auto model = party.as<Party>();
    track(PromoTypeTracking::SPECIAL_PARTY, model ? model->badgeId() : std::string());
}

void InterstitialController::showVipShuffleInterstitial() {
    showThenTrack("vipVsShuffle", [](ScreenManager& m, const Value& r) { m.showVipVsShuffleInterstitial(r); });
}

FuturePtr InterstitialController::showVipVsBuyAccessInterstitial() {
    // The flag is set to false before the screen manager is looked up, so this happens even when
    // no screen can be shown.
    UserFlagsController::instance().setFlag("shouldShowWeeklyVipUpsell", false, true);
    return trackThenShow("vipVsBuyAccess",
                         [](ScreenManager& m, const Value& r) { return m.showVipVsBuyAccessInterstitial(r); });
}

FuturePtr InterstitialController::showVipVsDeleteGamesInterstitial() {
    return trackThenShow("vipVsDeleteGames",
                         [](ScreenManager& m, const Value& r) { return m.showVipVsDeleteGamesInterstitial(r); });
}

FuturePtr InterstitialController::showVipVsChooseInterstitial() {
    // Passes a bare record, whereas the slot's choice takes the table's record for the same id.
    return trackThenShow("vipVsChoose", [](ScreenManager& m, const Value& r) { return m.showVipVsChooseInterstitial(r); });
}

FuturePtr InterstitialController::showVipVsLimitedPartiesInterstitial() {
    return trackThenShow("vipVsLimitedParties",
                         [](ScreenManager& m, const Value& r) { return m.showVipVsLimitedPartiesInterstitial(r); });
}

FuturePtr InterstitialController::showVIPVsLimitedPlaylistsInterstitial() {
    return trackThenShow("vipVsLimitedPlaylists",
                         [](ScreenManager& m, const Value& r) { return m.showVipVsLimitedPlaylistsInterstitial(r); });
}

void InterstitialController::showVIPTrialOfferInterstitial() {
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    track(PromoTypeTracking::OFFER, "vipTrialOffer");
    // The general showInterstitial has no screen of its own to fall back on, hence the table's
    // record with its display class. Its result is not used here, so the offer stays tracked even
    // when no screen comes up.
    manager->showInterstitial(tableRecord("vipTrialOffer"));
}

void InterstitialController::showVIP15thDayInterstitial() {
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    track(PromoTypeTracking::OFFER, "vip15thDay");
    // Follows the same steps as the trial offer: tracked first, then shown from the table's
    // record.
    manager->showInterstitial(tableRecord("vip15thDay"));
}

void InterstitialController::showQX1Interstitial() {
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    track(PromoTypeTracking::OFFER, "qx1ToQx2");
    // Although it has its own screen method, it gets the table's record, so params that
    // updateInterstitialsFromBackend wrote into that record travel with it.
    manager->showQX1Interstitial(tableRecord("qx1ToQx2"));
}

}  // namespace qx
