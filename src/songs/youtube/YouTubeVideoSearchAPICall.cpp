/*
 * Builds the address of a video search and runs it as an HTTP GET that is repeated on failure.
 * attempt() sends the request and starts a timer; a reply goes to onReply(), while an error, a
 * timeout or an unusable body goes to onFailure(), which calls attempt() again or ends the call.
 * The API root and key come from process-wide overrides, else from the build settings, and the
 * overrides are dropped with the Game instance resets.
 */
#include "songs/youtube/YouTubeVideoSearchAPICall.h"

#include "app/config/MusicServiceSettings.h"
#include "core/log/Logger.h"
#include "core/util/TextUtil.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

constexpr const char* TAG = "[YouTubeVideoSearchAPICall]";

std::optional<std::string>& rootOverride() {
    static std::optional<std::string> root;
    return root;
}

std::optional<std::string>& keyOverride() {
    static std::optional<std::string> key;
    return key;
}

void resetOverrides() {
    rootOverride().reset();
    keyOverride().reset();
}
const InstanceResets::Registration youTubeVideoSearchAPICallResetRegistration(InstanceResets::Game, &resetOverrides);

}  // namespace

std::string YouTubeVideoSearchAPICall::apiRoot() {
    // Only an unset override falls back to the build setting; an override that holds an empty
    // string is used as it is.
    return rootOverride().value_or(std::string(MusicServiceSettings::VIDEO_SEARCH_API_URL));
}

void YouTubeVideoSearchAPICall::setApiRoot(std::optional<std::string> root) { rootOverride() = std::move(root); }

std::string YouTubeVideoSearchAPICall::apiKey() {
    return keyOverride().value_or(std::string(MusicServiceSettings::VIDEO_SEARCH_API_KEY));
}

void YouTubeVideoSearchAPICall::setApiKey(std::optional<std::string> key) { keyOverride() = std::move(key); }

std::string YouTubeVideoSearchAPICall::makeUrl(const Query& query, const std::string& root, const std::string& apiKey) {
    // The root must end in a slash, since SEARCH_PATH has no leading one. The terms go in
    // unchanged: encoding them again would turn %20 into %2520.
    std::string url = root + SEARCH_PATH + "?part=id,snippet&order=" + TextUtil::percentEncode(query.order) +
                      "&safeSearch=" + TextUtil::percentEncode(query.safeSearch) +
                      "&start-index=1&maxResults=" + std::to_string(query.maxResults) + "&q=" + query.terms;
    if (query.region) url += "&restriction=" + TextUtil::percentEncode(*query.region);
    if (query.author) url += "&author=" + TextUtil::percentEncode(*query.author);
    return url + "&key=" + TextUtil::percentEncode(apiKey);
}

void YouTubeVideoSearchAPICall::attempt() {
    // A failed attempt may leave part of a body behind, which would stand in front of the next
    // reply and spoil its JSON.
    _body.clear();
    HttpRequest request;
    request.url = _url;
    request.method = "GET";
    // The handlers and the timer hold a bare this. The destructor ends _life, which expires the
    // guard, so a late callback does nothing.
    const Guard alive = _life.guard();
    HttpHandlers handlers;
    handlers.progress = [this, alive](std::string_view bytes, std::int64_t, std::int64_t) {
        if (!alive.expired()) _body.append(bytes);
    };
    handlers.complete = [this, alive] {
        if (!alive.expired()) onReply();
    };
    handlers.ioError = [this, alive](const HttpIoError& error) {
        if (!alive.expired()) onFailure("IOError :" + error.text);
    };
    handlers.securityError = [this, alive](const std::string& text) {
        if (!alive.expired()) onFailure("SecurityError :" + text);
    };
    _timeout = Loop::current().setTimeout(ATTEMPT_TIMEOUT_MS, [this, alive] {
        if (!alive.expired()) onFailure("IOError :no reply in time");
    });
    _connection = IHttpTransport::current().send(request, std::move(handlers));
}

void YouTubeVideoSearchAPICall::onReply() {
    _timeout.cancel();
    Either parsed = Json::parse(_body);
    // Valid JSON that is not an object, such as a list, also counts as a failure and is repeated.
    if (!parsed.isRight() || !parsed.value().isObject()) {
        onFailure("the reply is not JSON");
        return;
    }
    // The flag and the results are set before the dispatch, so that listeners can already read
    // them.
    _callFinished = true;
    _results = YoutubeVideoFeed(parsed.value());
    onCallFinished.dispatch();
}

void YouTubeVideoSearchAPICall::onFailure(const std::string& text) {
    _timeout.cancel();
    // The address carries the app's key: it is never logged.
    const std::string key = apiKey();
    Logger::warn(TAG, key.empty() ? text : TextUtil::replaceAll(text, key, "***"));
    // After a timeout the transfer may still be open, and its bytes would go into the same _body
    // as those of the next attempt.
    _connection.close();
    // With MAX_REPEATS at 3 there are up to four attempts, each sent at once after the last
    // failure; the fourth failure dispatches onCallFailed.
    if (_repeats < MAX_REPEATS) {
        ++_repeats;
        attempt();
        return;
    }
    _callFinished = true;
    onCallFailed.dispatch();
}

}  // namespace qx
