#pragma once

#include <functional>
#include <memory>

#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "playlists/FourthSlotButton.h"
#include "playlists/PickPlaylistFooter.h"
#include "ui/IDestroyable.h"

namespace qx {

// What the pick screen needs of the view that draws it: header, fourth slot, footer and banner.
class IPickAPlaylistView : public IDestroyable {
public:
    using Action = std::function<void()>;

    ~IPickAPlaylistView() override = default;

    virtual void createHeader(bool showBackButton, Action onBackClick) = 0;
    // Places a new fourth slot; the height below which the list begins.
    virtual double createFeatureContent(FourthSlotButton::ClickCallback clickCallback, bool forcePurchasePlaylist = false) = 0;
    virtual const MovieClipPtr& header() const = 0;
    // The header's displayed height.
    virtual double headerHeight() const = 0;
    // Lays the header's title out from left to right (in the header's units) and fits it there
    // anew: a header widened on a tablet gives its title the room.
    virtual void fitTitle(double left, double right) = 0;
    // A new footer whose more-playlists button runs clickCallback.
    virtual PickPlaylistFooterPtr createFooter(Action clickCallback) = 0;
    // Lays a promotion banner over the top of the content when one is due.
    virtual void checkToasts(double maskHeight) = 0;
    virtual bool hasPowerUpButton() const = 0;
    // Dispatched when the fourth slot asks to be taken off the screen.
    virtual Signal<>& remove4thSlot() = 0;
};

}  // namespace qx
