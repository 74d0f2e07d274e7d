#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/Party.h"
#include "server/ServerError.h"
#include "server/User.h"
#include "support/FakeProfileController.h"
#include "support/SessionFixture.h"

namespace qx::test {

// The session's world (scripted transport, player "42" signed in with balances, recording fakes
// of the higher controllers) with the badge catalogue loaded, the server clock at NOW and a
// mobile device, so that party list replies are merged and summaries follow them. Helpers make
// party objects and answer the party requests.
class PartyFixture : public SessionFixture {
protected:
    PartyFixture() {
        Logger::init(LogLevel::WARN, LogLevel::ERROR);
        GameConstants::isMobile = true;
        BadgeConfig::processBadgeMetadata(Value::list(
            {Value::object({{"token", "secret"}, {"event", true}}), Value::object({{"token", "indie-rock"}})}));
        TimeUtil::setServerTime(NOW);
        proxy().updateUser(Value::object({{"id", ME}, {"cash", 1000}, {"powerups", 3}, {"tickets", 5}}));
        log.clear();
    }
    ~PartyFixture() override { GameConstants::isMobile = false; }

    // A current party object of that id: started an hour ago, ends in an hour.
    static Value party(const std::string& id, std::initializer_list<ValueObject::Entry> extra = {}) {
        Value p = Value::object({{"startTime", NOW - 3600}, {"endTime", NOW + 3600}, {"name", "Party " + id},
                                 {"badgeId", "rock"}});
        for (const auto& [key, value] : extra) p.set(key, value);
        return p;
    }
    // A party list reply with these parties keyed by id, the server time and the extras.
    static Value partiesReply(std::initializer_list<std::pair<std::string, Value>> parties,
                              std::initializer_list<ValueObject::Entry> extra = {}) {
        Value event = Value::object();
        for (const auto& [id, p] : parties) event.set(id, p);
        Value reply = Value::object({{"event", event}, {"serverTimestamp", NOW}});
        for (const auto& [key, value] : extra) reply.set(key, value);
        return reply;
    }
    // The stored party of that id, or null.
    static PartyPtr stored(const std::string& id) { return Vono::store().getModel<Party>(id); }
    // The ids of the stored parties, sorted.
    static std::vector<std::string> storedIds() {
        std::vector<std::string> ids;
        for (const PartyPtr& p : Vono::store().getModelsOfType<Party>()) ids.push_back(p->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::vector<std::string> idsOf(const std::vector<PartyPtr>& parties) {
        std::vector<std::string> ids;
        for (const PartyPtr& p : parties) ids.push_back(p ? p->id() : "null");
        return ids;
    }
    // The JSON text of a field of the last request to a path.
    std::string sent(const std::string& path, const std::string& field) const {
        return fieldOf(path, field).value_or("<none>");
    }
    // Lets the stored copies of kept replies reach storage (100 ms, then a scheduler tick).
    void settleStorage() { loop().advance(500); }
    // What storage holds under key.
    Value storedObject(const std::string& key) { return fakes.storage->loadObject(key); }
    // The records of an analytics event posted so far (nobody is signed in for analytics, so
    // each goes out at once).
    std::vector<Value> tracked(const std::string& eventName) const {
        std::vector<Value> out;
        for (const auto& call : trackingServer->calls) {
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i]["eventName"].text() == eventName) out.push_back(events[i]);
        }
        return out;
    }

    bool consoleHas(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    bool clientLogHas(const std::string& text) const {
        return std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                           [&](const auto& e) { return e.message.find(text) != std::string::npos; });
    }

    FakeProfileController profiles;
};

}  // namespace qx::test
