/*
 * Builds the thank-you popup's texts from the offer and ties the base popup's callback to the
 * finished future. The class is also registered by name, with the offer as its optional argument.
 */
#include "party/badges/PartyPackThankYouPopUp.h"

#include "core/value/ClassName.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyPackThankYouPopUp, "party", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyPackThankYouPopUp>(arguments.empty() ? nullptr
                                                                          : arguments[0].as<qx::PartyPackOffer>());
});
QX_REGISTER_INTERFACE(PartyPackThankYouPopUp, IFinishedView);

namespace qx {

namespace {

std::string partyPackThankYouPopUpText(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return key;
}

}  // namespace

std::string PartyPackThankYouPopUp::textFor(const PartyPackOffer& offer) {
    // Unlimited time takes precedence, and the ticket count is then not mentioned: 7200 seconds
    // and 3 power-ups give numHours 2 and numPowerups 3.
    if (offer.unlimitedTicketsDuration > 0)
        return partyPackThankYouPopUpText("ENJOY_UNLIMITED_TICKETS_POWERUPS",
                    Value::object({{"numHours", offer.getHoursUnlimitedTickets()}, {"numPowerups", offer.powerUps}}));
    return partyPackThankYouPopUpText("ENJOY_TICKETS_POWERUPS",
                Value::object({{"numTickets", offer.tickets}, {"numPowerups", offer.powerUps}}));
}

PartyPackThankYouPopUp::PartyPackThankYouPopUp(const PartyPackOfferPtr& offer)
    : PartyPackThankYouPopUp(offer, std::make_shared<TriggerFuture>()) {}

// The future comes in as a parameter because the base class needs it for its callback before
// _finished is initialised. The callback takes its own copy, so the later move into the member
// does not empty it.
PartyPackThankYouPopUp::PartyPackThankYouPopUp(const PartyPackOfferPtr& offer, std::shared_ptr<TriggerFuture> finished)
    : OneButtonPopup(partyPackThankYouPopUpText("VIP_EXTENDED_HEADER"), offer ? textFor(*offer) : std::string(), partyPackThankYouPopUpText("GREAT_BTN"),
                     [finished] { finished->complete(); }, "partyPackBought"),
      _finished(std::move(finished)) {}

}  // namespace qx
