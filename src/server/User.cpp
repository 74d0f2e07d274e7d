#include "server/User.h"

#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "server/MyProfileSummary.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

namespace {

void readText(const Value& data, std::string_view key, std::string& field) {
    if (data.has(key)) field = data.get(key).toText();
}

}  // namespace

UserPtr User::getStoredUser() {
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->storage()) return nullptr;
    const Value stored = registry->storage()->loadObject(std::string(FILE_URI));
    if (!stored.isObject()) return nullptr;
    for (const char* key : {"login", "id", "token"})
        if (stored.get(key).isNull()) return nullptr;
    auto user = std::make_shared<User>();
    for (const auto& [key, missing] : {std::pair{"id", "No user id found"}, std::pair{"login", "No login found"},
                                       std::pair{"email", "No email found"}}) {
        if (!stored.has(key)) {
            Logger::deprecatedError("CreateUser", missing);
            return user;
        }
    }
    user->updateWithObject(stored);
    return user;
}

void User::updateWithObject(const Value& data) {
    readText(data, "id", _id);
    readText(data, "login", _login);
    readText(data, "email", _email);
    if (const Value& token = data.get("token"); token.isText() && !token.text().empty()) _token = token.text();
    readText(data, "fuid", _fuid);
    readText(data, "firstName", _firstName);
    readText(data, "lastName", _lastName);
}

void User::updateWithProfileSummary(const std::shared_ptr<MyProfileSummary>& summary) {
    if (!summary) return;
    _id = summary->id().value_or(std::string());
    _fuid = summary->facebookId().value_or(std::string());
    _firstName = summary->firstName().value_or(std::string());
    _lastName = summary->lastName().value_or(std::string());
}

std::shared_ptr<UserPlaylistInfo> User::getUserPlaylistInfo(const std::string& id, bool createIfNotPresent) {
    auto it = _allPlaylistInfoMap.find(id);
    if (it != _allPlaylistInfoMap.end()) return it->second;
    if (!createIfNotPresent) return nullptr;
    auto info = std::make_shared<UserPlaylistInfo>(id, 0, false);
    _allPlaylistInfoMap.emplace(id, info);
    return info;
}

}  // namespace qx
