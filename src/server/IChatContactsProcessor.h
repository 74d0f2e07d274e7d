#pragma once

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// Takes the `contacts` entries of the player refresh. The chat service implements it and installs
// itself when it is created; until then the entries go nowhere.
class IChatContactsProcessor {
public:
    virtual ~IChatContactsProcessor() = default;

    // Files one contact entry ({userId or id, chat {latestMessage, nbUnread, newMessageNotif}}).
    virtual void processContact(const Value& contact) = 0;

    // The installed one; null while the higher class does not exist.
    static IChatContactsProcessor* installed() { return InstalledSlot<IChatContactsProcessor>::get(); }
    // Installs it (nullptr removes it).
    static void install(IChatContactsProcessor* value) { InstalledSlot<IChatContactsProcessor>::set(value); }
};

}  // namespace qx
