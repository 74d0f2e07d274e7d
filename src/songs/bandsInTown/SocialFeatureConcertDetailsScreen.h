#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IConcertDetailsScreen.h"

namespace qx {

class BandsInTownEventData;
class MoreHeader;

// One concert: its artists, date and venue, the ticket button when it has a ticket link, a
// venue button for directions and the link to the concert service's app. Built at its first
// arrival; back runs the close callback and goes to the previous screen.
class SocialFeatureConcertDetailsScreen final : public Sprite, public IConcertDetailsScreen, public IPageTracking {
public:
    static constexpr const char* TRACKING_NAME = "on tour info";
    static constexpr const char* VIEW_LINKAGE = "SocialFeatureConcertDetails";
    static constexpr const char* TICKET_COUNTER = "bandsintown_buyTicketsURLOpened";
    static constexpr const char* ANDROID_STORE_PAGE = "market://details?id=com.bandsintown";
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;

    explicit SocialFeatureConcertDetailsScreen(std::shared_ptr<BandsInTownEventData> concert);
    ~SocialFeatureConcertDetailsScreen() override;

    void setCloseCallback(std::function<void()> callback) override { _closeCallback = std::move(callback); }
    std::string getTrackingName() const override { return TRACKING_NAME; }

    // The artists, each followed by a line break.
    static std::string artistsText(const BandsInTownEventData& concert);
    // The venue's city, region and country joined with ", " (empty parts kept).
    static std::string cityLine(const BandsInTownEventData& concert);

    const MovieClipPtr& view() const { return _view; }
    const std::shared_ptr<BandsInTownEventData>& concert() const { return _concert; }
    // Leaves as the back button does.
    void back();

private:
    void build();
    void onTicketTap();
    void onPoweredByTap();

    std::shared_ptr<BandsInTownEventData> _concert;
    std::function<void()> _closeCallback;
    MovieClipPtr _view;
    std::shared_ptr<MoreHeader> _header;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    bool _leaving = false;
    Lifetime _life;
    ScopedConnection _addedToStage;
};

}  // namespace qx
