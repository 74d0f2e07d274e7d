#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/AbstractProxy.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IAchievementsScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class ScrollController;

// A player's achievements, one slot per achievement level in the server's order under the
// header, scrolling vertically. The list comes from the achievement controller (the progress
// reply, or the cached details of another player) or, when the player's details were not
// cached at the first arrival, from the details once they are stored; until then a loading
// wheel turns. The list is shown once the screen's transition has completed.
class AchievementsScreen : public Sprite,
                           public ITransitionScreen,
                           public IPageTracking,
                           public IDestroyable,
                           public IAchievementsScreen {
public:
    static constexpr const char* SLOT_LINKAGE = "profile_AchievementSlot";
    static constexpr const char* LOCKED_LABEL = "locked";
    static constexpr double PADDING_LIST_TOP = 2;
    static constexpr double SLOT_GAP = 10;
    // Below the last slot, in design units.
    static constexpr double SCROLL_PADDING = 50;
    // The picture's side in design units, and its opacity until the achievement is earned.
    static constexpr double PICTURE_SIZE = 80;
    static constexpr double UNEARNED_ALPHA = 0.2;

    explicit AchievementsScreen(const Value& profileId);
    ~AchievementsScreen() override;

    std::string getTrackingName() const override { return "achievements"; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;
    void destroy() override;
    // Stores the list and shows it (once the transition has completed).
    void setAchievementsList(const Value& achievements) override;

    // Writes one achievement into a slot clip.
    static void fillSlot(MovieClip& slot, const Value& achievement);

    const std::string& profileId() const { return _profileId; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::vector<MovieClipPtr>& slots() const { return _slots; }
    // The turning wheel; null once a list is shown.
    const MovieClipPtr& wheel() const { return _wheel; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }
    const std::shared_ptr<Sprite>& content() const { return _content; }

private:
    void onAdded();
    void onRemoved();
    void build();
    void buildHeader();
    void waitForDetails();
    void onDetailsStored();
    void displayList();
    void attachScroll();
    void placeContent();
    void updateVisibleSlots();
    double headerBottom() const;
    void back();

    std::string _profileId;
    Value _achievements;
    bool _hasList = false;
    bool _transitionComplete = false;
    bool _built = false;
    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<Sprite> _list;
    std::vector<MovieClipPtr> _slots;
    double _slotPitch = 0;
    MovieClipPtr _wheel;
    std::shared_ptr<ScrollController> _scroll;
    AbstractProxy::ListenerPtr _detailsListener;
    double _lastWindowTop = -1;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _orientationListener;
    ScopedConnection _frameListener;
    Lifetime _headerLife;
    Lifetime _lifetime;
};

}  // namespace qx
