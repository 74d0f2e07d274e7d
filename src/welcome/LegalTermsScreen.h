#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx {

class MoreHeader;
class ScrollController;
class Shape;

// The legal notice of the app for the player's region: the page "LegalTerms" on the frame of
// the region (or "default"), scrolled under a header, with the privacy, support and terms links,
// the version line and, on frames that carry it, the music-licensing organisation's link.
// Links open in the system's browser (http and https only). Built once, when first added to
// the stage.
class LegalTermsScreen : public Sprite, public IPageTracking {
public:
    // The regions with a frame of their own.
    static const std::vector<std::string> SUPPORTED_LOCALES;
    static constexpr const char* DEFAULT_FRAME = "default";
    static constexpr const char* PAGE_LINKAGE_NAME = "LegalTerms";
    // The fixed build identifier of the version line.
    static constexpr const char* BUILD_ID = "0991ra74v9";
    // Added below the page's measured bounds to its scrollable area.
    static constexpr double SCROLL_PADDING = 50;

    LegalTermsScreen();
    ~LegalTermsScreen() override;

    std::string getTrackingName() const override { return "legal terms"; }

    // The frame label for a content region: its own frame, else "default".
    static std::string frameNameFor(const std::string& region);
    // The help centre's home page, on the configured host.
    static std::string helpCenterUrl();
    // Opens an http or https address in the system's browser; any other address is refused
    // (logged) and nothing opens. Whether it was opened.
    static bool openLink(const std::string& url);

    const MovieClipPtr& legalTerms() const { return _legalTerms; }
    const std::string& targetFrameName() const { return _targetFrameName; }
    const std::string& legalTermsLink() const { return _legalTermsLink; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }
    // Whether the page's texts and links are set up (after the frame wait).
    bool linksReady() const { return _linksReady; }

private:
    void build();
    void makeHeader();
    void layoutForTablet();
    void setupScroll();
    void onEnterFrame();
    void setupPage();
    void setupLink(const std::string& linkName, std::function<std::string()> address);
    void back();
    void onOrientationChanged();
    void onRemoved();

    bool _built = false;
    bool _linksReady = false;
    MovieClipPtr _legalTerms;
    std::string _targetFrameName;
    std::string _legalTermsLink;
    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Shape> _background;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<Shape> _safeAreaStrip;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _addedToStage;
    ScopedConnection _removedFromStage;
    ScopedConnection _orientationListener;
    ScopedConnection _frameWait;
    ScopedConnection _headerBackListener;
    Lifetime _lifetime;
};

}  // namespace qx
