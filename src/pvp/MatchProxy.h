#pragma once

#include <string>

#include "core/value/Value.h"
#include "server/AbstractProxy.h"

namespace qx {

// The best matches (a list of OpponentDetails that the server proposes for a while) and the
// details of new challenges, with keyed listeners told of each new value. The game object makes
// it ("matchProxy") and purges it at logout.
class MatchProxy : public AbstractProxy {
    struct Token {
        explicit Token() = default;
    };

public:
    // Update keys: the attribute each update hands its listeners.
    static constexpr const char* onUpdateNewChallengesDetails = "_newChallengesDetails";
    static constexpr const char* onUpdateBestMatchesDetails = "_bestMatchesDetails";

    explicit MatchProxy(Token) {}

    // The proxy, created on first use.
    static MatchProxy& instance();
    // Drops the proxy (tests).
    static void resetInstance();

    // The best matches; an empty list is made and kept when there are none.
    Value getBestMatchesDetails();
    // Stores a different list (or none) and announces it; the same list changes nothing.
    void setBestMatchesDetails(const Value& value);
    Value getNewChallengesDetails() const { return _newChallengesDetails; }
    // Stores the details and always announces them.
    void setNewChallengesDetails(const Value& value);

    // Drops the listeners, then empties the new-challenge details and forgets the best matches.
    void purge() override;

protected:
    // "_bestMatchesDetails" and "_newChallengesDetails"; null for any other key.
    Value getAttr(const std::string& key) const override;

private:
    Value _bestMatchesDetails;
    Value _newChallengesDetails = Value::list();
};

}  // namespace qx
