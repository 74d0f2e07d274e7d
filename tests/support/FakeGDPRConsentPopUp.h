#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IGDPRConsentPopUp.h"

namespace qx::test {

// Records each call as "GDPRConsentPopUp.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeGDPRConsentPopUp : public IGDPRConsentPopUp {
    std::vector<std::string> _own;

public:
    explicit FakeGDPRConsentPopUp(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IGDPRConsentPopUp::install(this); }
    ~FakeGDPRConsentPopUp() override;
    FakeGDPRConsentPopUp(const FakeGDPRConsentPopUp&) = delete;
    FakeGDPRConsentPopUp& operator=(const FakeGDPRConsentPopUp&) = delete;

    std::vector<std::string>& calls;
    bool wasDisplayedAndAccepted() const override {
        return accepted;
    }
    bool accepted = false;
};

}  // namespace qx::test
