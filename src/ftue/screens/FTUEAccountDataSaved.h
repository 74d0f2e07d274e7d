#pragma once

#include <memory>
#include <string>

#include "ftue/screens/FTUEScreenBase.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Juggler.h"

namespace qx {

// The returning player's short notice that the account was kept: the player's picture and name
// on an account button, a hold, then the whole screen slides away. Takes no input.
class FTUEAccountDataSaved : public FTUEScreenBase {
public:
    static constexpr const char* CLIP = "WelcomeScreen_FTUEAccountDataSaved";
    static constexpr const char* TRACKING_NAME = "ftue account data saved";
    static constexpr const char* DEFAULT_NAME = "ME";
    static constexpr int PICTURE_SIZE = 225;
    static constexpr double HOLD_SECONDS = 3;
    static constexpr double SLIDE_SECONDS = 1;
    // What stays of the screen above the bottom edge once it has slid away, in pixels.
    static constexpr double SLIDE_END_VISIBLE = 20;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;

    FTUEAccountDataSaved();
    ~FTUEAccountDataSaved() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }

    // The clip, once on the display.
    const MovieClipPtr& clip() const { return _clip; }
    // The signed-in player's first name, else login name, else "ME".
    static std::string displayName();

private:
    void build();
    void onEnd();

    MovieClipPtr _clip;
    Juggler _juggler;
    bool _ended = false;
    ScopedConnection _added;
    Lifetime _life;
};

}  // namespace qx
