/*
 * Logs special event and tutorial operations as text and answers queries from plain fields. The
 * constructor binds the log, shared or private, and installs the object. The offer flag is changed
 * by the code under test as well as by the test, while the pending event and tutorial state change
 * only when a test assigns them. The query methods leave no log entry.
 */
#pragma once

#include <string>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/ISpecialEventScreenController.h"

namespace qx::test {

// Records each call as "SpecialEventScreenController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeSpecialEventScreenController : public ISpecialEventScreenController {
    std::vector<std::string> _own;

public:
    // A shared log is not owned and must outlive this object; without one, entries go to _own.
    explicit FakeSpecialEventScreenController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { ISpecialEventScreenController::install(this); }
    ~FakeSpecialEventScreenController() override;
    FakeSpecialEventScreenController(const FakeSpecialEventScreenController&) = delete;
    FakeSpecialEventScreenController& operator=(const FakeSpecialEventScreenController&) = delete;

    std::vector<std::string>& calls;
    void destroyFTUE() override { calls.push_back("SpecialEventScreenController.destroyFTUE"); }
    void dailyBonusAwarded() override { calls.push_back("SpecialEventScreenController.dailyBonusAwarded"); }
    void displaySpecialEventIfNecessary() override {
        calls.push_back("SpecialEventScreenController.displaySpecialEventIfNecessary");
    }
    void setQx2OfferShown(bool shown) override {
        calls.push_back(std::string("SpecialEventScreenController.setQx2OfferShown:") + (shown ? "true" : "false"));
        qx2OfferShown = shown;
    }
    bool isQx2OfferShown() const override { return qx2OfferShown; }
    void showQX2Offer() override {
        calls.push_back("SpecialEventScreenController.showQX2Offer");
        // Showing the offer sets the same flag as setQx2OfferShown(true), but logs only the
        // showQX2Offer entry.
        qx2OfferShown = true;
    }
    // Starts as true, so a test that needs the offer to be still unseen must set it to false
    // first.
    bool qx2OfferShown = true;
    bool hasPendingSpecialEvent() const override { return pendingSpecialEvent; }
    bool pendingSpecialEvent = false;
    std::string ftueCurrentStateName() const override { return ftueState; }
    // The tutorial step reported as current.
    std::string ftueState;
    void completeShopTip() override { calls.push_back("SpecialEventScreenController.completeShopTip"); }
    // Logs the state held at the time of the call, so ftueState must be set beforehand; when it is
    // empty the entry ends with the colon.
    void readdTip() override { calls.push_back("SpecialEventScreenController.readdTip:" + ftueState); }
};

}  // namespace qx::test
