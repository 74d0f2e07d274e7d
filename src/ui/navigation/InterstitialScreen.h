#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/value/Value.h"
#include "interstitials/Interstitial.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IInterstitialScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The base of every full-screen interstitial, built with the interstitial record that chose it
// (an Interstitial, an object with its "id", or none): while shown, the app's blue stage colour and a close
// button at the top right that the Android back key mirrors; the display recorded in the
// rotation's history; the promotion tracking of its actions; and the two ways out, back into
// the waiting game flow (onClose) or straight home (closeAndGoToHomeScreen). Subclasses build
// their content on arrival, after the base's set-up, and register with
// QX_REGISTER_INTERSTITIAL so that lower code finds them by the name "InterstitialScreen".
class InterstitialScreen : public Sprite, public ITransitionScreen, public IInterstitialScreen, public IPageTracking {
public:
    // The stage colour while an interstitial is shown.
    static constexpr std::uint32_t STAGE_COLOR = 0x20A7FC;
    static constexpr const char* CLOSE_BUTTON_LINKAGE = "CloseButtonInterstitial";

    explicit InterstitialScreen(Value interstitial = {});
    ~InterstitialScreen() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override {}
    // Puts the stage colour found on arrival back, when it differs and is above 0.
    void prepareForTransitionOut() override;
    // "interstitial".
    std::string getTrackingName() const override { return "interstitial"; }

    // Records that type is an interstitial screen (and carries the markers), for lookups by
    // name. Use QX_REGISTER_INTERSTITIAL.
    static bool registerInterstitialClass(const std::type_info& type);

protected:
    // Follows orientation changes, sets the stage colour, shows the close button (or disables
    // the back key) and records the display. Overrides call the base first.
    virtual void onAddedToStage();
    // Puts the close button at the top right again.
    virtual void onOrientationChanged();
    // Stops following orientation changes, enables the back key and drops its dismiss action.
    virtual void removedFromStage();
    virtual void displayTheCloseButton();
    virtual void hideTheCloseButton();
    // Puts a loading wheel where the close button stands.
    virtual void positionLoadingCloseButton(const DisplayObjectPtr& loadingWheel);
    // A new loading wheel, white, playing at the centre of the stage; named "loadingWheel".
    MovieClipPtr addLoadingWheel();
    // Tracks "close", then onClose.
    virtual void trackCancelAndClose();
    // Back into the waiting game flow: the back key on, the click sound, the close button
    // removed, the quiz controller's interstitial-closed signal (at most once per arrival).
    virtual void onClose();
    // The promotion action of the interstitial's id; nothing without a record.
    virtual void trackAction(const std::optional<std::string>& promoRef = std::nullopt,
                             const std::string& promoAction = "click");
    // Abandons the game flow: the back key on, the click sound, the game cancelled, home.
    virtual void closeAndGoToHomeScreen();

    // The record's "id"; none without a record.
    std::optional<std::string> interstitialId() const;

    // Where the close that runs now came from: the close button, the back key, or the screen's
    // own code (everything else).
    enum class CloseSource { Code, CloseButton, BackKey };
    CloseSource closeSource() const { return _closeSource; }
    // The quiz controller's interstitial-closed signal, at most once per arrival.
    void signalCloseToGameFlow();
    // Drops this screen's back-key dismiss action.
    void dropBackKey();

    // The record the screen was built with; null when none.
    InterstitialPtr interstitial;
    // Set to false in a subclass's constructor to arrive without the close button.
    bool displayCloseButton = true;
    // The close button; null until shown.
    MovieClipPtr _closeButton;
    // Ends with the screen: its listeners and animations.
    Lifetime _life;

private:
    void placeCloseButton();
    void closeFrom(CloseSource source);

    std::uint32_t _previousStageColor = 0;
    // The flow was told of the close since the last arrival.
    bool _closeSignalled = false;
    CloseSource _closeSource = CloseSource::Code;
    ScopedConnection _orientation;
    NativeApplicationBackButtonUtil::Callback _dismiss;
};

}  // namespace qx

// Registers an interstitial screen class as one (in a .cpp, outside any namespace), after its
// QX_REGISTER_CLASS...
#define QX_REGISTER_INTERSTITIAL(Type)                                                                   \
    static_assert(std::is_base_of_v<::qx::InterstitialScreen, ::qx::Type>, #Type " is no InterstitialScreen"); \
    static const bool qx_interstitial_##Type [[maybe_unused]] =                                          \
        ::qx::InterstitialScreen::registerInterstitialClass(typeid(::qx::Type))
