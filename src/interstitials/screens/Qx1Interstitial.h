#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

// The full-screen notice that the first edition is discontinued: "download" opens the second
// edition's store page, "try" goes back to the game for 24 hours counted from the first try
// (kept on the device across logouts). No close button and no back key: once the trial is over
// the notice cannot be left.
class Qx1Interstitial : public InterstitialScreen, public IBackgroundColor {
public:
    static constexpr const char* STORAGE_KEY = "Qx1Interstitial.STORAGE_KEY";
    static constexpr const char* CONTENT_LINKAGE = "InterstitialQX1";
    static constexpr int TRIAL_HOURS = 24;
    // The alpha of the try button once the trial is over.
    static constexpr double DISABLED_ALPHA = 0.5;

    explicit Qx1Interstitial(Value interstitial = {});

    std::uint32_t bgColor() const override { return STAGE_COLOR; }

    // Hours of trial left at the server time now: 24 before any try, else 24 less the whole
    // hours since the first try, 0 from 24 hours on.
    static int hoursLeft(std::int64_t tryTimestamp, double now);

    // The server time of the first try; -1 before any.
    std::int64_t tryTimestamp() const { return _tryTimestamp; }
    // The content clip; null before the notice arrives and after it left.
    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    // Drops the buttons' handlers and every child; the back key stays off.
    void removedFromStage() override;

private:
    void buildContent();
    void onTry();
    void onDownload();

    std::int64_t _tryTimestamp = -1;
    MovieClipPtr _content;
    // The two buttons' click handlers.
    Lifetime _buttons;
};

}  // namespace qx
