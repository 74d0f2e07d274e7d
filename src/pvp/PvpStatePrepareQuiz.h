#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "pvp/PvpStateBase.h"
#include "quiz/IPlayQuizScreen.h"
#include "quiz/QuizLoader.h"
#include "tracking/DurationLog.h"
#include "tracking/PvpSourceTracking.h"

namespace qx {

class PvPStatus;

// Fetches the round behind the quiz loading screen and builds the round machines.
//
// PvpStatePrepareQuiz.cpp holds the entry and the received round, PvpStatePrepareQuizErrors.cpp
// the refused round's popups and the creation tracking.
class PvpStatePrepareQuiz : public PvpStateBase {
public:
    // The details indicator shows when the round takes longer.
    static constexpr std::int64_t DATA_LOADER_DELAY_MS = 2000;
    // The catalogue is refreshed when older (10 hours).
    static constexpr std::int64_t CATALOG_MAX_AGE_MS = 36000000;

    // A refused round's popup and the creation attempt's tracking status (none: not tracked).
    struct ErrorPopup {
        std::string titleKey;
        // Empty: the error popup's default body.
        std::string bodyKey;
        Value values;
        std::optional<std::string> trackingStatus;
    };

    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;

    // The popup and tracking status of a failure code and its details.
    static ErrorPopup errorPopupFor(const std::string& code, const Value& details);
    // How the request came about, for the creation tracking.
    static PvpSourceTracking getSourceFromRequest(const Value& requestData);
    // "createPvpAttempt" with that status and source, and the tracking id (or, without a
    // challenge, the request data as JSON text).
    static void trackCreation(const std::string& status, const PvpSourceTracking& source, const std::string& trackingId,
                              const std::shared_ptr<PvPStatus>& pvpStatus);

    // The loading screen held; null once handed on.
    const IPlayQuizScreenPtr& loadingScreen() const { return _loadingScreen; }
    // The loader of the current entry.
    const QuizLoaderPtr& loader() const { return _loader; }
    bool isNewQuiz() const { return _isNewQuiz; }

private:
    void prepare(const Value& data);
    void showDataLoader();
    void onQuizReceived();
    // A challenge started without a game whose reply is a round, on another playlist than the
    // one picked, of the game the list holds with that opponent: that game opens instead, as
    // from its row; true when it did.
    static bool openListedGameInstead(const PvPModel& model, const QuizLoaderPtr& loader);
    void takeInReply();
    void onQuizRefused(const Value& error);

    IPlayQuizScreenPtr _loadingScreen;
    DurationLogPtr _quizGetLog;
    bool _isNewQuiz = false;
    QuizLoaderPtr _loader;
    ScopedConnection _transitionAllowed;
    // The waits of the current entry; a new entry ends them.
    Lifetime _entry;
};

}  // namespace qx
