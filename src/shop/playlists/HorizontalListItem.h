#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"

namespace qx {

// The base of the shop's list cells: a tap on the cell reaches onItemClicked; the lists call
// activate and deactivate as the cell comes near the screen or leaves it.
class HorizontalListItem : public Sprite {
public:
    HorizontalListItem();
    ~HorizontalListItem() override;

    // The tap on the cell.
    virtual void onItemClicked(Event& event);
    // The cell came near the visible area.
    virtual void activate();
    // The cell left it.
    virtual void deactivate();

protected:
    Lifetime _life;

private:
    ScopedConnection _click;
};

using HorizontalListItemPtr = std::shared_ptr<HorizontalListItem>;

}  // namespace qx
