#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx {

class ScrollController;
class TextField;

// The base of the playlist grid screens: the shop header with back button and coin counter, a
// scrolling content area and a remembered scroll position; rebuilt from scratch each time it is
// put on the stage. Touches in the first 500 ms after construction do nothing.
class BasePlaylistListScreen : public Sprite, public IPageTracking {
public:
    static constexpr const char* HEADER_LINKAGE = "shopHeader";
    static constexpr const char* TABS_LINKAGE = "categoryScreenHeader";
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;

    explicit BasePlaylistListScreen(std::string source);
    ~BasePlaylistListScreen() override;

    virtual void resetVerticalScrollPosition();
    virtual void rememberVerticalScrollPosition();
    // The build, run on every addition to the stage.
    virtual void init();
    std::string getTrackingName() const override { return {}; }

    const std::string& source() const { return _source; }
    const MovieClipPtr& header() const { return _header; }
    const std::shared_ptr<Sprite>& scrollContent() const { return _scrollContent; }
    const std::shared_ptr<ScrollController>& scroller() const { return _scroller; }
    double lastScrollPosition() const { return _lastScrollPosition; }

protected:
    virtual void onClickCash();
    virtual void onAddHeader();
    virtual void onRemoveHeader();
    virtual void onBack();
    virtual void createScreen() {}
    virtual void createScroller();
    virtual void setupScrollController();
    // Makes a new shop header wired to back, the coin shop and the coin balance.
    void makeHeader();
    // Centres the header on tablets with its background over the full width and back at the edge.
    void layoutHeaderForTablet();
    // The header's bottom in stage units.
    double headerBottom() const;

    std::shared_ptr<Sprite> _scrollContent;
    std::shared_ptr<ScrollController> _scroller;
    MovieClipPtr _header;
    std::string _source;
    double _lastScrollPosition = 0;
    Lifetime _life;
    Lifetime _buildLife;

private:
    void onRemovedFromStage();

    bool _touchesBlocked = false;
    std::shared_ptr<TextField> _boundCash;
    NativeApplicationBackButtonUtil::Callback _backCallback;
};

}  // namespace qx
