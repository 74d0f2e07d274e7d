#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Timeline.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PowerUpUIManager.h"
#include "ui/navigation/IPartyHeaderView.h"

namespace qx {

class HeaderVideoButtonHelper;
class TextField;

// The bar across the top of the party screens, over the header art clip: a back button and one
// of four contents (the ticket meter with its unlimited-ticket countdown and rewarded-video
// button, the coin counter, the power-up counter, or a title), each shown with a 0.3 s fade.
// The screen manager's shared bar moves from screen to screen and is never disposed.
class PartyHeaderView : public Sprite, public IPartyHeaderView {
public:
    // The source of the shops opened from the bar.
    static constexpr const char* SHOP_SOURCE = "PartyHeader";
    // The rewarded-video button's tracking source.
    static constexpr const char* VIDEO_BUTTON_SOURCE = "header video button";
    static constexpr TimeMs UNLIMITED_TICKET_TICK_MS = 1000;
    static constexpr double FADE_SECONDS = 0.3;

    explicit PartyHeaderView(std::shared_ptr<DisplayObjectContainer> clip);
    ~PartyHeaderView() override;

    DisplayObjectPtr clip() const override { return _clip; }
    std::uint32_t bgColor() const override { return _bgColor; }
    // Recolours the countdown digits, and redraws when the colour changed.
    void setBgColor(std::uint32_t colour) override;
    double bgAlpha() const override { return _bgAlpha; }
    void setBgAlpha(double alpha) override;
    void setBackButtonVisible(bool visible) override;
    Signal<>& onBackClicked() override { return _onBackClicked; }
    void setAutoUpdatePowerups(bool on) override;
    void setNumPowerups(int count) override;

    void showInboxAndTickets() override;
    void showStatsCoins() override;
    void showStatsWithPowerups() override;
    void showText(const std::string& text) override;
    // Hides the inbox button, its background and the request amount.
    void hideInboxButton();
    // The content shown now; null after construction.
    DisplayObjectPtr currentVisibleObject() const override { return _currentVisibleObject; }
    // Jumps the running content fade to its end.
    void finishFade();
    // The title shrinks to 0.65 about its centre and bounces back over 1.5 s.
    void bounceText();
    void updateVideoButtonState() override;
    // Switches the ticket meter's taps (and the video button).
    void setEnabled(bool enabled);
    // Withdraws the back key and every tap, stops following the power-ups and the countdown.
    void reset();
    void dispose() override;

    // Parts of the art (tests and the party screens that place them).
    const std::shared_ptr<DisplayObjectContainer>& ticketClip() const { return _ticketClip; }
    HeaderVideoButtonHelper* videoButton() const { return _videoButton.get(); }
    bool unlimitedTicketTimerRunning() const { return _unlimitedTicketTimer.active(); }

private:
    DisplayObjectPtr child(std::string_view path) const;
    std::shared_ptr<TextField> text(std::string_view path) const;
    void drawBG();
    void setCurrentVisibleObject(const DisplayObjectPtr& object);
    void updateUnlimitedTicketCountdown(bool fromTimer);
    void startUnlimitedTicketTimer();
    void hideInboxGroup();
    void onBack();
    void onPowerups(int count);
    void listenToPowerupsOnDisplay();

    std::shared_ptr<DisplayObjectContainer> _clip;
    std::shared_ptr<DisplayObjectContainer> _ticketClip;
    std::shared_ptr<Shape> _bg;
    Rectangle _bgRect;
    Timeline _fadeTimeline;
    bool _autoUpdatePowerups = false;
    std::uint32_t _bgColor = 0x0060D1;
    double _bgAlpha = 1;
    DisplayObjectPtr _currentVisibleObject;
    std::unique_ptr<HeaderVideoButtonHelper> _videoButton;
    std::optional<TextFormat> _powerupTextFormat;
    Signal<> _onBackClicked;
    Timer _unlimitedTicketTimer;
    PowerUpUIManager::SetCount _setPowerups;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    std::shared_ptr<TextField> _coinsText;
    std::shared_ptr<TextField> _ticketsText;
    ScopedConnection _backTap;
    ScopedConnection _ticketTap;
    ScopedConnection _powerupTap;
    ScopedConnection _clipAdded;
    ScopedConnection _clipRemoved;
    Lifetime _life;
    bool _disposed = false;
};

}  // namespace qx
