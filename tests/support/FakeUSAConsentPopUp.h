#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IUSAConsentPopUp.h"

namespace qx::test {

// Records each call as "USAConsentPopUp.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeUSAConsentPopUp : public IUSAConsentPopUp {
    std::vector<std::string> _own;

public:
    explicit FakeUSAConsentPopUp(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IUSAConsentPopUp::install(this); }
    ~FakeUSAConsentPopUp() override;
    FakeUSAConsentPopUp(const FakeUSAConsentPopUp&) = delete;
    FakeUSAConsentPopUp& operator=(const FakeUSAConsentPopUp&) = delete;

    std::vector<std::string>& calls;
    bool wasDisplayedAndAccepted() const override {
        return accepted;
    }
    bool accepted = false;
};

}  // namespace qx::test
