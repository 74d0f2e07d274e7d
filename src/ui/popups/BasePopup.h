#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "ui/popups/IPopupHeader.h"

namespace qx {

// The base of every popup: one view clip bound to the screen manager's shared overlay, to the
// back key, to orientation changes and to promotion tracking, with the standard slide-in and
// slide-out. Removal runs at most once; a popup that the screen manager takes away without
// its own removal (displaced) runs nothing from then on.
class BasePopup : public Sprite {
public:
    explicit BasePopup(std::optional<std::string> trackingName = std::nullopt);
    ~BasePopup() override;

    // Dispatched at the end of the popup's own removal.
    Signal<> removed;

    // The view's background size in its own units, else its displayed size; 0 without a view.
    double popupWidth() const;
    double popupHeight() const;

    // Whether the popup's own removal has run, and whether it was displaced instead.
    bool isRemoved() const { return _removed; }
    bool isDisplaced() const { return _displaced; }
    // The balance header shown, if any.
    const std::shared_ptr<IPopupHeader>& header() const { return _header; }

    // Makes the balance headers; a feature installs the maker of each kind.
    using HeaderFactory = std::function<std::shared_ptr<IPopupHeader>(bool autoUpdate)>;
    static void setCoinsHeaderFactory(HeaderFactory factory);
    static void setPowerupsHeaderFactory(HeaderFactory factory);
    static void setTicketsHeaderFactory(HeaderFactory factory);
    static void setPackHeaderFactory(HeaderFactory factory);
    static void resetInstance();

protected:
    virtual void onOrientationChanged();
    virtual void onMouseDown(Event& event);
    virtual void animateIn(std::function<void()> callback = nullptr);
    virtual void animateViewIn(std::function<void()> callback = nullptr);
    virtual void animateOut();
    virtual void animateViewOut(std::function<void()> callback = nullptr);
    virtual void trackCancelAndDismissPopup(Event* event = nullptr);
    virtual void trackAction(std::optional<std::string> promoRef = std::nullopt);
    // Removes the popup; subclasses call it first and then run their callbacks. Returns false
    // when the removal had already run (or the popup was displaced): then nothing may run.
    virtual bool dismissPopup();
    virtual void addPowerupsHeader(bool autoUpdate = true);
    virtual void addCoinsHeader(bool autoUpdate = true);
    virtual void addTicketsHeader(bool autoUpdate = true);
    virtual void addPackHeader();
    virtual void addHeader(std::shared_ptr<IPopupHeader> header);
    virtual void removeHeader();

    // Runs when the popup first arrives on the display (subclasses build their view here).
    virtual void addedToStage() {}
    // Starts the popup's own removal: false when it already ran or the popup was displaced;
    // otherwise marks it removed and drops the orientation and overlay listeners.
    bool beginOwnRemoval();

    std::shared_ptr<DisplayObjectContainer> _view;
    std::shared_ptr<IPopupHeader> _header;
    std::shared_ptr<Sprite> _overlay;
    std::optional<std::string> _trackingName;
    Lifetime _life;

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void releaseListeners();

    bool _built = false;
    bool _removed = false;
    bool _displaced = false;
    ScopedConnection _overlayClick;
    ScopedConnection _overlayDown;
    ScopedConnection _orientation;
};

}  // namespace qx
