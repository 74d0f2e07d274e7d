#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "server/IBotService.h"

namespace qx {

// The bots' identities, fixed in the build: the practice bot's player id and social-network
// ids, and the player ids of the challenge bots (server-run opponents of ordinary challenges).
// The game object makes it ("botService"); it installs itself as the server layer's IBotService
// while it lives. The practice game's data reads the practice bot's ids from here too.
class BotService : public IBotService {
public:
    BotService();
    ~BotService() override;
    BotService(const BotService&) = delete;
    BotService& operator=(const BotService&) = delete;

    // The table: "quavixId" (the practice bot's player id), "fuid" (its two social-network
    // ids) and "pvpBotQuavixIds" (the challenge bots' player ids); a copy.
    static Value bots();
    static const std::string& practiceBotId();
    static const std::vector<std::string>& practiceBotFacebookIds();
    static const std::vector<std::string>& pvpBotIds();

    // True when one of ids is not empty and is the practice bot's player id or one of its
    // social-network ids.
    bool isPracticeBot(const std::vector<std::string>& ids) const override;
    // True when one of ids is not empty and is a challenge bot's id.
    bool isPvPBot(const std::vector<std::string>& ids) const override;
};

}  // namespace qx
