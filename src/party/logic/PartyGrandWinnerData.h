#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"

namespace qx {

// The texts of a party that awards a grand prize in certain countries, and those countries.
class PartyGrandWinnerData {
public:
    // Copies each of the seven texts the object holds and `countryCode` when it is a list; true
    // only when all seven texts were there.
    bool init(const Value& data);

    const std::string& externalTermsUrl() const { return _externalTermsUrl; }
    const std::string& detailsButtonLabel() const { return _detailsButtonLabel; }
    const std::string& popupTitleText() const { return _popupTitleText; }
    const std::string& popupBodyText() const { return _popupBodyText; }
    const std::string& popupLinkText() const { return _popupLinkText; }
    const std::string& popupYesText() const { return _popupYesText; }
    const std::string& popupNoText() const { return _popupNoText; }
    const std::vector<std::string>& countryCodes() const { return _countryCodes; }

    // Whether the signed-in player's country is one of the prize's countries.
    bool amIEligible() const;

private:
    std::string _externalTermsUrl;
    std::string _detailsButtonLabel;
    std::string _popupTitleText;
    std::string _popupBodyText;
    std::string _popupLinkText;
    std::string _popupYesText;
    std::string _popupNoText;
    std::vector<std::string> _countryCodes;
};

}  // namespace qx
