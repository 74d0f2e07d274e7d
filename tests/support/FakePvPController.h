#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/IPvPController.h"

namespace qx::test {

// The challenge controller: the challenge per opponent id that the test sets; records the ids
// asked for and the pages of previous opponents added. Installed while it lives.
class FakePvPController : public IPvPController {
public:
    FakePvPController() { IPvPController::install(this); }
    ~FakePvPController() override;
    FakePvPController(const FakePvPController&) = delete;
    FakePvPController& operator=(const FakePvPController&) = delete;

    PvPStatusPtr getPvpStatus(const std::string& opponentId) const override {
        asked.push_back(opponentId);
        auto it = statuses.find(opponentId);
        return it == statuses.end() ? nullptr : it->second;
    }

    PvPStatusPtr getPvPStatusFromFacebookId(const std::string& facebookId) const override {
        auto it = byFacebookId.find(facebookId);
        return it == byFacebookId.end() ? nullptr : it->second;
    }
    std::map<std::string, std::int64_t, std::less<>>& deletedPvps() override { return deleted; }
    FuturePtr fetchAndProcessBestMatchesDetails() override {
        ++bestMatchFetches;
        return Future::completed();
    }
    bool hasActivePvpStatus() const override { return activeChallenge; }
    PvPStatusPtr getActivePvpStatus() const override { return activeStatus; }
    bool checkCanStartNewChallenge(bool isFB = false, bool fromProfilScreen = false) override {
        (void)isFB, (void)fromProfilScreen;
        return canStartNewChallenge;
    }
    void validateOpponentEmailOrUsername(const std::string& text) override { searches.push_back(text); }
    void clear() override { record("PvPController.clear"); }
    void resetPreviousOpponents() override { record("PvPController.resetPreviousOpponents"); }
    void purgeBestMatchesAndOpponentDetails() override { record("PvPController.purgeBestMatchesAndOpponentDetails"); }
    void record(const std::string& call) {
        if (calls) calls->push_back(call);
    }
    // Where the calls above are recorded, when set.
    std::vector<std::string>* calls = nullptr;
    bool activeChallenge = false;
    PvPStatusPtr activeStatus;
    bool canStartNewChallenge = true;
    // The texts of the opponent searches, in order.
    std::vector<std::string> searches;

    bool forceLoadPreviousOpponents() const override { return forceLoad; }
    // As the controller: true empties the previous opponents and resets the session's index.
    void setForceLoadPreviousOpponents(bool value) override {
        forceLoad = value;
        if (!value) return;
        previous.clear();
        if (onForceLoad) onForceLoad();
    }
    const std::vector<PvPStatusPtr>& previousPVPStatuses() const override { return previous; }
    // Records the page's size and adds one entry per element.
    void addPreviousPvps(const Value& pvps) override {
        addedPages.push_back(pvps.size());
        if (const Value::List* items = pvps.asList())
            for (std::size_t i = 0; i < items->size(); ++i) previous.push_back(std::make_shared<PvPStatus>());
    }

    std::map<std::string, PvPStatusPtr> statuses;
    std::map<std::string, PvPStatusPtr> byFacebookId;
    std::map<std::string, std::int64_t, std::less<>> deleted;
    int bestMatchFetches = 0;
    bool forceLoad = true;
    std::vector<PvPStatusPtr> previous;
    // The players isPreviousOpponent answers true for.
    std::set<std::string> previousOpponentIds;
    bool isPreviousOpponent(const std::string& userId) const override { return previousOpponentIds.count(userId) > 0; }
    // The size of each page added, in order.
    std::vector<std::size_t> addedPages;
    // Run when previous opponents are asked for again (the session's index reset).
    std::function<void()> onForceLoad;
    mutable std::vector<std::string> asked;
};

}  // namespace qx::test
