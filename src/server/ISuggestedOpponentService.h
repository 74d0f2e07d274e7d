#pragma once

#include "platform/InstalledSlot.h"

namespace qx {

// What the session asks of the opponent-suggestion service. The service implements it and
// installs itself when it is created; until then there are no suggestions to rebuild.
class ISuggestedOpponentService {
public:
    virtual ~ISuggestedOpponentService() = default;

    // Rebuilds the pool of suggested social-network opponents from the friends list and the
    // challenge list.
    virtual void refresh() = 0;

    // The installed one; null while the service does not exist.
    static ISuggestedOpponentService* installed() { return InstalledSlot<ISuggestedOpponentService>::get(); }
    // Installs it (nullptr removes it).
    static void install(ISuggestedOpponentService* value) { InstalledSlot<ISuggestedOpponentService>::set(value); }
};

}  // namespace qx
