#pragma once

#include "platform/InstalledSlot.h"

#include <string>
#include <vector>

namespace qx {

// What server code asks of the bot service: whether ids belong to the practice bot. The bot
// service implements it and installs itself when it is created; until then no id is the bot's.
class IBotService {
public:
    virtual ~IBotService() = default;

    // True when one of ids is the practice bot's user id or one of its Facebook ids.
    virtual bool isPracticeBot(const std::vector<std::string>& ids) const = 0;
    // True when one of ids is one of the challenge bots' ids.
    virtual bool isPvPBot(const std::vector<std::string>& ids) const = 0;

    // The installed service; null before the bot service exists.
    static IBotService* installed() { return InstalledSlot<IBotService>::get(); }
    // Installs service (nullptr removes it).
    static void install(IBotService* service) { InstalledSlot<IBotService>::set(service); }
};

}  // namespace qx
