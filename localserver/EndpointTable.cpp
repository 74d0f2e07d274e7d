/*
 * Turns raw request fields into checked values for handlers and keeps the rows that map a path to
 * its handler. The field readers build on one another, and a bad field leaves the handler through
 * fail as an ApiFailure, so what a reader returns needs no error check. makeEndpointTable lets
 * each area add its rows; find then picks the row of a path.
 */
#include "localserver/EndpointTable.h"

#include "localserver/Achievements.h"
#include "localserver/PushOutbox.h"
#include "localserver/StoreSandbox.h"

#include <charconv>

namespace qx::localserver {

namespace {

// Whether the lists and objects of a JSON text nest at most limit deep (brackets inside strings
// do not count); read before the text is parsed.
bool nestsWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // With limit 2, "[[1]]" passes and the third bracket of "[[[" ends the scan.
            if (++depth > limit) return false;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

// The request, catalogue, clock and random are held by reference, so they must outlive the
// context.
EndpointContext::EndpointContext(const ApiRequest& request, Json& state, const Catalogue& catalogue,
                                 const IServerClock& clock, ServerRandom& random, std::string rootUrl,
                                 std::string clipsFolder)
    : request(request),
      game(state),
      catalogue(catalogue),
      clock(clock),
      random(random),
      rootUrl(std::move(rootUrl)),
      clipsFolder(std::move(clipsFolder)) {}

void EndpointContext::fail(const std::string& code, const std::string& message) { throw ApiFailure{code, message}; }

std::string EndpointContext::require(const std::string& name) const {
    const std::optional<std::string> value = request.field(name);
    if (!value) fail("INVALID_INPUT", "missing field: " + name);
    if (value->empty()) fail("INVALID_INPUT", "empty field: " + name);
    return *value;
}

Json EndpointContext::requireJson(const std::string& name) const {
    const std::string text = require(name);
    if (!nestsWithin(text, MAX_JSON_DEPTH))
        fail("INVALID_INPUT", "field " + name + " nests deeper than " + std::to_string(MAX_JSON_DEPTH));
    // Parsing without exceptions gives a discarded value for bad text. A bare number is valid JSON
    // too, so a handler that needs a list or an object checks the type itself.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) fail("INVALID_INPUT", "field " + name + " is not JSON");
    return value;
}

// A present but empty field fails in require, while optionalInt takes an empty one as absent.
std::optional<Json> EndpointContext::optionalJson(const std::string& name) const {
    if (!request.has(name)) return std::nullopt;
    return requireJson(name);
}

std::optional<std::int64_t> EndpointContext::optionalInt(const std::string& name) const {
    const std::optional<std::string> text = request.field(name);
    if (!text || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character that does not fit, so the whole text must be used
    // up: "12a", "+5" and numbers beyond 64 bits fail, "-60" passes.
    if (error != std::errc() || end != text->data() + text->size())
        fail("INVALID_INPUT", "field " + name + " is not a whole number");
    return value;
}

void EndpointTable::add(std::string path, Access access, EndpointHandler handler) {
    // The path is copied here because the next line moves it into the key; adding a path again
    // replaces its earlier row.
    Endpoint endpoint{path, access, std::move(handler), false};
    _exact[std::move(path)] = std::move(endpoint);
}

void EndpointTable::addPrefix(std::string prefix, Access access, EndpointHandler handler) {
    _prefixed.push_back({std::move(prefix), access, std::move(handler), true});
}

const EndpointTable::Endpoint* EndpointTable::find(const std::string& path) const {
    if (auto it = _exact.find(path); it != _exact.end()) return &it->second;
    const Endpoint* best = nullptr;
    // The longest matching prefix wins: "a/b/c" goes to "a/b/" before "a/". Of two equal prefixes
    // the first added stays.
    for (const auto& e : _prefixed)
        if (path.starts_with(e.path) && (!best || e.path.size() > best->path.size())) best = &e;
    return best;
}

std::vector<std::string> EndpointTable::paths() const {
    std::vector<std::string> out;
    // Exact paths come out sorted by the map, prefixes in the order they were added.
    for (const auto& [path, e] : _exact) out.push_back(path);
    for (const auto& e : _prefixed) out.push_back(e.path + "*");
    return out;
}

EndpointTable makeEndpointTable() {
    EndpointTable table;
    addAccountEndpoints(table);
    addPlayerEndpoints(table);
    addProfileEndpoints(table);
    addQuizEndpoints(table);
    addMatchEndpoints(table);
    addAnalyticsEndpoints(table);
    addContentEndpoints(table);
    addPartyEndpoints(table);
    addCatalogueEndpoints(table);
    addShopEndpoints(table);
    addSpendingEndpoints(table);
    addDailyBonusEndpoints(table);
    addInterstitialEndpoints(table);
    addChatEndpoints(table);
    addOnboardingEndpoints(table);
    addConsentEndpoints(table);
    Achievements::addEndpoints(table);
    StoreSandbox::addEndpoints(table);
    PushOutbox::addEndpoints(table);
    return table;
}

}  // namespace qx::localserver
