// Accounts and sessions: the address checks, the token step, the session start and sign-up,
// logout and the account's own changes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "localserver/EndpointTable.h"
#include "localserver/PlayerReplies.h"
#include "localserver/TextChecks.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// Verified and waiting addresses a player may hold.
constexpr std::size_t MAX_EMAILS = 3;
// How long an address waits for its validation.
constexpr std::int64_t VALIDATION_DAYS = 7;

std::string lowered(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// The password travels only as its hash: 64 lowercase hexadecimal digits.
bool isPasswordHash(const std::string& hash) { return isLowerHex(hash, 64, 64); }

std::string requireEmail(const EndpointContext& c, const char* field = "email") {
    const std::string email = c.require(field);
    if (!looksLikeEmail(email)) EndpointContext::fail("INVALID_EMAIL", "not an e-mail address: " + email);
    return email;
}

// The session token a login names: `authToken`, else `token`.
std::string sessionToken(const EndpointContext& c) {
    const std::string token = c.request.text("authToken");
    return token.empty() ? c.request.text("token") : token;
}

// The player of the login data's session, checked against its `userId` when it has one.
std::string sessionPlayer(const EndpointContext& c, const std::string& token) {
    const std::optional<std::string> owner = c.game.sessionUser(token);
    const std::string userId = c.request.text("userId");
    if (token.empty() || !owner || (!userId.empty() && *owner != userId))
        EndpointContext::fail("AUTHENTICATION_FAILED", "no live session has that token");
    return *owner;
}

ApiReply emailCheck(EndpointContext& c) {
    const std::string email = requireEmail(c);
    if (c.game.accountByEmail(email)) EndpointContext::fail("EMAIL_TAKEN", "an account uses " + email);
    return ApiReply::json(Json{{"free", true}});
}

ApiReply usernameCheck(EndpointContext& c) {
    const std::string username = c.require("username");
    if (const auto owner = c.game.accountByUsername(username); owner && *owner != c.userId)
        EndpointContext::fail("USERNAME_ALREADY_TAKEN", "the username " + username + " is taken");
    return ApiReply::json(Json{{"free", true}});
}

// The token step: e-mail (or username) and password hash, or a session token (single sign-on or
// an e-mailed login link), become the player's own profile with a session token.
ApiReply token(EndpointContext& c) {
    if (c.request.has("email") || c.request.has("login") || c.request.has("username")) {
        std::optional<std::string> userId;
        if (c.request.has("email")) {
            userId = c.game.accountByEmail(requireEmail(c));
        } else {
            userId = c.game.accountByUsername(c.request.has("login") ? c.require("login") : c.require("username"));
        }
        if (!userId || c.game.isBot(*userId)) EndpointContext::fail("USER_NOT_FOUND", "no account has that address");
        const std::string hash = c.request.text("passwordHash");
        const Json& stored = c.game.account(*userId)["passwordHash"];
        if (hash.empty() || !stored.is_string() || stored.get<std::string>() != hash)
            EndpointContext::fail("INVALID_PASSWORD", "the password does not match");
        const std::string session = c.game.openSession(*userId, c.random, c.nowSeconds());
        return ApiReply::json(c.game.meDataOf(*userId, session, c.rootUrl));
    }
    if (c.request.has("fbToken")) EndpointContext::fail("INVALID_FB_TOKEN", "this server has no social network");
    const std::string session = sessionToken(c);
    if (session.empty()) EndpointContext::fail("INVALID_INPUT", "missing field: email or authToken");
    const std::string userId = sessionPlayer(c, session);
    return ApiReply::json(c.game.meDataOf(userId, session, c.rootUrl));
}

ApiReply start(EndpointContext& c) {
    const std::string session = sessionToken(c);
    if (session.empty()) {
        if (c.request.has("fbToken")) EndpointContext::fail("USER_NOT_FOUND", "this server has no social network");
        EndpointContext::fail("AUTHENTICATION_FAILED", "missing field: authToken");
    }
    const std::string userId = sessionPlayer(c, session);
    Json& account = c.game.account(userId);
    account["sessionStarts"] = account.value("sessionStarts", 0) + 1;
    if (c.request.has("fromLink")) c.game.followLink(userId, c.request.text("fromLink"));
    return ApiReply::json(sessionStartReply(c, userId, session));
}

// Sign-up by e-mail (or by username), with a password hash when one is given.
ApiReply create(EndpointContext& c) {
    std::string email;
    std::string username = c.request.text("username");
    if (c.request.has("email")) {
        email = requireEmail(c);
        if (c.game.accountByEmail(email)) EndpointContext::fail("EMAIL_TAKEN", "an account uses " + email);
    } else if (username.empty()) {
        EndpointContext::fail("INVALID_INPUT", "missing field: email or username");
    }
    if (!username.empty() && c.game.accountByUsername(username))
        EndpointContext::fail("USERNAME_ALREADY_TAKEN", "the username " + username + " is taken");
    const std::string hash = c.request.text("passwordHash");
    if (!hash.empty() && !isPasswordHash(hash)) EndpointContext::fail("INVALID_INPUT", "passwordHash is not a hash");
    const std::string userId = c.game.createAccount(email, username, c.nowSeconds());
    if (!hash.empty()) c.game.account(userId)["passwordHash"] = hash;
    const std::string session = c.game.openSession(userId, c.random, c.nowSeconds());
    c.game.account(userId)["sessionStarts"] = 1;
    // The flags the server gives every new player, each holding the time it was set: the
    // state's "newPlayerFlags" (names) when it has a list, else the game server's own, which
    // sends a new player through the onboarding.
    static const Json NEW_PLAYER_FLAGS = Json::array({"isNewUserQX2"});
    const Json& named = std::as_const(c.game).section("newPlayerFlags");
    for (const Json& name : named.is_array() ? named : NEW_PLAYER_FLAGS)
        if (name.is_string()) c.game.player(userId)["flags"][name.get<std::string>()] = c.wholeSeconds();
    Json reply = sessionStartReply(c, userId, session);
    reply["meData"]["isNewAppUser"] = true;
    return ApiReply::json(reply);
}

ApiReply logout(EndpointContext& c) {
    c.game.closeSession(c.token);
    return ApiReply::json(Json::object());
}

ApiReply passwordUpdate(EndpointContext& c) {
    const std::string hash = c.require("newPasswordHash");
    if (!isPasswordHash(hash)) EndpointContext::fail("INVALID_INPUT", "newPasswordHash is not a hash");
    c.game.account(c.userId)["passwordHash"] = hash;
    return ApiReply::json(Json::object());
}

// Makes one of the player's verified addresses the primary one; the old primary stays verified.
ApiReply accountUpdate(EndpointContext& c) {
    const std::string email = lowered(requireEmail(c, "primaryEmail"));
    if (const auto owner = c.game.accountByEmail(email); owner && *owner != c.userId)
        EndpointContext::fail("EMAIL_TAKEN", "an account uses " + email);
    Json& account = c.game.account(c.userId);
    Json more = account.value("moreEmails", Json::array());
    const auto listed = std::find(more.begin(), more.end(), Json(email));
    const bool isPrimary = account["email"].is_string() && account["email"].get<std::string>() == email;
    if (!isPrimary && listed == more.end())
        EndpointContext::fail("INVALID_EMAIL", "not a verified address of the player: " + email);
    if (!isPrimary) {
        more.erase(listed);
        if (account["email"].is_string()) more.insert(more.begin(), account["email"]);
        account["email"] = email;
        account["moreEmails"] = more;
        c.game.player(c.userId)["email"] = email;
    }
    return ApiReply::json(Json{{"success", true}});
}

// Links an address to the player: it waits for validation (a reminder with a deadline) until
// the link of its validation mail is followed.
ApiReply pairingAdd(EndpointContext& c) {
    if (c.request.has("fbToken")) EndpointContext::fail("INVALID_FB_TOKEN", "this server has no social network");
    const std::string email = lowered(requireEmail(c));
    if (const auto owner = c.game.accountByEmail(email)) {
        if (*owner != c.userId) EndpointContext::fail("LINKED_TO_ANOTHER_ACCOUNT", "an account uses " + email);
        EndpointContext::fail("ALREADY_LINKED", email + " is already verified");
    }
    Json& account = c.game.account(c.userId);
    Json pending = account.value("pendingEmails", Json::object());
    if (!pending.is_object()) pending = Json::object();
    const std::size_t held = c.game.emailsOf(c.userId).size() + pending.size();
    if (!pending.contains(email) && held >= MAX_EMAILS)
        EndpointContext::fail("TOO_MANY_EMAILS", "a player keeps at most " + std::to_string(MAX_EMAILS) + " addresses");
    pending[email] = Json{{"deadline", c.wholeSeconds() + VALIDATION_DAYS * 86400}, {"code", c.random.hex(24)}};
    account["pendingEmails"] = pending;
    return ApiReply::json(Json{{"pendingReminders", c.game.pendingRemindersOf(c.userId)}});
}

// Unlinks an address, waiting or verified; the next verified address becomes the primary one.
ApiReply pairingDelete(EndpointContext& c) {
    const std::string email = lowered(requireEmail(c));
    Json& account = c.game.account(c.userId);
    Json pending = account.value("pendingEmails", Json::object());
    Json more = account.value("moreEmails", Json::array());
    if (pending.is_object() && pending.contains(email)) {
        pending.erase(email);
        account["pendingEmails"] = pending;
    } else if (account["email"].is_string() && account["email"].get<std::string>() == email) {
        account["email"] = more.empty() ? Json() : more.front();
        if (!more.empty()) more.erase(more.begin());
        account["moreEmails"] = more;
        c.game.player(c.userId)["email"] = account["email"].is_string() ? account["email"] : Json("");
    } else if (const auto listed = std::find(more.begin(), more.end(), Json(email)); listed != more.end()) {
        more.erase(listed);
        account["moreEmails"] = more;
    }
    return ApiReply::json(Json{{"user", c.game.meDataOf(c.userId, c.token, c.rootUrl)},
                               {"pendingReminders", c.game.pendingRemindersOf(c.userId)}});
}

// The validation mail of an address waiting for it. There is no mail on this machine: the reply
// also carries the mail's link, "api/v3/account/email/confirm" with its code.
ApiReply emailVerify(EndpointContext& c) {
    if (c.userId.empty()) return ApiReply::json(Json::object());
    const std::string email = lowered(c.require("email"));
    Json& account = c.game.account(c.userId);
    Json pending = account.value("pendingEmails", Json::object());
    if (pending.is_object() && pending.contains(email)) {
        pending[email]["sentAt"] = c.wholeSeconds();
        account["pendingEmails"] = pending;
        return ApiReply::json(
            Json{{"link", c.rootUrl + "api/v3/account/email/confirm?code=" + pending[email].value("code", "")}});
    }
    const Json emails = c.game.emailsOf(c.userId);
    if (std::find(emails.begin(), emails.end(), Json(email)) == emails.end())
        EndpointContext::fail("INVALID_EMAIL", "not an address of the player: " + email);
    return ApiReply::json(Json::object());
}

// The link of a validation mail: the address it was sent for becomes verified, the player's
// primary one when there was none.
ApiReply emailConfirm(EndpointContext& c) {
    const std::string code = c.require("code");
    for (auto& [userId, account] : c.game.section("accounts").items()) {
        const Json pending = account.value("pendingEmails", Json::object());
        if (!pending.is_object()) continue;
        for (const auto& [address, entry] : pending.items()) {
            if (entry.value("code", "") != code) continue;
            if (const auto owner = c.game.accountByEmail(address); owner && *owner != userId)
                EndpointContext::fail("LINKED_TO_ANOTHER_ACCOUNT", "an account uses " + address);
            const std::string id = userId;
            const std::string email = address;
            Json& holder = c.game.account(id);
            Json left = pending;
            left.erase(email);
            holder["pendingEmails"] = left;
            if (!holder["email"].is_string()) {
                holder["email"] = email;
                c.game.player(id)["email"] = email;
            } else {
                Json more = holder.value("moreEmails", Json::array());
                more.push_back(email);
                holder["moreEmails"] = more;
            }
            return ApiReply::json(Json{{"email", email}, {"userId", id}});
        }
    }
    EndpointContext::fail("INVALID_INPUT", "no address waits for that code");
}

// The player's addresses waiting for validation, keyed by reminder id.
ApiReply emailPending(EndpointContext& c) {
    if (c.userId.empty()) return ApiReply::json(Json::object());
    return ApiReply::json(c.game.pendingRemindersOf(c.userId));
}

// The accounts known on this device: none, the desktop shares no credentials.
ApiReply deviceInit(EndpointContext&) { return ApiReply::json(Json{{"accounts", Json::array()}}); }

// The device's push token, kept per player with the device it came from.
ApiReply deviceToken(EndpointContext& c) {
    Json entry = Json{{"deviceToken", c.require("deviceToken")},
                      {"appBuildKind", c.request.text("appBuildKind")},
                      {"deviceType", c.request.text("deviceType")},
                      {"deviceOSVersion", c.request.text("deviceOSVersion")},
                      {"at", c.wholeSeconds()}};
    if (const std::optional<Json> ids = c.optionalJson("deviceIds")) entry["deviceIds"] = *ids;
    c.game.section("deviceTokens")[c.userId] = entry;
    return ApiReply::json(Json::object());
}

// The link of the log-in e-mail, answered here as there is no mail on this machine: the app-scheme
// link with the player's id and a new session token, "qx2://autoLogin/<userId>_<token>/".
ApiReply loginLink(EndpointContext& c) {
    const std::optional<std::string> userId = c.game.accountByEmail(requireEmail(c));
    if (!userId || c.game.isBot(*userId)) EndpointContext::fail("USER_NOT_FOUND", "no account has that address");
    const std::string session = c.game.openSession(*userId, c.random, c.nowSeconds());
    return ApiReply::json(Json{{"link", "qx2://autoLogin/" + *userId + "_" + session + "/"}});
}

}  // namespace

void addAccountEndpoints(EndpointTable& table) {
    table.add("api/v3/account/email/check", Access::Open, emailCheck);
    table.add("api/v3/account/username/check", Access::SessionIfGiven, usernameCheck);
    table.add("api/v3/account/token", Access::Open, token);
    table.add("api/v3/account/email/login-link", Access::Open, loginLink);
    table.add("api/v3/device/token", Access::Session, deviceToken);
    table.add("api/v3/account/start", Access::Open, start);
    table.add("api/v3/account/create", Access::Open, create);
    table.add("api/v3/account/logout", Access::Session, logout);
    table.add("api/v3/account/password/update", Access::Session, passwordUpdate);
    table.add("api/v3/account/update", Access::Session, accountUpdate);
    table.add("api/v3/account/pairing/add", Access::Session, pairingAdd);
    table.add("api/v3/account/pairing/delete", Access::Session, pairingDelete);
    table.add("api/v3/account/email/verify", Access::SessionIfGiven, emailVerify);
    table.add("api/v3/account/email/pending", Access::SessionIfGiven, emailPending);
    table.add("api/v3/account/email/confirm", Access::Open, emailConfirm);
    table.add("api/v3/device/init", Access::Open, deviceInit);
}

}  // namespace qx::localserver
