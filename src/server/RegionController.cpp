/*
 * Chooses and holds the player's content region, and tells listeners through regionsUpdated when
 * it is set. Constructing a controller makes it the current one, and instance() creates an owned
 * one when there is none.
 */
#include "server/RegionController.h"

#include <algorithm>
#include <memory>

#include "platform/InstanceResets.h"
#include "server/User.h"
#include "shop/OffersProxy.h"

namespace qx {

namespace {

RegionController*& regionControllerCurrent() {
    static RegionController* controller = nullptr;
    return controller;
}

// The controller instance() made itself, when it had to.
std::unique_ptr<RegionController>& owned() {
    static std::unique_ptr<RegionController> controller;
    return controller;
}

const InstanceResets::Registration regionControllerResetRegistration(InstanceResets::Game, &RegionController::resetInstance);

}  // namespace

RegionController::RegionController() { regionControllerCurrent() = this; }

// Clears the pointer only if it still names this controller, so destroying an older one leaves a
// newer one current.
RegionController::~RegionController() {
    if (regionControllerCurrent() == this) regionControllerCurrent() = nullptr;
}

RegionController& RegionController::instance() {
    if (!regionControllerCurrent()) owned() = std::make_unique<RegionController>();
    return *regionControllerCurrent();
}

// Destroys just the owned controller. One constructed elsewhere is forgotten but stays alive.
void RegionController::resetInstance() {
    owned().reset();
    regionControllerCurrent() = nullptr;
}

const std::string& RegionController::getSelectedRegion() {
    if (!_currentRegion) {
        const std::string device = User::getUserCurrentRegion();
        const auto supported = getSupportedRegions();
        // A device region "de-DE" against the list "en-US", "fr-FR" is not offered, so "en-US" is
        // set. An absent list gives the same result.
        const bool offered = supported && std::find(supported->begin(), supported->end(), device) != supported->end();
        setSelectedRegion(offered ? device : DEFAULT_REGION);
    }
    return *_currentRegion;
}

void RegionController::setSelectedRegion(const std::string& region) {
    // Stored before the dispatch, so a listener that asks for the region gets the new one and does
    // not start the choice again.
    _currentRegion = region;
    regionsUpdated.dispatch();
}

std::optional<std::vector<std::string>> RegionController::getSupportedRegions() const {
    return OffersProxy::instance().getAvailableGenreLocales();
}

}  // namespace qx
