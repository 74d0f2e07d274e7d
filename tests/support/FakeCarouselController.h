/*
 * Registers itself as the carousel controller when constructed and turns each call into one text
 * entry in calls, so the entries stand in call order. With a shared log, that order also holds
 * across the fakes writing to it.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/ICarouselController.h"

namespace qx::test {

// Records each call as "CarouselController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeCarouselController : public ICarouselController {
    std::vector<std::string> _own;

public:
    // A null log selects the fake's own vector. A given log is held by reference, so it must
    // outlive the fake.
    explicit FakeCarouselController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { ICarouselController::install(this); }
    ~FakeCarouselController() override;
    // A copy's calls would still refer to the source's vector, perhaps its _own, and dangle once
    // that is gone.
    FakeCarouselController(const FakeCarouselController&) = delete;
    FakeCarouselController& operator=(const FakeCarouselController&) = delete;

    std::vector<std::string>& calls;
    void updateCarouselFromBackend(const Value& serviceData) override {
        calls.push_back("CarouselController.updateCarouselFromBackend:" + Json::stringify(serviceData));
    }
    void updateCarouselViewsForParties() override { calls.push_back("CarouselController.updateCarouselViewsForParties"); }
    void forceHighScorePanel() override { calls.push_back("CarouselController.forceHighScorePanel"); }
    // The second argument is left out of the entry, so calls differing only in it record the same
    // text.
    void updateCarouselForBundle(const std::string& bundleId, const Value&) override {
        calls.push_back("CarouselController.updateCarouselForBundle:" + bundleId);
    }
    void removeBundleFromCarousel() override { calls.push_back("CarouselController.removeBundleFromCarousel"); }
};

}  // namespace qx::test
