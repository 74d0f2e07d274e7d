/*
 * Keeps the state of one game as it moves from request to round. init picks the challenge out of
 * the request data, and processQuizDataFromServer later takes in the reply, creating a challenge
 * when none was found. Both go through setPvpStatus, which keeps the model's opponent fields and
 * the controller's active challenge in step. The request data is filled in along the way by
 * updateWithSelectedPlaylist and prepareQuizRequestData.
 */
#include "pvp/PvPModel.h"

#include "core/log/Logger.h"
#include "pvp/PvPController.h"
#include "server/IMusicShopController.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "shop/FeaturedPlaylist.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

constexpr const char* PROCESS_TAG = "[PvpModel.processQuizDataFromServer]";
// The opponent's name until a challenge is known.
const std::string UNKNOWN_OPPONENT = "?";

// The text under key when it is a non-empty text.
std::optional<std::string> textOf(const Value& data, const char* key) {
    // An empty text counts as absent, so callers that try several keys in turn move on to the next
    // one.
    const Value& value = data.get(key);
    if (!value.isText() || value.text().empty()) return std::nullopt;
    return value.text();
}

}  // namespace

// The practice flag is read from the member, not from the parameter, which may have been moved
// from by then. This needs quizRequestData to stay declared before _isPractice in the class.
PvPModel::PvPModel(Value requestData, FacebookFriendPtr invitableFriend)
    : quizRequestData(requestData.isObject() ? std::move(requestData) : Value::object()),
      opponentName(UNKNOWN_OPPONENT),
      _invitableFriend(std::move(invitableFriend)),
      _isPractice(quizRequestData.get("isPractice").toBool()) {}

// The first key present decides, and a failed lookup does not fall through: with "opponentId" "7"
// and "pvpId" "9", only "7" is looked up, even if no challenge is found for it.
void PvPModel::init(bool) {
    PvPStatusPtr found;
    PvPController* challenges = PvPController::instance();
    if (auto practice = quizRequestData.get("pvpStatus").as<PvPStatus>()) {
        found = practice;
    } else if (auto opponent = textOf(quizRequestData, "opponentId")) {
        if (challenges) found = challenges->getPvpStatus(*opponent);
    } else if (auto pvpId = textOf(quizRequestData, "pvpId")) {
        if (challenges) found = challenges->getPvpStatusFromPvPId(*pvpId);
    }
    // Runs for a null result too, so that a challenge left active by an earlier game does not stay
    // active for this one.
    setPvpStatus(std::move(found));
}

void PvPModel::setPvpStatus(PvPStatusPtr status) {
    pvpStatus = std::move(status);
    opponentName = UNKNOWN_OPPONENT;
    if (pvpStatus) {
        opponentName = pvpStatus->getOpponentName();
        opponentFbId = pvpStatus->getOpponentFacebookId();
        opponentId = pvpStatus->getOpponentId();
        // A name that is already set, for example by updateWithSelectedPlaylist, wins over the one
        // in the challenge's round.
        if (playlistName.empty() && pvpStatus->getQuiz()) playlistName = pvpStatus->getQuiz()->getPlaylistName();
    }
    if (PvPController* challenges = PvPController::instance()) challenges->setActivePvpStatus(pvpStatus);
}

// A featured playlist ends the method early, so the catalogue is asked only without one. If the
// catalogue is not installed or does not know the id, the previous name stays, while "genreId" has
// changed all the same.
void PvPModel::updateWithSelectedPlaylist(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured) {
    quizRequestData.set("genreId", playlistId);
    if (featured) {
        playlistName = featured->getName();
        if (const auto& ref = featured->getRef(); ref && !ref->empty()) quizRequestData.set("featuredRef", *ref);
        return;
    }
    if (IMusicShopController* catalogue = IMusicShopController::installed())
        if (PlaylistPtr playlist = catalogue->getPlaylistByIdIncludeHidden(playlistId)) playlistName = playlist->getName();
}

// An existing "userId" is kept, whereas "installId" is refreshed on each call. An id that is not
// available is sent as an explicit null instead of being left out.
Value PvPModel::prepareQuizRequestData() {
    if (!quizRequestData.has("userId")) {
        const std::optional<std::string> userId = SessionProxy::instance().getUserId();
        quizRequestData.set("userId", userId ? Value(*userId) : Value());
    }
    const auto& installId = TrackingService::instance().installId();
    quizRequestData.set("installId", installId ? Value(*installId) : Value());
    return quizRequestData;
}

// Tries the keys in the same order as init, so the loader and the challenge come from the same
// entry. An "opponentId" of "42" gives "oppId_42", while a practice challenge gives its opponent
// id without a prefix.
std::optional<std::string> PvPModel::getLoaderId() const {
    if (auto practice = quizRequestData.get("pvpStatus").as<PvPStatus>()) return practice->getOpponentId();
    if (auto opponent = textOf(quizRequestData, "opponentId")) return "oppId_" + *opponent;
    if (auto pvpId = textOf(quizRequestData, "pvpId")) return "pvpId_" + *pvpId;
    Logger::warn("no way to start this challenge :(");
    return std::nullopt;
}

void PvPModel::processQuizDataFromServer(const Value& data, QuizPtr quiz, QuizPtr previous, PartyBadgePtr opponentBadge) {
    const std::string replyOpponent = data.get("opponentId").toText();
    Logger::info(PROCESS_TAG, "Creating new Quiz with opponent ID " + replyOpponent);
    opponentPartyBadge = std::move(opponentBadge);
    currentQuiz = quiz ? std::move(quiz) : std::make_shared<Quiz>(data.get("quiz"));
    if (previous)
        previousQuiz = std::move(previous);
    else if (const Value& sent = data.get("previousQuiz"); sent.isObject())
        previousQuiz = std::make_shared<Quiz>(sent);
    else
        // None, also a null one: an empty round would be shown as the previous result.
        previousQuiz = nullptr;

    if (!pvpStatus) {
        Logger::info(PROCESS_TAG, "Creating new PvPStatus with opponent ID " + replyOpponent);
        auto created = std::make_shared<PvPStatus>();
        // The round goes in before setPvpStatus runs, because that method takes a missing playlist
        // name from it. initWithOpponentData leaves the round alone, so it survives the next line.
        created->setQuiz(currentQuiz);
        created->initWithOpponentData(data, _invitableFriend);
        // With an invitable friend, initWithOpponentData has already marked the challenge as one
        // with a friend. Only without one is the session asked whether the opponent is a friend
        // who already plays.
        if (!_invitableFriend)
            if (FacebookFriendPtr playing = SessionController::instance().checkNewPvpIsAnAlreadyPlayingFriend(*created))
                created->setIsFriend(playing);
        // From here on pvpStatus is not null, which the lines below rely on.
        setPvpStatus(std::move(created));
    }
    const Value& chatInfo = data.get("opponentChatInfo");
    if (!chatInfo.isNull() && pvpStatus->getChatStatus()) pvpStatus->getChatStatus()->updateChatStatusWithOpponentInfo(chatInfo);
    // Gives a challenge that already existed its new round; for one created above this sets the
    // same round again.
    pvpStatus->setQuiz(currentQuiz);
}

}  // namespace qx
