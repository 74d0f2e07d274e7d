#include "localserver/EndpointTable.h"

#include <cstdlib>
#include <string>

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// The device's country: the state's "device" "country" ("CA", a country that asks for no consent, when none is set), as the client
// reads it (`country`, `region`, `city`).
ApiReply deviceLocation(EndpointContext& c) {
    const Json& device = c.game.section("device");
    const std::string country =
        device.is_object() && device.contains("country") && device["country"].is_string() ? device["country"].get<std::string>() : "CA";
    return ApiReply::json(Json{{"country", country}, {"region", ""}, {"city", ""}, {"location", country}});
}

// The age and gender answers of the player: `askedBirthYear` (seconds) and, when given,
// `askedGender` ("male" or "female"), kept on the player.
ApiReply askedInfo(EndpointContext& c) {
    const std::string year = c.require("askedBirthYear");
    char* end = nullptr;
    const double seconds = std::strtod(year.c_str(), &end);
    if (!end || *end != '\0') EndpointContext::fail("INVALID_INPUT", "askedBirthYear is not a number");
    Json& player = c.game.player(c.userId);
    player["askedBirthYear"] = seconds;
    if (const auto gender = c.request.field("askedGender")) {
        if (*gender != "male" && *gender != "female") EndpointContext::fail("INVALID_INPUT", "askedGender is neither male nor female");
        player["askedGender"] = *gender;
    }
    return ApiReply::json(Json{{"success", true}});
}

}  // namespace

void addConsentEndpoints(EndpointTable& table) {
    table.add("api/v3/device/location", Access::Open, deviceLocation);
    table.add("api/v3/me/asked-info", Access::Session, askedInfo);
}

}  // namespace qx::localserver
