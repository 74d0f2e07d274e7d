/*
 * Parks long-poll requests in a list ordered by age, each under an id from a rising counter.
 * Requests are found again by id, not by a kept iterator, because answering one or asking for a
 * reply may call back in and change the list. An answered request leaves through end, which takes
 * it out before any callback runs; a wake either ends it so or renews its last reply, and forget
 * drops it unanswered.
 */
#include "localserver/HeldPolls.h"

#include <utility>
#include <vector>

namespace qx::localserver {

// Every walk below is over at most MAX_HELD requests.

std::uint64_t HeldPolls::hold(ApiRequest request, ApiReply reply, std::unique_ptr<Client> client, std::int64_t dueMs) {
    // Ids are gathered first, because each end below can change the list through its callbacks and
    // spoil a walk in progress.
    std::vector<std::uint64_t> older;
    for (const Held& held : _held)
        if (held.last.waitPlayer == reply.waitPlayer && held.last.waitDevice == reply.waitDevice) older.push_back(held.id);
    for (const std::uint64_t id : older)
        if (const auto it = find(id); it != _held.end()) end(it);
    while (_held.size() >= MAX_HELD) end(_held.begin());
    const std::uint64_t id = ++_lastId;
    _held.push_back(Held{id, std::move(request), std::move(reply), std::move(client), dueMs});
    return id;
}

void HeldPolls::forget(std::uint64_t id) {
    const auto it = find(id);
    if (it == _held.end()) return;
    // Destroyed outside the list: a client's end may come back here.
    const Held gone = std::move(*it);
    _held.erase(it);
}

void HeldPolls::expire(std::int64_t nowMs) {
    while (!_held.empty() && _held.front().dueMs <= nowMs) end(_held.begin());
}

std::optional<std::int64_t> HeldPolls::nextDue() const {
    if (_held.empty()) return std::nullopt;
    return _held.front().dueMs;
}

void HeldPolls::wake(const std::string& player, const Ask& ask) {
    std::vector<std::uint64_t> ids;
    for (const Held& held : _held)
        if (held.last.waitPlayer == player) ids.push_back(held.id);
    for (const std::uint64_t id : ids) {
        const auto it = find(id);
        if (it == _held.end()) continue;
        ApiReply reply = ask(it->request);
        // Found again: asking may have ended others.
        const auto now = find(id);
        if (now == _held.end()) continue;
        if (reply.wait) {
            // Still nothing to give: the newer empty reply is the one to send at expiry. dueMs
            // stays as it was, so a push doesn't lengthen the hold or disturb the order by due
            // time.
            now->last = std::move(reply);
        } else {
            end(now, std::move(reply));
        }
    }
}

HeldPolls::Iterator HeldPolls::find(std::uint64_t id) {
    auto it = _held.begin();
    while (it != _held.end() && it->id != id) ++it;
    return it;
}

void HeldPolls::end(Iterator it, std::optional<ApiReply> reply) {
    Held ended = std::move(*it);
    _held.erase(it);
    if (!reply && _endedAsHeld) _endedAsHeld(ended.request, ended.last);
    ended.client->answer(reply ? *reply : ended.last);
}

}  // namespace qx::localserver
