#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/value/Value.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "ftue/screens/FTUEScreenBase.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenProperty.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The animated welcome of the onboarding: the host section, for returning players the party and
// shop sections, and the button that ends it; in its short form the record just picked stands in
// for the disco ball. One timeline counted in display frames drives it; the presenter decides the
// texts, page names and skips. Every animation runs on the screen's own juggler and ends with it.
class FTUEIntro : public FTUEScreenBase, public ITransitionScreen {
public:
    // The clips of the art.
    static constexpr const char* HOST_CLIP = "FTUE_IntroHost";
    static constexpr const char* BALL_CLIP = "FTUE_IntroBall";
    static constexpr const char* BUTTON_CLIP = "FTUE_IntroButton";
    static constexpr const char* PARTY_CLIP = "FTUE_IntroParty";
    static constexpr const char* SHOP_CLIP = "FTUE_IntroShop";
    // Shorter screens (in pixels, times the width scale) show no ball and no top decorations.
    static constexpr double MIN_STAGE_HEIGHT_FOR_TOP_ELEMENTS = 850;
    // The hold between parts, in seconds of display frames.
    static constexpr double HOLD_SECONDS = 7;
    // The frame at which the ball starts to drop.
    static constexpr int BALL_DROP_FRAME = 48;
    // The frames of the walking figure on which a foot lands.
    static constexpr int FOOTSTEP_FRAME_1 = 32;
    static constexpr int FOOTSTEP_FRAME_2 = 76;
    static constexpr std::uint32_t HOST_LINE_COLOR = 0x20A7FC;
    static constexpr std::uint32_t PARTY_LINE_COLOR = 0xFD9039;
    static constexpr std::uint32_t SHOP_LINE_COLOR = 0x23DB93;
    // The bottom lines' height, in design pixels: under the button's 10-pixel margin, with room
    // left between the two.
    static constexpr double LINE_HEIGHT = 3;
    // How far below the bottom edge the button waits, in design pixels.
    static constexpr double BUTTON_HIDDEN_DEPTH = 200;

    // data["presenter"] is required; without it the screen stays empty (logged).
    explicit FTUEIntro(const Value& data);
    ~FTUEIntro() override;

    std::string getTrackingName() const override;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The parts, for tests and tools.
    const std::shared_ptr<FTUEIntroPresenter>& presenter() const { return _presenter; }
    const MovieClipPtr& hostClip() const { return _host; }
    const MovieClipPtr& ballClip() const { return _ball; }
    const MovieClipPtr& buttonClip() const { return _button; }
    const std::shared_ptr<Shape>& hostLine() const { return _hostLine; }
    const MovieClipPtr& partyClip() const { return _party; }
    const MovieClipPtr& shopClip() const { return _shop; }
    const std::shared_ptr<Sprite>& textContainer() const { return _textContainer; }
    const std::shared_ptr<Sprite>& sectionContainer() const { return _sectionContainer; }
    // The running campaign's playlist art, centred on its middle in the section container;
    // null without a campaign. Empty until the art has loaded.
    const std::shared_ptr<Sprite>& campaignArt() const { return _campaignArt; }
    // The button has slid in and takes taps.
    bool buttonIn() const { return _buttonIn; }
    // The timeline's playhead in display frames.
    double timelineFrame() const;
    // The timeline's frame of a label (-1 without it).
    double labelFrame(const std::string& label) const;

private:
    struct Placed {
        DisplayObjectPtr object;
        std::shared_ptr<DisplayObjectContainer> parent;
        double x = 0;
        int index = 0;
    };

    double frames(double count) const;
    double fps() const;
    int frameOf(const MovieClipPtr& clip, const std::string& label) const { return getFrameNum(clip, label); }
    TweenOptions linear() const;
    void insertTween(const DisplayObjectPtr& target, double atFrame, double overFrames, const TweenProperties& properties,
                     const char* ease = "linear");
    void insertPlay(const MovieClipPtr& clip, double atFrame, const std::string& fromLabel, const std::string& toLabel);
    void insertCall(double atFrame, std::function<void()> fn);

    void buildClips();
    // The subtext under the title's lines, however many the title takes.
    void placeSubtext();
    void buildLines();
    void place();
    void placeButton();
    void buildTimeline();
    double buildPartOne();
    double buildFullParts(double partOneEnd);
    double buildPlaylistSelected();
    void buildButtonAndEnd(double at);

    void onAddedToStage();
    void onStageTap();
    void onButtonTap();
    void skipToButton();
    void onButtonArrived();
    void slideHostAway();
    void hostSlideEnded();
    void removeParty();
    void startFootsteps();
    void stopFootsteps();
    void removeShop();
    void returnHost();
    void hostReturned();
    void playlistFadeEnded();
    void buildCampaignArt();
    void placeCampaignArt();
    void showCampaignArt(const BitmapDataPtr& picture);
    void insertCampaignArtGrowth(double atFrame, double overFrames);
    void finish();

    std::shared_ptr<FTUEIntroPresenter> _presenter;
    bool _full = false;
    bool _selected = false;
    Juggler _juggler;
    Timeline _timeline;
    MovieClipPtr _host, _ball, _button, _party, _shop;
    MovieClipPtr _character;
    std::shared_ptr<TextField> _title, _subtext, _buttonText;
    std::shared_ptr<Sprite> _sectionContainer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _textContainer = std::make_shared<Sprite>();
    std::shared_ptr<Shape> _hostLine, _partyLine, _shopLine;
    DisplayObjectPtr _record;
    std::optional<FTUEIntroPresenter::Campaign> _campaign;
    std::shared_ptr<Sprite> _campaignArt;
    DisplayObjectPtr _subtextPart;
    double _subtextY = 0;
    // The title field's design width, before the stage widened it.
    std::optional<double> _titleWidth;
    std::vector<Placed> _awayFromDisplay;
    double _textY = 0;
    double _buttonRestY = 0;
    bool _started = false;
    bool _buttonIn = false;
    bool _inputEnabled = true;
    bool _skipped = false;
    bool _hostAway = false;
    bool _hostBack = false;
    bool _ballGone = false;
    bool _finished = false;
    ScopedConnection _added;
    ScopedConnection _stageTaps;
    ScopedConnection _buttonTaps;
    ScopedConnection _footsteps;
    ScopedConnection _orientation;
    Lifetime _life;
};

}  // namespace qx
