#include "pvp/PvPStatus.h"

#include <cmath>

#include "platform/Loop.h"
#include "server/IBotService.h"
#include "server/SessionProxy.h"

namespace qx {

void PvPStatus::initWithObject(const Value& data) {
    if (data.has("quiz")) _quiz = std::make_shared<Quiz>(data.get("quiz"));
    if (data.has("opponentName")) _opponentName = data.get("opponentName").toText();
    if (data.has("opponentFuid")) _opponentFacebookId = data.get("opponentFuid").toText();
    if (data.has("pvpId")) _pvpId = data.get("pvpId").toText();
    if (data.has("opponentPicUrl"))
        _opponentPicUrl = data.get("opponentPicUrl").toText();
    else if (data.has("opponentPictureUrl"))
        _opponentPicUrl = data.get("opponentPictureUrl").toText();
    if (const Value& vipEnd = data.get("opponentVipEndDate"); !vipEnd.isNull()) _opponentVipEndDate = vipEnd.toInt();
    if (data.has("opponentOnline")) _isOpponentOnline = data.get("opponentOnline").toBool();
    if (data.has("aId") && data.has("bId")) {
        const std::string a = data.get("aId").toText();
        const std::string b = data.get("bId").toText();
        const std::optional<std::string> me = SessionProxy::instance().getUserId();
        if (me == a) {
            _opponentId = b;
            _userGlobalScore = data.get("aGlobalScore").toNumber();
            _opponentGlobalScore = data.get("bGlobalScore").toNumber();
        } else if (me == b) {
            _opponentId = a;
            _userGlobalScore = data.get("bGlobalScore").toNumber();
            _opponentGlobalScore = data.get("aGlobalScore").toNumber();
        }
    }
    if (const Value& deleter = data.get("deleterId"); !deleter.isNull()) _deleterId = deleter.toText();
    if (data.has("isNewChallenge")) _isNewChallenge = data.get("isNewChallenge").toBool();
    if (data.has("trackingId")) _trackingId = data.get("trackingId").toText();
    if (const Value& chat = data.get("chat"); chat.isObject() && chat.has("nbUnread"))
        _previousOpponentUnreadMessages = static_cast<int>(chat.get("nbUnread").toInt());
    if (hasBeenDeleted())
        _priority = 3;
    else if (!_quiz || _quiz->getIsUserTurn())
        _priority = _isNewChallenge ? 0 : 1;
    else
        _priority = 2;
}

namespace {

double setTimeOrZero(double t) { return std::isnan(t) ? 0 : t; }

double listTime(const PvPStatus& status) {
    const QuizPtr& quiz = status.getQuiz();
    const double last = quiz ? setTimeOrZero(quiz->getLastNotification()) : 0;
    return last != 0 ? last : status.getLastQuizSentTime();
}

}  // namespace

double PvPStatus::sortOnPriority(const PvPStatus& a, const PvPStatus& b) {
    if (a._priority != b._priority) return a._priority - b._priority;
    const double ta = listTime(a);
    const double tb = listTime(b);
    if (ta != 0 && tb != 0) return tb - ta;
    if (ta != 0) return -1;
    if (tb != 0) return 1;
    return 0;
}

double PvPStatus::sortOnPriorityReversed(const PvPStatus& a, const PvPStatus& b) {
    if (a._priority != b._priority) return a._priority - b._priority;
    return -sortOnPriority(a, b);
}

bool PvPStatus::isShownToUser(const std::string& userId) const {
    if (!userId.empty() && hasBeenDeleted()) return *_deleterId != userId;
    if (_userGlobalScore + _opponentGlobalScore == 0) {
        if (!_quiz) return true;
        return _quiz->getCreator() == userId || _quiz->getIsUserTurn();
    }
    return true;
}

void PvPStatus::updateLastNotification(double lastNotification) {
    if (!_quiz) return;
    const double current = _quiz->getLastNotification();
    if (std::isnan(current) || current == 0) return;
    if (lastNotification > current) _quiz->setLastNotification(lastNotification);
}

double PvPStatus::getLastQuizSentTime() const {
    if (!_quiz) return 0;
    const double last = setTimeOrZero(_quiz->getLastNotification());
    return last != 0 ? last : setTimeOrZero(_quiz->getCreationTime());
}

bool PvPStatus::getIsOpponentVip() const {
    return Loop::current().epochMs() / 1000.0 < static_cast<double>(_opponentVipEndDate);
}

bool PvPStatus::getIsOpponentOnline() const {
    if (IBotService* bots = IBotService::installed(); bots && bots->isPracticeBot({_opponentId})) return true;
    return _isOpponentOnline;
}

bool PvPStatus::getIsUserTurn() const {
    if (hasBeenDeleted()) return false;
    if (!_quiz) return true;
    if (_quiz->getCurrentState() == Quiz::STATE_COMPLETED) return SessionProxy::instance().getUserId() != _quiz->getCreator();
    return _quiz->getIsUserTurn();
}

}  // namespace qx
