#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/display/TextField.h"
#include "profile/ProfileScreensFixture.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPController.h"
#include "server/ProfileService.h"

namespace qx::test {

// The profile screen's world: the profile screens' fixture with the signed-in player "42"
// ("ann") known to the profile service, the real challenge controller, and helpers that open a
// profile through the screen manager and answer its details request.
class ProfileScreenFixture : public ProfileScreensFixture {
protected:
    explicit ProfileScreenFixture(const char* deviceName = nullptr, bool vip = false) : ProfileScreensFixture(deviceName) {
        Value me = Value::object({{"userId", ME}, {"username", "ann"}, {"firstName", "Ann"}, {"lastName", "Lee"},
                                  {"location", "Lyon, France"}});
        if (vip) me.set("vip", Value::object({{"isActive", true}}));
        ProfileService::instance().processMeData(me, false);
    }
    ~ProfileScreenFixture() override { ProfileService::resetInstance(); }

    // Puts another player's summary into the profile cache.
    static void cacheProfile(const std::string& id, const std::string& username, bool vip = false,
                             const std::string& location = "") {
        Value data = Value::object({{"userId", id}, {"username", username}});
        if (!location.empty()) data.set("location", location);
        if (vip) data.set("vip", Value::object({{"isActive", true}}));
        ProfileService::instance().processProfileData(data, false, false);
    }
    // A details reply's data object of player id with the given extra keys.
    static Value detailsData(const std::string& id, const std::string& name,
                             std::initializer_list<ValueObject::Entry> extra = {}) {
        Value d = Value::object({{"id", id}, {"name", name}, {"description", "Disco all night."},
                                 {"onlineStatus", Value::object({{"isOnline", false}, {"lastOnline", NOW - 7200}})}});
        for (const auto& [key, value] : extra) d.set(key, value);
        return d;
    }
    // Opens the profile of id (with a game or extra data) and lets its first frames run.
    std::shared_ptr<ProfileScreen> open(const std::string& id, const std::shared_ptr<PvPStatus>& game = nullptr,
                                        const Value& extra = {}) {
        screens->showProfileScreen(ProfileId::createFromId(id).toObject(), game ? Value(game) : Value(), extra);
        frames(30);
        return std::dynamic_pointer_cast<ProfileScreen>(screens->getCurrentScreen());
    }
    // Answers the oldest open details request with data and lets the screen draw.
    // The player's summary is cached first when it is not, as the batched fetch would.
    bool answerDetails(const Value& data) {
        const std::string id = data.get("id").toText();
        if (!ProfileService::instance().getCachedProfile(id) && id != ME) cacheProfile(id, data.get("name").toText());
        const bool answered = respond("api/v3/profile/details", Value::object({{"data", data}}));
        frames(30);
        return answered;
    }
    // A previous opponent's entry as the previous-opponents page sends it.
    static Value previousEntry(const std::string& id, const std::string& name, double lastUpdate,
                               bool deleted = true) {
        Value pvp = Value::object({{"pvpId", "prev-" + id}, {"aId", ME}, {"bId", id}, {"opponentName", name}});
        if (!std::isnan(lastUpdate)) pvp.set("lastUpdate", lastUpdate);
        if (deleted) pvp.set("deleterId", ME);
        return Value::object({{"pvp", pvp}, {"user", Value::object({{"userId", id}})}});
    }

    static std::string textAt(const MovieClipPtr& clip, const std::string& path) {
        auto field = clip ? std::dynamic_pointer_cast<TextField>(clip->getDescendant(path)) : nullptr;
        return field ? field->text() : std::string("<none>");
    }
    static bool shown(const MovieClipPtr& clip, const std::string& path) {
        auto child = clip ? clip->getDescendant(path) : nullptr;
        return child && child->visible();
    }

    PvPController pvpController;
};

}  // namespace qx::test
