#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

class TextField;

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
    // The try button's label, in a part that moves with the button's face when pressed.
    static constexpr const char* TRY_LABEL_PATH = "tryButton.label.text";
    // The try label takes two lines where one would draw it under this share of the download
    // label's size.
    static constexpr double TWO_LINES_BELOW_SHARE = 0.9;
    // Two lines are kept only where they draw the label at least this much larger than one.
    static constexpr double TWO_LINES_GAIN = 1.1;

    explicit Qx1Interstitial(Value interstitial = {});

    std::uint32_t bgColor() const override { return STAGE_COLOR; }

    // Hours of trial left at the server time now: 24 before any try, else 24 less the whole
    // hours since the first try, 0 from 24 hours on.
    static int hoursLeft(std::int64_t tryTimestamp, double now);

    // The server time of the first try; -1 before any.
    std::int64_t tryTimestamp() const { return _tryTimestamp; }
    // The content clip; null before the notice arrives and after it left.
    const MovieClipPtr& content() const { return _content; }

    // The try label fitted to its box: on one line, or on two, the hours left on the second,
    // where one line would draw it well below the download label and two draw it larger; two
    // lines take a box grown to hold them at the label's size. Returns how much the box grew.
    static double fitTryLabel(const std::shared_ptr<TextField>& label, const std::shared_ptr<TextField>& download);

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
