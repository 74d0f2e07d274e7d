#pragma once

#include <memory>
#include <optional>
#include <string>

#include "songs/bandsInTown/BandsInTownArtistIterator.h"
#include "songs/bandsInTown/BandsInTownVenue.h"

namespace qx {

// One concert found by the concert lookup: artists, venue, date and ticket link.
class BandsInTownEventData : public BandsInTownAbstractData {
public:
    using BandsInTownAbstractData::BandsInTownAbstractData;

    std::string id() const { return field("id"); }
    std::string title() const { return field("title"); }
    std::string description() const { return field("description"); }
    std::string formattedDatetime() const { return field("formatted_datetime"); }
    std::string formattedLocation() const { return field("formatted_location"); }
    // "" when the concert has no ticket link.
    std::string ticketURL() const { return field("ticket_url"); }
    std::string ticketType() const { return field("ticket_type"); }
    std::string ticketStatus() const { return field("ticket_status"); }
    std::string facebookShareURL() const { return field("facebook_share_url"); }
    std::string facebook_RSVP_URL() const { return field("facebook_rsvp_url"); }
    // The date as received, or by the pattern when one is given.
    std::string getDatetime(const std::optional<std::string>& format = std::nullopt) const {
        return dateField("datetime", format);
    }
    std::string getOnSaleDateTime(const std::optional<std::string>& format = std::nullopt) const {
        return dateField("on_sale_datetime", format);
    }
    std::shared_ptr<BandsInTownArtistIterator> artists() const {
        return std::make_shared<BandsInTownArtistIterator>(data().isObject() ? data().get("artists") : Value());
    }
    std::shared_ptr<BandsInTownVenue> venue() const {
        return std::make_shared<BandsInTownVenue>(data().isObject() ? data().get("venue") : Value());
    }
};

}  // namespace qx
