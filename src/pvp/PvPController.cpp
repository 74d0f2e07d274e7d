#include "pvp/PvPController.h"

namespace qx {

PvPController::PvPController() { IPvPController::install(this); }

PvPController::~PvPController() {
    if (IPvPController::installed() == this) IPvPController::install(nullptr);
}

PvPStatusPtr PvPController::getPvpStatus(const std::string&) const { return nullptr; }

PvPStatusPtr PvPController::getPvPStatusFromFacebookId(const std::string&) const { return nullptr; }

void PvPController::setForceLoadPreviousOpponents(bool value) {
    _forceLoadPreviousOpponents = value;
    if (value) _previousPvpStatuses.clear();
}

void PvPController::addPreviousPvps(const Value&) {}

bool PvPController::checkCanStartNewChallenge() const { return true; }

bool PvPController::looksLikeEmail(const std::string& text) {
    return text.find('@') != std::string::npos && text.find('.') != std::string::npos;
}

void PvPController::validateOpponentEmailOrUsername(const std::string&) {}

}  // namespace qx
