#include "party/hub/PartyDetailsScreen.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyDetailsScreen, "party.hub", [](const std::vector<qx::Value>& arguments) {
    // The screen manager passes the colour block first, then the party.
    return std::make_shared<qx::PartyDetailsScreen>(arguments.size() > 1 ? arguments[1].as<qx::Party>() : nullptr);
});
QX_REGISTER_INTERFACE(PartyDetailsScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, MobilePartyHeaderScreen);

namespace qx {

PartyDetailsScreen::PartyDetailsScreen(PartyPtr party) : _party(std::move(party)) {}

double PartyDetailsScreen::getHeaderHeight(const Party& party) {
    double height = party.hasLimitedRounds() || party.hasRequirements() ? HEADER_HEIGHT_LARGE : HEADER_HEIGHT_SMALL;
    if (party.grandWinnerData()) height += GRAND_WINNER_HEIGHT;
    return height;
}

}  // namespace qx
