/*
 * Selects the unlimited-ticket art; the base class does the rest.
 */
#include "party/badges/UnlimitedTicketAnimation.h"

namespace qx {

UnlimitedTicketAnimation::UnlimitedTicketAnimation() : TwoItemPackAnimation("PartyTicketUnlimitedWrapper") {}

}  // namespace qx
