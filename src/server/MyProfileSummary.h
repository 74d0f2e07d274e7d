#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/ProfileSummary.h"

namespace qx {

class MyProfileSummary;
using MyProfileSummaryPtr = std::shared_ptr<MyProfileSummary>;

// The signed-in player's own profile summary, with the auth token that every server request
// carries (never logged or shown).
class MyProfileSummary : public ProfileSummary {
public:
    // Also takes `installDate` (whole seconds; only a present non-zero value) and `authToken`;
    // without that key and without a token yet, the signed-in player's
    // server token, when the game object and its player exist.
    void update(const Value& data) override;

    const std::optional<std::string>& authToken() const { return _authToken; }
    // When the player installed the game, epoch seconds; 0 while unknown.
    double installDate() const { return _installDate; }

private:
    std::optional<std::string> _authToken;
    double _installDate = 0;
};

}  // namespace qx
