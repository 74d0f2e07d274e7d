/*
 * Builds the popup from a list of script values and hands its texts and top graphic to the shared
 * confirmation popup, which does all the rest.
 */
#include "profile/screens/BlockUserPopup.h"

#include <utility>
#include <vector>

#include "core/value/ClassName.h"
#include "pvp/PvPStatus.h"

// Built by the screen manager with the game and the tracking name.
QX_REGISTER_CLASS_WITH_ARGUMENTS(BlockUserPopup, "profile", [](const std::vector<qx::Value>& a) {
    // Missing arguments are allowed: an empty list gives a null game and the default tracking
    // name.
    auto status = a.size() > 0 ? a[0].as<qx::PvPStatus>() : nullptr;
    std::string tracking = a.size() > 1 ? a[1].toText() : std::string("block user popup");
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BlockUserPopup>(std::move(status), std::move(tracking)));
});

namespace qx {

// With no done button, the choice rests between the base class's own confirm button and
// CANCEL_BTN.
BlockUserPopup::BlockUserPopup(std::shared_ptr<PvPStatus> pvpStatus, std::string trackingName)
    : ProfileConfirmationPopup(std::move(pvpStatus), std::move(trackingName),
                               Look{.topGraphic = "blockUser",
                                    .title = "BLOCK_USER_TITLE",
                                    .text = "WANT_TO_BLOCK_OPPONENT",
                                    .noButton = std::string("CANCEL_BTN"),
                                    .doneButton = std::nullopt}) {}

}  // namespace qx
