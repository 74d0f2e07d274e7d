/*
 * Keeps the pieces, the loaded details and the connections of one profile comparison together, so
 * the screen can leave and rejoin the stage without being drawn again. The pieces appear in steps:
 * the header, view, rows container and loader with the first draw, the details and list with the
 * loader's answer, and the scroll controller after the details. The pointer accessors return null
 * until their step has run.
 */
#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ILikedSongsView.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class MusicCompatibilityDetailList;
class ProfileDetails;
// Held in a unique_ptr, which needs the complete type where the destructor is compiled. The
// screen's destructor therefore has to stay in the .cpp, where the full header is included.
class ProfileDetailsLoaderView;
class ScrollController;

// How well the player's taste matches another player's: both pictures and names, the gauge
// that plays in and then shows the number, a description, and the three comparison tabs of
// MusicCompatibilityDetailList, whose rows scroll under the fixed part. The other player's
// details come from the cache or a fetch under a loading wheel.
class MusicCompatibilityScreen : public Sprite,
                                 public ITransitionScreen,
                                 public IPageTracking,
                                 public IDestroyable,
                                 public ILikedSongsView {
public:
    static constexpr const char* VIEW_LINKAGE = "profile_MusicCompatibilityView";
    // Compared letter for letter with the event coming from the view; a changed spelling would
    // leave the number unwritten.
    static constexpr const char* AMOUNT_VISIBLE = "CompatibiltyAmountVisible";
    static constexpr const char* INTRO_LABEL = "lowMidRange";
    // A design size, multiplied by the width ratio when the rows container is placed.
    static constexpr double ROWS_OVERLAP = 75;
    static constexpr double BOT_SHIFT = 10;
    static constexpr double SCROLL_PADDING = 90;
    // Replaces SCROLL_PADDING for good once the list first reports a rendered tab.
    static constexpr double RENDERED_SCROLL_PADDING = 20;

    explicit MusicCompatibilityScreen(const Value& profileId);
    ~MusicCompatibilityScreen() override;

    std::string getTrackingName() const override { return "music compatibility"; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;
    void destroy() override;
    void onLikedSongsUpdated() override;

    const std::string& profileId() const { return _profileId; }
    const std::shared_ptr<ProfileDetails>& profileDetails() const { return _details; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const MovieClipPtr& view() const { return _view; }
    const std::shared_ptr<MusicCompatibilityDetailList>& list() const { return _list; }
    const std::shared_ptr<Sprite>& scrollableContainer() const { return _scrollContainer; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }
    const std::unique_ptr<ProfileDetailsLoaderView>& loader() const { return _loader; }

private:
    void onAdded();
    void onRemoved();
    void draw();
    void buildHeader();
    void onDetails(const std::shared_ptr<ProfileDetails>& details);
    void fillView();
    void placeForTablets();
    void listenForAmount();
    void attachScroll(double padding);
    void onTabRendered();
    double headerBottom() const;
    void back();

    std::string _profileId;
    std::shared_ptr<ProfileDetails> _details;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _view;
    std::shared_ptr<MusicCompatibilityDetailList> _list;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<ScrollController> _scroll;
    // 0 means that the details have not been laid out yet.
    double _filledWidth = 0;
    std::unique_ptr<ProfileDetailsLoaderView> _loader;
    bool _drawn = false;
    // Never goes back to false, so the number is written at most once per screen.
    bool _amountWritten = false;
    double _scrollPadding = SCROLL_PADDING;
    // Set while the callback is registered and empty otherwise; the code uses it as the
    // registration flag.
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _orientationListener;
    ScopedConnection _amountListener;
    // Separate from _lifetime, so a header rebuild can end the old header's listeners and leave
    // the screen's own alone.
    Lifetime _headerLife;
    // Declared last and so destroyed first, before the members that the listeners bound to it use.
    Lifetime _lifetime;
};

}  // namespace qx
