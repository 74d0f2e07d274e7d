#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/Event.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IBasicScreen.h"

namespace qx {

class MoreHeader;

// A simple screen with a header strip: the upper-cased translation of its title key and a back
// button. It is built once, at its first arrival on the stage (subclasses call onAddedToStage
// first and then build their content); the back button and the back key go to the previous
// screen. On iOS devices with a safe area a blue strip fills the inset above the header.
class BasicScreen : public Sprite, public IDestroyable, public IPageTracking, public IBasicScreen {
public:
    // The colour of the safe-area strip.
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;

    // The page name, and the title's translation key (the page name when none is given).
    explicit BasicScreen(std::string screenName, std::optional<std::string> screenTitle = std::nullopt);
    ~BasicScreen() override;

    std::string getTrackingName() const override;
    // Takes the header off the screen; subclasses release their content and call it.
    void destroy() override;

    // The header now shown; null before the first arrival and after destroy.
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    // The back-key action the screen registered.
    const NativeApplicationBackButtonUtil::Callback& backCallback() const { return _backCallback; }

protected:
    // Runs once, at the first arrival on the stage: the safe-area strip, the header, the back key.
    virtual void onAddedToStage(Event& event);
    // Replaces the header by a new one.
    virtual void createHeader();
    // Plays the click, then goes back.
    virtual void onBack(Event& event);

    std::shared_ptr<MoreHeader> _header;
    std::string _screenName;
    std::string _screenTitle;

private:
    ScopedConnection _addedToStage;
    ScopedConnection _backClick;
    NativeApplicationBackButtonUtil::Callback _backCallback;
};

}  // namespace qx
