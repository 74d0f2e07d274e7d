// Profiles of players: batched and single fetches, and their pictures.
#include "localserver/EndpointTable.h"
#include "localserver/Pictures.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::string_view PROFILE_ROOT = "api/v3/profile/";

ApiReply profiles(EndpointContext& c) {
    const Json ids = c.requireJson("userIds");
    if (!ids.is_array()) EndpointContext::fail("INVALID_INPUT", "userIds is not a list");
    Json users = Json::array();
    for (const Json& id : ids) {
        if (!id.is_string()) EndpointContext::fail("INVALID_INPUT", "userIds holds a non-text id");
        if (c.game.hasAccount(id.get<std::string>())) users.push_back(c.game.profileOf(id.get<std::string>(), c.rootUrl));
    }
    return ApiReply::json(Json{{"users", users}});
}

// "api/v3/profile/<id>/get" and "api/v3/profile/<id>/picture".
ApiReply profileById(EndpointContext& c) {
    const std::string rest = c.request.path.substr(PROFILE_ROOT.size());
    const std::size_t slash = rest.find('/');
    const std::string id = rest.substr(0, slash);
    const std::string what = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (id.empty() || (what != "get" && what != "picture"))
        EndpointContext::fail("NOT_FOUND", "no such profile path: " + c.request.path);
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    if (what == "picture") return ApiReply::bytes(placeholderPicture(id, 128), "image/png");
    return ApiReply::json(c.game.profileOf(id, c.rootUrl));
}

}  // namespace

void addProfileEndpoints(EndpointTable& table) {
    table.add("api/v3/profile/get", Access::SessionIfGiven, profiles);
    table.addPrefix(std::string(PROFILE_ROOT), Access::Open, profileById);
}

}  // namespace qx::localserver
