#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "ui/IFourthSlotRecoController.h"

namespace qx {

// The one client of the server's playlist recommendation: it reports what the player did with
// recommended playlists and with playlists in general, receives the next recommendation in the
// reply, keeps the last accepted one for reuse until a week after the server generated its shop
// collections, rejects recommendations the player cannot use (one "bad-id" report per call) and
// remembers which recommendation is on display so that pick and pass reports are matched
// against it. Calls are serialised through the held future. The game object makes the one
// controller ("fourthSlotRecoController"), which installs itself while it lives.
class FourthSlotRecoController final : public IFourthSlotRecoController {
public:
    // The slot types on display.
    static constexpr const char* FOURTH_SLOT_TRY_FOR_FREE = "freeTrial";
    static constexpr const char* FOURTH_SLOT_TRY_AGAIN = "tryAgain";
    // Rejection reports per call.
    static constexpr int MAX_RETRIES_ON_BAD_ID = 1;
    // The reuse period after the reply's shopCollectionsLastGenerated, in seconds.
    static constexpr double REUSE_PERIOD_SECONDS = 604800;
    static constexpr const char* RECOMMENDATION_PATH = "api/v3/playlist/recommendation/update";
    // The failures of a call.
    static constexpr const char* PLAYLIST_REQUIRED = "Playlist required for this action";
    static constexpr const char* WRONG_ACTION = "Wrong action for displayed slot and playlist";
    static constexpr const char* NUM_CORRECT_REQUIRED = "numCorrect should be from 0-5 if you picked";
    static constexpr const char* TOO_MANY_BAD_IDS = "too many bad IDs";

    // Subscribes to the quiz controller's cancelled signal when there is one, and installs
    // itself.
    FourthSlotRecoController();
    ~FourthSlotRecoController() override;
    FourthSlotRecoController(const FourthSlotRecoController&) = delete;
    FourthSlotRecoController& operator=(const FourthSlotRecoController&) = delete;

    // The installed controller; null while there is none.
    static FourthSlotRecoController* instance();

    // Reports one action (queued behind the held future while it runs); succeeds with the
    // reply object (fresh, reused, or without recommendation) or fails with one of the texts
    // above or the request's ServerError.
    FuturePtr getNext(const std::string& action = {}, const std::string& playlistId = {}, int numCorrect = -1) override;
    // Sets the slot on display; with no arguments clears it.
    void setDisplayedSlot(std::optional<std::string> slotType = std::nullopt,
                          std::optional<std::string> playlistId = std::nullopt);

    const Value& lastReturnedData() const { return _lastReturnedData; }
    const std::optional<std::string>& displayedPlaylistId() const { return _displayedPlaylistId; }
    const std::optional<std::string>& displayedSlotType() const { return _displayedSlotType; }
    // The held future; null once a request has completed.
    const FuturePtr& fetchFourthSlotFuture() const { return _fetchFourthSlotFuture; }

private:
    // The steps of one call.
    FuturePtr runCall(const std::string& action, const std::string& playlistId, int numCorrect);
    // Posts the fields; the reply verified with that many rejections made.
    FuturePtr post(Value fields, int attempts);
    FuturePtr verify(const Value& reply, int attempts);
    void accept(const Value& reply);

    std::optional<std::string> _displayedPlaylistId;
    std::optional<std::string> _displayedSlotType;
    Value _lastReturnedData;
    double _nextUpdateTime = 0;
    FuturePtr _fetchFourthSlotFuture = Future::completed();
    ScopedConnection _quizCancelled;
    Lifetime _lifetime;
};

}  // namespace qx
