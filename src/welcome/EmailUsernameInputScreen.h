#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class Shape;
class TextField;

// The search for an opponent by e-mail address or username: one input and a search button; the
// typed text, lower-cased, goes to the challenge controller.
class EmailUsernameInputScreen : public Sprite, public IPageTracking, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE_NAME = "UserInput";
    static constexpr const char* PAGE_NAME = "email username search";
    static constexpr double VIEW_GAP = 50;
    // The native input laid over the editor field.
    static constexpr const char* INPUT_ID = "EmailUsernameInputTextfield";

    EmailUsernameInputScreen();
    ~EmailUsernameInputScreen() override;

    std::string getTrackingName() const override { return PAGE_NAME; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    const MovieClipPtr& view() const { return _view; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }

    // The search: the click sound, then the input's text, lower-cased, to the controller.
    void search();

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void build();
    void makeInput();
    std::string typedText() const;
    void makeHeader();
    void back();
    void onOrientationChanged();

    std::shared_ptr<Shape> _background;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _view;
    std::shared_ptr<Shape> _safeAreaStrip;
    bool _built = false;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _addedToStage;
    ScopedConnection _removedFromStage;
    ScopedConnection _orientation;
    ScopedConnection _headerBack;
    Lifetime _life;
};

}  // namespace qx
