#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageContextTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class LoadingOverlay;
class MoreHeader;
class PvPStatus;
class ScrollController;
class StatsScreenContent;
class User;

// The head-to-head stats page with one opponent, under a header: the most chosen playlists and
// the games won (StatsScreenContent), from the weekly history the chat controller fetches each
// time the page is built, under a loading cover until it arrives. A previous opponent without
// history gets only the stats-unavailable message and no request.
class StatsScreen : public Sprite,
                    public ITransitionScreen,
                    public IPageContextTracking,
                    public IBackgroundColor,
                    public IDestroyable {
public:
    static constexpr const char* UNAVAILABLE_LINKAGE = "profile_StatsUnavailable";
    static constexpr std::uint32_t BACKGROUND_COLOR = 0xFFFFFF;
    // The design height a phone fits below the header.
    static constexpr double PHONE_CONTENT_HEIGHT = 770;
    static constexpr double UNAVAILABLE_PHONE_WIDTH = 0.8;
    static constexpr double FADE_SECONDS = 0.3;

    StatsScreen(std::shared_ptr<PvPStatus> pvpStatus, std::shared_ptr<User> user);
    ~StatsScreen() override;

    std::string getTrackingName() const override { return "stats"; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    std::uint32_t bgColor() const override { return BACKGROUND_COLOR; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;
    void destroy() override;

    // The container's scale on a phone.
    static double phoneScale(double stageWidth, double stageHeight, double headerHeight);

    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<Sprite>& container() const { return _container; }
    const std::shared_ptr<StatsScreenContent>& content() const { return _content; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return _loadingOverlay; }
    const MovieClipPtr& unavailable() const { return _unavailable; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }
    const std::shared_ptr<Sprite>& fade() const { return _fade; }

private:
    void onAdded();
    void onRemoved();
    void draw();
    void buildHeader();
    void placeContainer();
    void showUnavailable();
    void onStats(const Value& weeks);
    void attachScroll();
    double headerBottom() const;
    void back();

    std::shared_ptr<PvPStatus> _pvpStatus;
    std::shared_ptr<User> _user;
    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Sprite> _container;
    std::shared_ptr<StatsScreenContent> _content;
    std::shared_ptr<LoadingOverlay> _loadingOverlay;
    MovieClipPtr _unavailable;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<Sprite> _fade;
    bool _drawn = false;
    double _scale = 1;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _orientationListener;
    Lifetime _headerLife;
    Lifetime _lifetime;
};

}  // namespace qx
