/*
 * Answers whether a set of ids belongs to a known bot, from one constant table built on first use.
 * The typed accessors each turn a part of that table into strings once and keep the result, and
 * the two predicates compare the caller's ids with those. Creating the service also installs it as
 * the IBotService, which the registered factory does for the game.
 */
#include "pvp/BotService.h"

#include <algorithm>
#include <memory>

#include "app/GameServiceFactories.h"

namespace qx {

namespace {

const bool botServiceRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("botService", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<BotService>();
    return made;
});

// The deployment's bot identities.
constexpr const char* PRACTICE_BOT_ID = "1000000001";
constexpr const char* PRACTICE_BOT_FACEBOOK_IDS[] = {"100000000000001", "1000000000000002"};
constexpr int PVP_BOT_COUNT = 23;
constexpr long long FIRST_PVP_BOT_ID = 1000000101;

// A value that is not a list gives an empty vector, so nothing matches it later.
std::vector<std::string> listedTexts(const Value& list) {
    std::vector<std::string> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items) out.push_back(item.toText());
    return out;
}

// Empty ids are skipped, so a player without a social-network id can pass an empty string and not
// match by it.
bool anyListed(const std::vector<std::string>& ids, const std::vector<std::string>& listed) {
    return std::any_of(ids.begin(), ids.end(), [&listed](const std::string& id) {
        return !id.empty() && std::find(listed.begin(), listed.end(), id) != listed.end();
    });
}

// The one table; handed out as copies, as values share their lists.
const Value& table() {
    static const Value bots = [] {
        Value facebookIds = Value::list();
        for (const char* id : PRACTICE_BOT_FACEBOOK_IDS) facebookIds.push(id);
        Value pvpBots = Value::list();
        // The ids are consecutive: i runs from 0 to 22, giving 1000000101 to 1000000123.
        for (int i = 0; i < PVP_BOT_COUNT; ++i) pvpBots.push(std::to_string(FIRST_PVP_BOT_ID + i));
        return Value::object({{"quavixId", PRACTICE_BOT_ID}, {"fuid", facebookIds}, {"pvpBotQuavixIds", pvpBots}});
    }();
    return bots;
}

}  // namespace

BotService::BotService() { IBotService::install(this); }

BotService::~BotService() {
    // Another service may have been installed since; only this object's own installation is
    // cleared.
    if (IBotService::installed() == this) IBotService::install(nullptr);
}

Value BotService::bots() { return table().deepCopy(); }

const std::string& BotService::practiceBotId() {
    // Being static, the string outlives the service, so the returned reference does not depend on
    // any BotService object.
    static const std::string id = table().get("quavixId").toText();
    return id;
}

const std::vector<std::string>& BotService::practiceBotFacebookIds() {
    static const std::vector<std::string> ids = listedTexts(table().get("fuid"));
    return ids;
}

const std::vector<std::string>& BotService::pvpBotIds() {
    static const std::vector<std::string> ids = listedTexts(table().get("pvpBotQuavixIds"));
    return ids;
}

bool BotService::isPracticeBot(const std::vector<std::string>& ids) const {
    return anyListed(ids, {practiceBotId()}) || anyListed(ids, practiceBotFacebookIds());
}

bool BotService::isPvPBot(const std::vector<std::string>& ids) const { return anyListed(ids, pvpBotIds()); }

}  // namespace qx
