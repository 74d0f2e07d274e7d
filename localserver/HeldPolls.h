#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

// The requests whose reply had nothing yet (ApiReply::wait, a long-poll), held for their
// clients: one per player and device (a newer one ends the older with its last reply, the empty
// one), at most MAX_HELD in all (the oldest ended so when a new one comes), each until a push
// for its player (wake), its time (expire) or its client going away (forget). Without the HTTP
// side: a Client writes the reply.
class HeldPolls {
public:
    static constexpr std::size_t MAX_HELD = 64;

    // The client of a held request; destroyed when the request is answered or forgotten.
    class Client {
    public:
        virtual ~Client() = default;
        virtual void answer(const ApiReply& reply) = 0;
    };
    using Ask = std::function<ApiReply(const ApiRequest&)>;
    // Told of each request answered with its last reply (its time up, a newer one of its device,
    // or room for another), which nobody asked for again.
    using EndedAsHeld = std::function<void(const ApiRequest&, const ApiReply&)>;

    explicit HeldPolls(EndedAsHeld endedAsHeld = nullptr) : _endedAsHeld(std::move(endedAsHeld)) {}
    HeldPolls(const HeldPolls&) = delete;
    HeldPolls& operator=(const HeldPolls&) = delete;

    // Holds request, whose reply was the wait reply `reply` (naming its player and device),
    // until dueMs; its id.
    std::uint64_t hold(ApiRequest request, ApiReply reply, std::unique_ptr<Client> client, std::int64_t dueMs);
    // The held request's client went away: it is dropped unanswered.
    void forget(std::uint64_t id);
    // Answers, with their last reply, the requests due by nowMs.
    void expire(std::int64_t nowMs);
    // When the next held request is due; none when none is held.
    std::optional<std::int64_t> nextDue() const;
    // A push for that player: its held requests are asked again, and answered when they have
    // something; no other one is.
    void wake(const std::string& player, const Ask& ask);

    std::size_t size() const { return _held.size(); }

private:
    struct Held {
        std::uint64_t id;
        ApiRequest request;
        ApiReply last;
        std::unique_ptr<Client> client;
        std::int64_t dueMs;
    };
    using Iterator = std::list<Held>::iterator;

    Iterator find(std::uint64_t id);
    // Takes the request out, then answers it with reply, else its last one (an answer may lead
    // back here).
    void end(Iterator it, std::optional<ApiReply> reply = std::nullopt);

    // Oldest first, so also by time due.
    std::list<Held> _held;
    std::uint64_t _lastId = 0;
    EndedAsHeld _endedAsHeld;
};

}  // namespace qx::localserver
