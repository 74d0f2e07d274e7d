/*
 * Collects flag changes in a queue and exchanges them with the server. setFlag and deleteFlag
 * change the player's own flags first and then queue; onTimer turns the queue into at most one
 * request, and the reply handlers clear _inProgress so that a later tick can send the next. Set,
 * delete and get replies all end in processReply, which replaces the player's flags. Values being
 * sent are held in _inFlight, so that a failed request can queue them again unless purge has
 * dropped them.
 */
#include "server/UserFlagsController.h"

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "server/IGameHost.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

const InstanceResets::Registration userFlagsControllerResetRegistration(InstanceResets::Game, &UserFlagsController::resetInstance);

std::unique_ptr<UserFlagsController>& userFlagsControllerCurrent() {
    static std::unique_ptr<UserFlagsController> controller;
    return controller;
}

constexpr const char* LOGGED_OUT = "Abandon Flags, user is logged out";
constexpr const char* NO_USER_ID = "[UserFlagsController.getFlags] No userId when getting flag, don't get flags";
constexpr const char* FLAGS_TITLE = "Get User Flags";

// The signed-in player's id; none while nobody is signed in.
std::optional<std::string> userFlagsControllerSessionUserId() {
    if (!SessionProxy::exists()) return std::nullopt;
    auto id = SessionProxy::instance().getUserId();
    // An empty id counts as nobody signed in, so callers need only test for an id.
    if (id && id->empty()) return std::nullopt;
    return id;
}

}  // namespace

UserFlagsController::UserFlagsController(Lock) { startTimer(); }

UserFlagsController& UserFlagsController::instance() {
    if (!userFlagsControllerCurrent()) userFlagsControllerCurrent() = std::make_unique<UserFlagsController>(Lock{});
    return *userFlagsControllerCurrent();
}

void UserFlagsController::resetInstance() { userFlagsControllerCurrent().reset(); }

void UserFlagsController::startTimer() {
    _timer = Loop::current().setInterval(MIN_INTERVAL_BETWEEN_REQUESTS_MS, [this] { onTimer(); });
}

void UserFlagsController::pause() { _timer.cancel(); }

void UserFlagsController::resume() {
    if (!_timer.active()) startTimer();
}

UserFlagsController::Change* UserFlagsController::queued(const std::string& flag) {
    // The pointer leads into the vector and holds only until the queue next grows or shrinks.
    for (auto& [name, change] : _queue)
        if (name == flag) return &change;
    return nullptr;
}

void UserFlagsController::enqueue(const std::string& flag, Change change) {
    // A name has at most one entry and the last change wins: setting a flag and then deleting it
    // leaves one deletion, so no request carries both.
    if (Change* existing = queued(flag))
        *existing = std::move(change);
    else
        _queue.emplace_back(flag, std::move(change));
}

void UserFlagsController::setFlag(const std::string& flag, Value value, bool saveNow) {
    // The player gets the value first, because the queueing below moves it away.
    if (SessionProxy::exists())
        if (auto user = SessionProxy::instance().getUser()) user->setFlag(flag, value);
    enqueue(flag, Change{Change::Kind::Value, std::move(value)});
    if (saveNow) {
        // With a request already under way this returns at once, and the change waits for a later
        // tick. The restart then gives a full 5000 ms before that tick.
        onTimer();
        _timer.cancel();
        startTimer();
    }
}

void UserFlagsController::deleteFlag(const std::string& flagName) {
    if (SessionProxy::exists())
        if (auto user = SessionProxy::instance().getUser()) user->deleteFlag(flagName);
    enqueue(flagName, Change{Change::Kind::QueuedDeletion, Value()});
}

void UserFlagsController::onTimer() {
    // These early returns leave the queue untouched, so its changes wait for a later tick.
    if (_inProgress) return;
    if (!IGameHost::installed()) return;
    const std::optional<std::string> userId = userFlagsControllerSessionUserId();
    if (!userId) return;

    Value deletions = Value::list();
    for (auto& [name, change] : _queue) {
        // Deletions already marked as pending count too, so those of a failed request are sent
        // again here.
        if (!change.isDeletion()) continue;
        change.kind = Change::Kind::PendingDeletion;
        deletions.push(name);
    }
    const Guard alive = _lifetime.guard();
    const std::string id = *userId;
    if (!deletions.empty()) {
        // Set before the call, so that a reply arriving during the call can still clear it.
        _inProgress = true;
        ServerCallManager::instance().deleteUserFlags(
            id, deletions,
            [this, alive, id](const ServerCallEventPtr& event) {
                if (!alive.expired()) onDeleteReply(event->target.data, id);
            },
            [this, alive](const ServerCallEventPtr&) {
                if (alive.expired()) return;
                Logger::warn("[UserFlagsController.onFlagsDeleteError] Flag delete error.");
                _inProgress = false;
            });
        // Values wait for a later tick. With a deletion of one flag and a value for another
        // queued, the first request carries the deletion and the next one the value.
        return;
    }

    Value inFlight = Value::object();
    for (auto& [name, change] : _queue) inFlight.set(name, change.value);
    // Emptied before sending, so whatever is queued from now on belongs to a later request.
    _queue.clear();
    if (inFlight.empty()) return;
    _inFlight = inFlight;
    _inProgress = true;
    ServerCallManager::instance().setUserFlags(
        id, inFlight,
        [this, alive, id](const ServerCallEventPtr& event) {
            if (!alive.expired()) onSetReply(event->target.data, id);
        },
        [this, alive, inFlight](const ServerCallEventPtr&) {
            if (!alive.expired()) onSetError(inFlight);
        });
}

void UserFlagsController::onDeleteReply(const std::string& reply, const std::string& userId) {
    // Only entries still marked as pending go. A flag set or deleted again while the request ran
    // has replaced its entry with another kind and stays queued.
    std::erase_if(_queue, [](const auto& entry) { return entry.second.kind == Change::Kind::PendingDeletion; });
    processReply(reply, userId, nullptr);
    _inProgress = false;
}

void UserFlagsController::onSetReply(const std::string& reply, const std::string& userId) {
    processReply(reply, userId, nullptr);
    _inFlight.reset();
    _inProgress = false;
}

void UserFlagsController::onSetError(const Value& inFlight) {
    Logger::warn("[UserFlagsController.onFlagsSetError] Flag set error.");
    // A purge since the request was sent dropped these values for good.
    if (_inFlight && _inFlight->sameAs(inFlight)) {
        // A newer change wins over the failed value: if 3 was sent and 4 queued meanwhile, 4 stays
        // and 3 is dropped.
        for (const auto& [name, value] : *inFlight.asObject())
            if (!queued(name)) _queue.emplace_back(name, Change{Change::Kind::Value, value});
    }
    _inFlight.reset();
    _inProgress = false;
}

void UserFlagsController::processReply(const std::string& reply, const std::string& userId,
                                       const TriggerFuturePtr& future) {
    // The reply belongs to the player the request was sent for; nobody else's flags change.
    auto me = ProfileService::me();
    if (!me || userFlagsControllerSessionUserId() != userId) {
        if (future) future->fail(Value(std::make_shared<Error>(LOGGED_OUT)));
        return;
    }
    const Either parsed = Json::parse(reply);
    if (parsed.isLeft()) {
        Logger::log(FLAGS_TITLE, "Wrong data sent", LogLevel::ERROR);
        if (future) future->fail(parsed.getLeft());
        return;
    }
    const Value& data = parsed.getRight();
    if (data.isObject() && !data.empty()) {
        // An error is only logged; a "data" entry beside it is still taken.
        if (data.has("error")) Logger::log(FLAGS_TITLE, data.get("error").toText(), LogLevel::ERROR);
        if (data.has("data")) {
            Logger::info(FLAGS_TITLE, "successfully updated from server");
            Value flags = data.get("data");
            // Null data means an empty set, which leaves the player with no flags.
            if (flags.isNull()) flags = Value::object();
            // Goes straight to the player and not through setFlag, so the server's own values are
            // not queued to be sent back.
            SessionProxy::instance().getUser()->setFlags(flags);
            if (future) future->complete();
            return;
        }
        Logger::warn(FLAGS_TITLE, "No flags");
        if (future) future->fail();
        return;
    }
    Logger::warn(FLAGS_TITLE, "no body");
    if (future) future->fail();
}

FuturePtr UserFlagsController::getFlags() {
    auto result = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    ProfileService::instance().onGotMe()->onResult([this, alive, result](const Either& me) {
        if (alive.expired()) return;
        if (me.isLeft()) {
            result->fail(me.getLeft());
            return;
        }
        // Read only now, as the profile may arrive much later than the call. The same id goes with
        // the request, and processReply compares it with the player signed in by then.
        const std::optional<std::string> userId = userFlagsControllerSessionUserId();
        if (!userId) {
            Logger::warn(NO_USER_ID);
            result->fail(Value(std::make_shared<Error>(NO_USER_ID)));
            return;
        }
        const std::string id = *userId;
        ServerCallManager::instance().getUserFlags(
            id,
            [this, alive, id, result](const ServerCallEventPtr& event) {
                if (!alive.expired()) processReply(event->target.data, id, result);
            },
            [result](const ServerCallEventPtr& event) { result->fail(Value(event)); });
    });
    return result;
}

void UserFlagsController::purge() {
    // _inProgress stays as it is: a request under way still ends in its handler, and no second one
    // may start before that.
    _queue.clear();
    _inFlight.reset();
}

}  // namespace qx
