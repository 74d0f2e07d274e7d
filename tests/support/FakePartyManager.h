#pragma once

#include <string>
#include <vector>

#include "server/IPartyManager.h"

namespace qx::test {

// A party manager that answers with the values set and records the parties asked about by
// their ids. Installed while it lives.
class FakePartyManager : public IPartyManager {
public:
    FakePartyManager() { IPartyManager::install(this); }
    ~FakePartyManager() override;
    FakePartyManager(const FakePartyManager&) = delete;
    FakePartyManager& operator=(const FakePartyManager&) = delete;

    int roundsPlayed = 0;
    std::string eligibility = "SUCCESS";
    int eligibilityAsked = 0;
    int starts = 0;
    int loggedOuts = 0;
    // Where starts and logged-out steps are recorded, when set.
    std::vector<std::string>* calls = nullptr;

    void init() override {
        ++starts;
        if (calls) calls->push_back("PartyManager.init");
    }
    void onLoggedOut() override {
        ++loggedOuts;
        if (calls) calls->push_back("PartyManager.onLoggedOut");
    }


    // Whether a special party's interstitial is due; its showings are counted.
    bool specialPartyDue = false;
    int specialPartiesShown = 0;
    bool shouldDisplaySpecialPartyInterstitial() override { return specialPartyDue; }
    void showSpecialPartyInterstitial() override {
        ++specialPartiesShown;
        if (calls) calls->push_back("PartyManager.showSpecialPartyInterstitial");
    }

    int getNumPartyRoundsPlayed(bool) override { return roundsPlayed; }
    std::string getEligibilityForEvent(const Party&) override {
        ++eligibilityAsked;
        return eligibility;
    }
    void openPartyList(bool allowedToShowInterstitial) override {
        ++partyListsShown;
        partyListsOpened.push_back(allowedToShowInterstitial);
        if (calls) calls->push_back(std::string("PartyManager.openPartyList:") + (allowedToShowInterstitial ? "true" : "false"));
    }
    void clearCurrentOfferOfProduct(const std::string& productId) override { clearedOffers.push_back(productId); }
    // The products whose pack offer was cleared, in order.
    std::vector<std::string> clearedOffers;
    int partyListsShown = 0;
    // The interstitial flag of each opening of the party hub.
    std::vector<bool> partyListsOpened;
};

}  // namespace qx::test
