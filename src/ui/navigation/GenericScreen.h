#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx {

class InteractiveObject;
class MoreHeader;
class Shape;

// A simple screen rebuilt at every arrival on the stage: a header with the title the subclass
// put into _headerText (already translated) and the content the subclass builds in setup().
// Subclasses tear down in onRemovedFromStage what setup built. The back button and the back key
// go to the previous screen.
class GenericScreen : public Sprite, public virtual IPageTracking {
public:
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;
    static constexpr const char* MISSING_TITLE_ERROR = "Please provide the translation for the header!";
    static constexpr const char* MISSING_SETUP_ERROR = "Please implement the setup method!";

    GenericScreen();
    ~GenericScreen() override;

    // The class name without its package.
    std::string getTrackingName() const override;

protected:
    // At every arrival: the scale, the header, the content, then the safe-area strip on top.
    virtual void onAddedToStage(Event& event);
    // Builds _screen; the subclass's job (the base logs a programming error).
    virtual void setup();
    // Builds _header from _headerText.
    virtual void makeHeader();
    // Plays the click, then goes back.
    virtual void back(const std::shared_ptr<InteractiveObject>& button);
    // Empty here: subclasses release what setup built.
    virtual void onRemovedFromStage(Event& event);

    MovieClipPtr _screen;
    std::shared_ptr<MoreHeader> _header;
    std::string _headerText;
    // False before the header is made: no back button and no back-key action.
    bool _hasBackButton = true;
    double _scale = 1;

private:
    ScopedConnection _addedToStage;
    ScopedConnection _removedFromStage;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    std::shared_ptr<Shape> _safeAreaStrip;
    bool _setupMissing = false;
};

}  // namespace qx
