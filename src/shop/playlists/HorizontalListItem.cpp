/*
 * Passes a click on the cell to the virtual onItemClicked; the hooks are empty here, so a subclass
 * overrides just those it needs.
 */
#include "shop/playlists/HorizontalListItem.h"

#include "platform/display/MouseEvent.h"

namespace qx {

HorizontalListItem::HorizontalListItem() {
    _click = addEventListener(MouseEvent::CLICK, [this](Event& event) { onItemClicked(event); }, _life);
}

HorizontalListItem::~HorizontalListItem() = default;

void HorizontalListItem::onItemClicked(Event&) {}
void HorizontalListItem::activate() {}
void HorizontalListItem::deactivate() {}

}  // namespace qx
