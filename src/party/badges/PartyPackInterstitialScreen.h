#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "party/badges/PartyPackOffer.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "ui/TextFieldProperties.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/navigation/MobilePartyScreen.h"

namespace qx {

class TextNumberAnimator;
class TwoItemPackAnimation;
class UnlimitedTicketView;

// The full-screen offer of the current party pack: its layout by globalId, the texts by the
// hours left and the money saved, the countdown and the buy button, under a header of the
// player's tickets and power-ups written once at opening. A purchase flies tickets and
// power-ups into the header, counts the counters up to the new balances and thanks the player.
// finished completes after the thank-you popup and fails when the player closes the screen or
// after the purchase error popup (once).
class PartyPackInterstitialScreen : public MobilePartyScreen, public IFinishedView {
public:
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    static constexpr const char* HEADER_LINKAGE_NAME = "currencyShop_PurchaseHeader";
    static constexpr const char* CLOSE_BUTTON_LINKAGE_NAME = "CloseButtonInterstitial";
    static constexpr const char* COMPLETE = "complete";

    explicit PartyPackInterstitialScreen(PartyPackOfferPtr offer, std::string source = "");
    ~PartyPackInterstitialScreen() override;

    // The offer clip of a layout id ("party.pack.megadeal" and unknown ids: the sixth).
    static std::string clipNameFor(const std::string& globalId);

    FuturePtr finished() override { return _finished; }
    std::uint32_t bgColor() const override { return BG_COLOR; }
    std::string getTrackingName() const override;
    void destroy() override;

    const PartyPackOfferPtr& offer() const { return _offer; }
    const MovieClipPtr& offerClip() const { return _offerClip; }
    const MovieClipPtr& header() const { return _header; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

protected:
    void init() override;

private:
    void setOfferTexts();
    void updateCountdown();
    void centreDeal();
    void buy();
    void flyIn();
    void countUp();
    void onPurchaseFailed();
    void close();
    MovieClipPtr counter(const char* name) const;

    PartyPackOfferPtr _offer;
    std::string _source;
    MovieClipPtr _offerClip;
    MovieClipPtr _header;
    MovieClipPtr _closeButton;
    std::shared_ptr<TwoItemPackAnimation> _animation;
    std::unique_ptr<UnlimitedTicketView> _unlimitedTicketView;
    std::optional<TextFieldProperties> _ticketsField;
    std::optional<TextFieldProperties> _powerupsField;
    std::shared_ptr<TextNumberAnimator> _ticketsCounter;
    std::shared_ptr<TextNumberAnimator> _powerupsCounter;
    int _startTickets = 0;
    int _startPowerups = 0;
    Timer _countdown;
    bool _purchasing = false;
    std::shared_ptr<TriggerFuture> _finished = std::make_shared<TriggerFuture>();
    Lifetime _life;
};

}  // namespace qx
