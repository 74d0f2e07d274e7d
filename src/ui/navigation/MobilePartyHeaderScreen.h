#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/navigation/MobilePartyScreen.h"

namespace qx {

// A party screen under the party header bar: setupHeader takes the shared header (or one of its
// own), colours it, arms the back button and the device back key and chooses the header content;
// a loading wheel can stand below the bar.
class MobilePartyHeaderScreen : public MobilePartyScreen {
public:
    static constexpr std::uint32_t DEFAULT_HEADER_COLOR = 0x0060D1;

    MobilePartyHeaderScreen();
    ~MobilePartyHeaderScreen() override;

    // Unhooks the back signal, drops its listeners, takes the header clip off the screen (and
    // lets an own header go), then the base destroy.
    void destroy() override;

    std::uint32_t headerColor() const { return _headerColor; }
    // Also recolours a header already shown.
    virtual void setHeaderColor(std::uint32_t colour);

    // Shows a loading wheel centred below the header; removeLoadingWheel takes it away.
    void showLoadingWheel();
    void removeLoadingWheel();
    // The wheel shown now, or null.
    const DisplayObjectPtr& loadingWheel() const { return _loadingWheel; }

    // Dispatched when the armed back button or back key is pressed.
    Signal<>& onBackClicked() { return _onBackClicked; }
    // The header now set up, or null.
    IPartyHeaderView* header() const { return _header.get(); }

protected:
    // Takes the shared header (or, when owned, a new one), applies the header settings and arms
    // the back button and back key once; the header, or null when none could be had.
    IPartyHeaderView* setupHeader(bool owned = false);

    virtual double headerAlpha() const { return 1; }
    virtual bool hasBackButton() const { return true; }
    virtual bool autoUpdatePowerups() const { return true; }
    virtual std::string headerType() const { return IPartyHeaderView::TYPE_STATS_COINS; }
    virtual std::string headerText() const { return {}; }

private:
    void onBack();
    void disarmBack();

    std::shared_ptr<IPartyHeaderView> _header;
    bool _ownsHeader = false;
    std::uint32_t _headerColor = DEFAULT_HEADER_COLOR;
    bool _backArmed = false;
    Signal<> _onBackClicked;
    Connection _headerBack;
    NativeApplicationBackButtonUtil::Callback _backKey;
    DisplayObjectPtr _loadingWheel;
};

}  // namespace qx
