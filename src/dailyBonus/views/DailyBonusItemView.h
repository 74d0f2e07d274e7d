#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "dailyBonus/views/IDailyBonusItemView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TimelineItem.h"
#include "platform/tween/Tween.h"

namespace qx {

class DailyBonusItemReward;
class TextField;

// The base view of a calendar card and the factory of the card views. It neither owns the item
// (the player's calendar does) nor the clip (the calendar container does); it owns one timeline
// for its animations, emptied before each of them.
class DailyBonusItemView : public IDailyBonusItemView {
public:
    // The second-design card art's face-up side; only it carries the doubled marks.
    static constexpr const char* CARD_BACK_V2 = "dailyCardBackV2";
    // The card of an ordinary day with a playlist reward.
    static constexpr const char* PLAYLIST_CARD = "_9CardsCard";
    // Every move of the details, the return and the revive lasts this long.
    static constexpr double MOVE_SECONDS = 1.0;
    // The delay of the texts and marks that follow the move.
    static constexpr double TEXT_DELAY = 0.3;
    // The eases.
    static constexpr const char* STRONG_OUT = "strongOut";
    static constexpr const char* STRONG_IN_OUT = "strongInOut";
    static constexpr const char* BACK_IN = "backIn";
    static constexpr const char* CARD_FLIP = "cardFlip";
    static constexpr const char* CUSTOM_BOUNCE = "customBounce";

    // The view of a card for its editor clip, already drawn: a surprise card for a redo pick, the
    // seventh-day and last-day cards, the playlist card (which takes the editor clip's place),
    // else the ordinary card.
    static IDailyBonusItemViewPtr getBonusItemView(const DailyBonusItemPtr& item, const MovieClipPtr& clip);
    // Sets the icon frame of the reward on a face-up side and, on second-design art, its marks.
    static void updateIconFromReward(const DailyBonusItemReward& reward, const MovieClipPtr& clip,
                                     bool shouldDisplayMediumIcon = false);

    DailyBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip, MovieClipPtr rewardClip, MovieClipPtr iconClip,
                       MovieClipPtr faceDownClip);
    ~DailyBonusItemView() override;
    DailyBonusItemView(const DailyBonusItemView&) = delete;
    DailyBonusItemView& operator=(const DailyBonusItemView&) = delete;

    const DailyBonusItemPtr& item() const override { return _item; }
    void setItem(const DailyBonusItemPtr& item) override;
    const MovieClipPtr& clip() const override { return _clip; }
    // The face-up state when the item has been given, else the face-down state; then the icon.
    void updateItem() override;
    FuturePtr showDetails(bool now = false) override;
    FuturePtr returnToLast() override;
    FuturePtr doFlipAnimation() override;
    FuturePtr doZoomAnimation() override;
    DisplayObjectPtr getIcon() const override;
    double startX() const override { return _startX; }
    double startY() const override { return _startY; }
    void showFaceDownState() override;
    FuturePtr showRevive() override;
    void updateTextTitle() override;
    // Empties the timeline unfinished and stops forwarding clicks; the clip stays.
    void destroy() override;

    // Whether the card has shown its face in a turn.
    bool isFlipped() const { return _isFlipped; }
    // The view's timeline (tests and subclasses).
    const Timeline& timeline() const { return _timeline; }

protected:
    // Forwards the card clip's clicks; the factory calls it once the view is shared.
    void listenToClicks();
    virtual void showFaceUpState();
    virtual void updateIcon();
    virtual std::string getTitleText();
    virtual void setNotYetText(const std::shared_ptr<TextField>& field);
    virtual void setFacedownDetailsTitle();
    virtual void addDetailsTweens(std::vector<TimelineItem>& group);
    virtual void addReturnTweens(std::vector<TimelineItem>& group);
    virtual void prepareRevive();
    // Finishes the timeline at once, running its callbacks, then empties it.
    virtual void clearTimeline();

    // The details, with or without switching the face-down side to "details".
    FuturePtr runDetails(bool now, bool faceDownToDetails);
    // The turn of the base.
    FuturePtr runFlip();
    // Neither given nor today's card.
    bool isFaceDown() const;
    bool isDouble() const;
    // The target angle of a turn: 0 when turned past 89°, else -180.
    double flipTarget() const;
    // Swaps the faces once the turn passes -89°.
    void checkFace();
    void bringToFront();
    // The card clip to scale 1 at the container's origin.
    TimelineItem cardToCentre(double seconds = MOVE_SECONDS) const;
    // The card clip back to its start scale and position.
    TimelineItem cardBack() const;
    // A fade of target to alpha over a second (a null target: an empty step).
    static Tween fade(const DisplayObjectPtr& target, double alpha, double delay = 0, double seconds = MOVE_SECONDS);
    // A tween of target on the strong ease-out.
    static Tween move(const DisplayObjectPtr& target, const TweenProperties& properties, double delay = 0,
                      double seconds = MOVE_SECONDS);

    // Children by name; null when absent or of another kind.
    static DisplayObjectPtr child(const DisplayObjectPtr& parent, const std::string& name);
    static MovieClipPtr childClip(const DisplayObjectPtr& parent, const std::string& name);
    static std::shared_ptr<TextField> childText(const DisplayObjectPtr& parent, const std::string& name);
    static void setAlpha(const DisplayObjectPtr& object, double alpha);
    static void setVisible(const DisplayObjectPtr& object, bool visible);
    // Shows the frame of a label when the clip has it.
    static bool gotoLabel(const MovieClipPtr& clip, const std::string& label);
    // Appends only the steps that hold a tween.
    static void add(std::vector<TimelineItem>& group, const Tween& tween);

    DailyBonusItemPtr _item;
    MovieClipPtr _clip;
    MovieClipPtr _rewardClip;
    MovieClipPtr _iconClip;
    MovieClipPtr _faceDownClip;
    double _startX = 0;
    double _startY = 0;
    double _startScale = 1;
    bool _isFlipped = false;
    Lifetime _life;
    Timeline _timeline;
    TriggerFuturePtr flippedFuture;
    Connection _click;
};

}  // namespace qx
