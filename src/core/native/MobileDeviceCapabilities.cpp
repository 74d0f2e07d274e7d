/*
 * Decides which addresses may leave the app and reports device and memory facts. openURL hands an
 * address to the opener only after isOpenableAddress accepts it, and that test combines the small
 * parsers above it, which work on the text alone and share no state. Store pages are matched
 * first, then mail links and the two video links, and last plain web addresses. The browser
 * callback carries a second address, which goes through the same test again. Device facts are read
 * from the current profile at each call.
 */
#include "core/native/MobileDeviceCapabilities.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "core/log/Logger.h"
#include "platform/DeviceProfile.h"
#include "platform/ProcessMemory.h"
#include "platform/UrlOpener.h"

namespace qx {

namespace {

// A scheme must start with a letter; digits, "+", "-" and "." count only after that. The cast
// matters because the cctype functions are undefined for negative char values.
bool isSchemeChar(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

// The address's scheme in lower case, or empty when it has none (a relative address).
std::string schemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!isSchemeChar(url[i], i == 0)) return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    return scheme;
}

// Bytes above 0x7F pass, so UTF-8 text is not refused here.
bool hasBlankOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// host[:port], with a host and digits only after the colon.
bool isPlainAuthority(std::string_view authority) {
    if (authority.empty() || authority.find_first_of("@\\") != std::string_view::npos) return false;
    std::string_view host = authority;
    // A bracketed IPv6 host holds colons of its own, so the port is looked for only after the "]".
    // "[::1]" and "[::1]:80" pass; "[]", "[::1]:" and "[::1]x" do not.
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        std::string_view rest = host.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || rest.size() == 1)) return false;
        host = host.substr(0, close + 1);
        authority = rest.empty() ? std::string_view{} : rest.substr(1);
        return std::all_of(authority.begin(), authority.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    }
    // Splitting at the first colon leaves any later one in the port, where the digit test refuses
    // it: "a.com:80" passes, "a.com:80:1" and "a.com:" fail.
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        std::string_view port = host.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        host = host.substr(0, colon);
    }
    return !host.empty();
}

// The music-video links the video popup builds: the browser app's open callback, and the
// video app's page of a video id.
constexpr std::string_view BROWSER_APP_OPEN = "googlechrome-x-callback://x-callback-url/open/?";
// Both prefixes are compared byte for byte, so an upper-case spelling of either does not match.
constexpr std::string_view VIDEO_APP = "youtube://";

// These are the characters that encodeURIComponent leaves as they are; anything else must arrive
// as an escape.
bool isUnreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
}

// Gives -1 for a character that is not a hex digit, which decodeComponent tests before it combines
// two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A URI component of unreserved characters and %XX escapes, decoded; none for anything else.
std::optional<std::string> decodeComponent(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isUnreserved(text[i])) {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%3A" becomes ":", while "%3" and a bare ":" make
        // the whole component invalid.
        if (text[i] != '%' || i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
            return std::nullopt;
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    return out;
}

// "<key>=<value>" at the start of query, up to the next "&"; the rest after it.
std::optional<std::string_view> takeParameter(std::string_view& query, std::string_view key, bool last) {
    // Consumes the parameter from query, so calls must follow the order in the address. A failed
    // call may already have dropped the key, so query is of no use afterwards.
    if (query.substr(0, key.size() + 1) != std::string(key) + "=") return std::nullopt;
    query.remove_prefix(key.size() + 1);
    const std::size_t amp = query.find('&');
    // The last parameter must have no "&" after it and the others must have one, which refuses
    // both extra and missing parameters.
    if (last != (amp == std::string_view::npos)) return std::nullopt;
    const std::string_view value = query.substr(0, amp);
    query = last ? std::string_view{} : query.substr(amp + 1);
    return value;
}

// The browser app's callback: a plain source name, the way back as an encoded "<scheme>://",
// and the encoded web address to open.
bool isBrowserAppOpen(std::string_view url) {
    if (url.substr(0, BROWSER_APP_OPEN.size()) != BROWSER_APP_OPEN) return false;
    std::string_view query = url.substr(BROWSER_APP_OPEN.size());
    // Each step runs only if the one before succeeded, so a set target means that source and
    // success are set too and may be dereferenced below.
    const auto source = takeParameter(query, "x-source", false);
    const auto success = source ? takeParameter(query, "x-success", false) : std::nullopt;
    const auto target = success ? takeParameter(query, "url", true) : std::nullopt;
    if (!target || source->empty() ||
        !std::all_of(source->begin(), source->end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return false;
    const std::optional<std::string> back = decodeComponent(*success);
    const std::string backScheme = back ? schemeOf(*back) : std::string();
    if (backScheme.empty() || *back != backScheme + "://") return false;
    const std::optional<std::string> web = decodeComponent(*target);
    const std::string webScheme = web ? schemeOf(*web) : std::string();
    // The scheme test comes first so that a mail or video link cannot be nested, and it also keeps
    // the recursion to one level. The empty list means store pages are not accepted here.
    return (webScheme == "http" || webScheme == "https") && MobileDeviceCapabilities::isOpenableAddress(*web, {});
}

// The video app's page of a video id (letters, digits, "-" and "_").
bool isVideoAppPage(std::string_view url) {
    if (url.substr(0, VIDEO_APP.size()) != VIDEO_APP || url.size() == VIDEO_APP.size()) return false;
    const std::string_view id = url.substr(VIDEO_APP.size());
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

}  // namespace

// Calling an empty std::function throws, so an empty opener is replaced here and openURL can call
// it untested.
MobileDeviceCapabilities::MobileDeviceCapabilities(std::vector<std::string> storeAddresses, Opener opener)
    : _storeAddresses(std::move(storeAddresses)), _opener(opener ? std::move(opener) : Opener(&UrlOpener::open)) {}

bool MobileDeviceCapabilities::isOpenableAddress(const std::string& url, const std::vector<std::string>& storeAddresses) {
    if (url.empty()) return false;
    // The whole-text match comes before the other tests, so a listed store page may have any
    // scheme.
    if (std::find(storeAddresses.begin(), storeAddresses.end(), url) != storeAddresses.end()) return true;
    if (hasBlankOrControl(url)) return false;
    // "mailto:" alone is refused, since something must follow the colon.
    const std::string scheme = schemeOf(url);
    // A mail link only fills a draft in the mail composer; the player sends it.
    if (scheme == "mailto") return url.size() > scheme.size() + 1;
    if (isBrowserAppOpen(url) || isVideoAppPage(url)) return true;
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    return isPlainAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

// The opener's answer is dropped, so a caller does not learn whether the system took the address.
void MobileDeviceCapabilities::openURL(const std::string& url) {
    if (!isOpenableAddress(url, _storeAddresses)) {
        const std::string scheme = schemeOf(url);
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                            "[MobileDeviceCapabilities.openURL] refused to open an address of scheme " +
                                (scheme.empty() ? std::string("(none)") : "\"" + scheme + "\""));
        return;
    }
    _opener(url);
}

std::string MobileDeviceCapabilities::getDeviceModel() { return DeviceProfile::current().model; }

std::string MobileDeviceCapabilities::getMachineName() { return DeviceProfile::current().model; }

std::string MobileDeviceCapabilities::getOSVersion() { return DeviceProfile::current().osVersion; }

double MobileDeviceCapabilities::getNativeScale() { return DeviceProfile::current().nativeScale; }

// The free figure is fixed at 0, and the total and OS-used figures both repeat the resident size.
// The unsigned counts are cast to the signed 64-bit integer that Value is given.
Value MobileDeviceCapabilities::getMemoryUsage() const {
    const ProcessMemory::Figures m = ProcessMemory::read();
    const auto bytes = [](std::uint64_t n) { return Value(static_cast<std::int64_t>(n)); };
    return Value::object({{"freeMemoryRuntime", bytes(0)},
                          {"privateMemoryRuntime", bytes(m.privateResident)},
                          {"totalMemoryRuntime", bytes(m.resident)},
                          {"memoryUsedOS", bytes(m.resident)},
                          {"virtualMemoryUsedOS", bytes(m.virtualSize)}});
}

}  // namespace qx
