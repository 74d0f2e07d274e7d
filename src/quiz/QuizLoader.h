#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "quiz/Quiz.h"
#include "quiz/QuizSongLoader.h"

namespace qx {

class QuizLoader;
using QuizLoaderPtr = std::shared_ptr<QuizLoader>;

// Fetches one challenge round from the server ("api/v3/pvp/quiz/get/"), reads the reply into
// the round, the previous round and the opponent's displayed badge, and starts downloading the
// round's clips at once.
class QuizLoader : public Object {
public:
    static constexpr const char* PATH = "api/v3/pvp/quiz/get/";
    // The failure of a reply without "quiz" or "opponentId".
    static constexpr const char* CORRUPTED_DATA = "corruptedData";

    // Sends the request at once with quizRequestData, the challenge's request record, to which
    // it adds "resumingTimestamp" when resuming and "forceCreate" when forced. Without a given
    // VIP boost the reply's "opponentVipEndDate" decides it.
    QuizLoader(std::string loaderId, Value quizRequestData, bool hasVipBoost, bool isResumingQuiz,
               bool forceCreate = false, std::function<void()> quizReceivedCallback = {});
    ~QuizLoader() override;
    QuizLoader(const QuizLoader&) = delete;
    QuizLoader& operator=(const QuizLoader&) = delete;

    // The playlist and mastery experience of the round just played, used when the reply arrives.
    void setPreviousQuizLevel(std::string playlistId, int masteryXp);
    // Completes, with no value, once the reply has been read (also after cleanUp); fails with the
    // request's error, or "corruptedData".
    FuturePtr getQuizFuture() const { return _completion; }

    const std::string& id() const { return _id; }
    // The reply; null before it and after cleanUp.
    const Value& rawData() const { return _rawData; }
    const QuizPtr& quiz() const { return _quiz; }
    const QuizPtr& previousQuiz() const { return _previousQuiz; }
    const QuizSongLoaderPtr& quizSongLoader() const { return _quizSongLoader; }
    const PartyBadgePtr& opponentPartyBadge() const { return _opponentPartyBadge; }
    bool hasVipBoost() const { return _hasVipBoost; }

    // Ignores a later reply, aborts and drops the clip loader, and drops the reply, both rounds
    // and the request.
    void cleanUp();

private:
    void onReply(const Value& reply);
    void readReply(const Value& reply);
    void readBadge(const Value& display);
    void warnIfFishy(const Value& reply) const;

    std::string _id;
    bool _hasVipBoost;
    bool _vipBoostGiven;
    std::function<void()> _quizReceivedCallback;
    std::optional<std::string> _previousPlaylistId;
    int _previousMastery = 0;
    bool _cleanedUp = false;
    Value _rawData;
    QuizPtr _quiz;
    QuizPtr _previousQuiz;
    QuizSongLoaderPtr _quizSongLoader;
    PartyBadgePtr _opponentPartyBadge;
    FuturePtr _request;
    TriggerFuturePtr _completion = std::make_shared<TriggerFuture>();
    Lifetime _life;
};

}  // namespace qx
