/*
 * Turns an auto-login path into a login request sent over one signal shared by all such links. The
 * inherited pattern decides whether the path fits, but load cuts the path at its slashes instead
 * of using capture groups, and execute chooses the link form by the number of parts. The token is
 * unescaped only in execute, so the stored arguments are still raw.
 */
#include "server/DeepLinkLogIn.h"

#include <cstdint>

#include "platform/InstanceResets.h"
#include "server/IGameHost.h"
#include "server/ISpecialEventScreenController.h"
#include "server/ProfileService.h"

namespace qx {

namespace {

using LogInSignal = Signal<const std::string&, const std::optional<std::string>&>;

LogInSignal& logInSignal() {
    static LogInSignal signal;
    return signal;
}

// Listeners are dropped but the signal object stays, so references to it remain valid; listeners
// must be added again.
void resetSignal() { logInSignal().removeAll(); }

const InstanceResets::Registration deepLinkLogInResetRegistration(InstanceResets::Game, &resetSignal);

int deepLinkLogInHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of count hexadecimal digits of text at from; -1 unless all are there.
long hexAt(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return -1;
    long value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const int digit = deepLinkLogInHexValue(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Callers pass at most four hexadecimal digits, so the code never exceeds 0xFFFF and three bytes
// are enough. 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Keeps empty parts and returns at least one. "/autoLogin/abc" gives "", "autoLogin", "abc", and a
// trailing slash adds a fourth, empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

DeepLinkLogIn::DeepLinkLogIn() : DeepLink("^/autoLogin/.*") {}

LogInSignal& DeepLinkLogIn::LOG_IN_DISPATCHED() { return logInSignal(); }

void DeepLinkLogIn::load(const std::string& relativePath, const std::string&) { _arguments = split(relativePath, '/'); }

// The reverse of the base rule, since this link is for a signed-out player.
bool DeepLinkLogIn::canExecuteNow() const { return ProfileService::me() == nullptr; }

void DeepLinkLogIn::execute() {
    // Any other number of parts dispatches no login, but the offer mark below is still cleared.
    if (_arguments.size() == 3) {
        const std::string token = unescape(_arguments[2]);
        if (IGameHost* host = IGameHost::installed()) host->showScreen("ExistingUserLoadingScreen", true);
        LOG_IN_DISPATCHED().dispatch(token, std::nullopt);
    } else if (_arguments.size() == 4) {
        // Unescaping comes before the split, so "%5F" separates too. "u1_abc" dispatches token
        // "abc" with user id "u1"; a further "_" makes three pieces and no login.
        const std::vector<std::string> pieces = split(unescape(_arguments[2]), '_');
        if (pieces.size() == 2) LOG_IN_DISPATCHED().dispatch(pieces[1], pieces[0]);
    }
    if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed()) events->setQx2OfferShown(false);
}

std::string DeepLinkLogIn::unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 1 < text.size() && text[i + 1] == 'u') {
                // Malformed digits fall through, and the "%" is kept as text.
                if (const long code = hexAt(text, i + 2, 4); code >= 0) {
                    appendUtf8(out, static_cast<std::uint32_t>(code));
                    // With the loop's own step this passes the six characters of "%uXXXX".
                    i += 5;
                    continue;
                }
            } else if (const long code = hexAt(text, i + 1, 2); code >= 0) {
                appendUtf8(out, static_cast<std::uint32_t>(code));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace qx
