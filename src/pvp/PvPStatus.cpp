#include "pvp/PvPStatus.h"

#include "server/SessionProxy.h"

namespace qx {

void PvPStatus::initWithObject(const Value& data) {
    if (data.has("quiz")) _quiz = std::make_shared<Quiz>(data.get("quiz"));
    if (data.has("opponentName")) _opponentName = data.get("opponentName").toText();
    if (data.has("pvpId")) _pvpId = data.get("pvpId").toText();
    if (data.has("aId") && data.has("bId")) {
        const std::string a = data.get("aId").toText();
        const std::string b = data.get("bId").toText();
        const std::optional<std::string> me = SessionProxy::instance().getUserId();
        if (me == a)
            _opponentId = b;
        else if (me == b)
            _opponentId = a;
    }
    if (const Value& deleter = data.get("deleterId"); !deleter.isNull()) _deleterId = deleter.toText();
}

bool PvPStatus::getIsUserTurn() const {
    if (hasBeenDeleted()) return false;
    if (!_quiz) return true;
    if (_quiz->getCurrentState() == Quiz::STATE_COMPLETED) return SessionProxy::instance().getUserId() != _quiz->getCreator();
    return _quiz->getIsUserTurn();
}

}  // namespace qx
