/*
 * Reads the grand-prize texts and countries from a party object and checks the signed-in player
 * against those countries. The result of init speaks for the texts alone: a missing country list
 * does not make it false, but on a new object it leaves nobody eligible.
 */
#include "party/logic/PartyGrandWinnerData.h"

#include <algorithm>
#include <utility>

#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

bool PartyGrandWinnerData::init(const Value& data) {
    const std::pair<const char*, std::string PartyGrandWinnerData::*> texts[] = {
        {"externalTermsUrl", &PartyGrandWinnerData::_externalTermsUrl},
        {"detailsButtonLabel", &PartyGrandWinnerData::_detailsButtonLabel},
        {"popupTitleText", &PartyGrandWinnerData::_popupTitleText},
        {"popupBodyText", &PartyGrandWinnerData::_popupBodyText},
        {"popupLinkText", &PartyGrandWinnerData::_popupLinkText},
        {"popupYesText", &PartyGrandWinnerData::_popupYesText},
        {"popupNoText", &PartyGrandWinnerData::_popupNoText}};
    bool complete = true;
    for (const auto& [key, field] : texts) {
        const Value& text = data.get(key);
        // Numbers are accepted and turned into text. A missing text keeps the field's earlier
        // value and the loop goes on, so with six of the seven present, six are copied and the
        // result is false.
        if (data.has(key) && (text.isText() || text.isNumber()))
            this->*field = text.toText();
        else
            complete = false;
    }
    if (const Value::List* codes = data.get("countryCode").asList()) {
        _countryCodes.clear();
        for (const Value& code : *codes) _countryCodes.push_back(code.toText());
    }
    return complete;
}

bool PartyGrandWinnerData::amIEligible() const {
    if (!SessionProxy::exists()) return false;
    const auto& user = SessionProxy::instance().currentUser();
    if (!user || user->countryCode().empty()) return false;
    return std::find(_countryCodes.begin(), _countryCodes.end(), user->countryCode()) != _countryCodes.end();
}

}  // namespace qx
