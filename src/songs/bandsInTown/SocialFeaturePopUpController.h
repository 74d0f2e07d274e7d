#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value/Value.h"

namespace qx {

class BasePopup;

// Builds the concert popups by type and runs their actions on the arguments of the last popup
// it built: the directions popup ("showMapVenue") and the concert info popup ("artistEvent").
class SocialFeaturePopUpController {
public:
    static constexpr const char* ARTIST_EVENT_POPUP_TYPE = "artistEvent";
    static constexpr const char* SHOW_MAP_VENUE_POPUP_TYPE = "showMapVenue";
    static constexpr const char* MAP_COUNTER = "bandsintown_showVenueOnMap";
    static constexpr const char* WRONG_DATA = "data object should be of type BandsInTownEventData";

    static SocialFeaturePopUpController& instance();
    static void resetInstance();

    // A new popup of the type for the data (a concert); null for another type.
    std::shared_ptr<BasePopup> getPopup(const std::string& type, bool isPlayerSignedOnToFacebook, const Value& data = {},
                                        std::function<void()> closeCallback = nullptr);
    // The directions popup's yes: counts the tap, then opens the map search for the venue.
    void onShowVenueOnMappingApp();
    // The concert info popup's action: the details screen of the concert.
    void onLearnMoreButtonClick();

    // The map search terms of a venue: name, city, region and country, each encoded for an
    // address with blanks as "+", joined by "+".
    static std::string mapSearchTerms(const std::string& name, const std::string& city, const std::string& region,
                                      const std::string& country);
    // The map search address for the terms.
    static std::string mapSearchUrl(const std::string& terms);

    const std::string& lastType() const { return _type; }

private:
    std::string _type;
    bool _isSignedOn = false;
    Value _data;
    std::function<void()> _closeCallback;
};

}  // namespace qx
