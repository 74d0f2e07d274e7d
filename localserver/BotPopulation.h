#pragma once

#include <optional>
#include <string>
#include <vector>

#include "localserver/Catalogue.h"
#include "localserver/EndpointTable.h"

namespace qx::localserver {

// The bots players meet: the catalogue's, and those the server adds as players need them (kept
// in the state's "bots"), so that a random opponent, a best match or a party's field is always
// there. An added bot is made with the catalogue: a name of its "botNames" (with a number once
// they are all taken), a picture of its own (avatarPicture of its id), tastes of two genres
// (two playlists of each, with mastery levels) and its own answer times and share of right
// answers; it plays its turns as the catalogue's bots do, at once with those times.
class BotPopulation {
public:
    explicit BotPopulation(EndpointContext& context) : _c(context) {}
    // The state is read only: bot() and ids() never add to it.

    // The bot of that account, the catalogue's or an added one; none for any other account.
    std::optional<Catalogue::Bot> bot(const std::string& userId) const;
    // The ids of every bot, the catalogue's first, then the added ones as they came.
    std::vector<std::string> ids() const;
    // Adds a bot; its id.
    std::string add();
    // Adds bots until there are at least count of them.
    void growTo(std::size_t count);

private:
    EndpointContext& _c;
};

}  // namespace qx::localserver
