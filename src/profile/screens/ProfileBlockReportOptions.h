#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "server/ProfileId.h"
#include "ui/generic/SafeEventDispatcher.h"

namespace qx {

class PvPStatus;
class ScrollController;

// The more-options menu of another player's profile: a panel that slides down under the header
// over a white tint, with a coloured band behind the header, offering to block or unblock the
// player and to report them. The container (the profile screen) shows its pieces and outlives
// the menu.
class ProfileBlockReportOptions : public SafeEventDispatcher {
public:
    static constexpr const char* LINKAGE_NAME = "ProfileMoreOptions";
    static constexpr std::uint32_t TINT_COLOR = 0xFFFFFF;
    static constexpr double TINT_ALPHA = 0.6;
    static constexpr std::uint32_t VIP_BAND_COLOR = 0xEC3A4E;
    static constexpr std::uint32_t REGULAR_BAND_COLOR = 0x2DA8F8;
    // Design height of the band below the top safe-area offset.
    static constexpr double BAND_HEIGHT = 100;
    static constexpr double OPEN_DURATION = 1;
    static constexpr double CLOSE_DURATION = 0.8;
    static constexpr double TINT_CLOSE_DURATION = 0.5;

    explicit ProfileBlockReportOptions(DisplayObjectContainer& container);
    ~ProfileBlockReportOptions() override;
    ProfileBlockReportOptions(const ProfileBlockReportOptions&) = delete;
    ProfileBlockReportOptions& operator=(const ProfileBlockReportOptions&) = delete;

    // Opens the menu when it is closed and closes it when it is open; keeps every argument.
    // header: the profile's header clip (with backButton), kept on top while the menu is open.
    void toggle(const std::shared_ptr<PvPStatus>& pvpStatus, const ProfileId& profileId, bool isBackgroundVip,
                const std::shared_ptr<DisplayObjectContainer>& header,
                const std::shared_ptr<ScrollController>& scrollController, bool isProfileBlocked,
                const std::string& opponentName);
    // Closes the menu when it is open.
    void close();
    // The callback run after a successful unblock.
    void setRefresh(std::function<void()> refresh) { _refresh = std::move(refresh); }

    bool isOpen() const { return _isOpen; }
    // The pieces of the last opening; null once removed.
    const MovieClipPtr& panel() const { return _panel; }
    const std::shared_ptr<Sprite>& tint() const { return _tint; }
    const std::shared_ptr<Shape>& band() const { return _band; }

private:
    void open();
    void onBlock();
    void onUnblock();
    void onReport();
    // Stops the pieces' animations and takes them out.
    void removePieces();
    void setBackButtonAlpha(double alpha);

    DisplayObjectContainer* _container;
    bool _isOpen = false;
    MovieClipPtr _panel;
    std::shared_ptr<Sprite> _tint;
    std::shared_ptr<Shape> _band;
    std::shared_ptr<DisplayObjectContainer> _header;
    std::weak_ptr<ScrollController> _scrollController;
    bool _isBackgroundVip = false;
    std::shared_ptr<PvPStatus> _pvpStatus;
    ProfileId _profileId;
    std::string _opponentName;
    bool _isProfileBlocked = false;
    // Whether the block button unblocks (the profile was blocked when the menu opened).
    bool _unblocks = false;
    std::function<void()> _refresh;
    Lifetime _life;
    // Ends the listeners of the pieces of one opening.
    Lifetime _piecesLife;
};

}  // namespace qx
