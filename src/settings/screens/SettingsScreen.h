#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class DisplayObjectContainer;
class MoreHeader;
class MovieClip;
class ScrollController;

// The settings menu: the entries to the profile editing, the account, the language, the
// notification, game and privacy settings, the help centre, the issue report, the credits, the
// legal terms, the follow-us links and the log-out, scrolling below the header.
class SettingsScreen final : public Sprite, public ITransitionScreen, public IPageTracking, public IDestroyable {
public:
    static constexpr const char* PAGE_NAME = "settings";
    static constexpr const char* VIEW_LINKAGE = "SettingsView";

    SettingsScreen();
    ~SettingsScreen() override;

    std::string getTrackingName() const override { return PAGE_NAME; }
    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;
    void destroy() override {}

    const std::shared_ptr<MovieClip>& view() const { return _view; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }

    // Sends the page view of the address, then opens it with the signed support data.
    static void openWebPage(const std::string& address);

private:
    void build();
    void fillContent();
    void writeTexts();
    void wireInput();
    void setUpScrolling();
    void removeScrolling();
    void onRemoved();
    void unregisterVipLine();
    void onEntry(const std::string& entry);

    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<MovieClip> _view;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<DisplayObjectContainer> _vipLine;
    NativeApplicationBackButtonUtil::Callback _backKey;
    Lifetime _life;
    Lifetime _buildLife;
};

}  // namespace qx
