#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Asks an EU player to agree to personalised ads on `PopUpGdprConsentAd`; with agreeOnly false
// it offers the VIP shop as the other choice. Agreeing records the consent; away from the home,
// VIP offer, coin shop and daily-bonus pages a non-VIP player then waits for an interstitial ad
// behind the loading screen (a close button after 2 s) and ends on the home screen, and the game
// flow that waited behind an interstitial does not resume. Taps on the overlay do nothing.
class GDPRAdConsentPopUp final : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpGdprConsentAd";
    static constexpr const char* TRACKING_NAME = "gdpr ad consent popup";
    static constexpr const char* CLOSE_BUTTON_LINKAGE = "CloseButtonInterstitial";
    // The design units a VIP player's shorter popup loses.
    static constexpr double VIP_SHORTENING = 180;
    // How long the ad wait goes before its close button appears, in ms.
    static constexpr int CLOSE_BUTTON_DELAY_MS = 2000;

    explicit GDPRAdConsentPopUp(bool agreeOnly = false);

    const MovieClipPtr& clip() const { return _clip; }
    bool agreeOnly() const { return _agreeOnly; }
    // The pages on which agreeing only records the consent.
    static bool isQuietPage(const std::string& pageName);
    // The ranges [begin, end) of the ad network's name and of its partners phrase in the text
    // (first occurrences; a phrase not found gives none).
    static std::vector<std::pair<int, int>> linkRanges(const std::string& text);
    // Whether the ad wait after an agreement runs, and its close button is shown (tests).
    static bool isWaitingForAd();
    static bool isCloseButtonShown();

protected:
    void addedToStage() override;
    void trackCancelAndDismissPopup(Event* event = nullptr) override;
    bool dismissPopup() override;

private:
    void onGetVip();
    void onAgree();
    void onLearnHow();
    void onBodyTapped(Event& event);

    bool _agreeOnly;
    MovieClipPtr _clip;
    std::vector<std::pair<int, int>> _links;
    std::vector<ScopedConnection> _taps;
};

}  // namespace qx
