#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/native/ScreenRect.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IPictureViewerScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class Event;
class Shape;

// One picture full screen on black: it fits the stage, opens from where it was tapped, zooms
// by gesture steps between 0.8 and 4 times, follows the finger and snaps back so that no gap
// is left needlessly. A translucent bar on top holds the close button and, when asked, the
// confirm button; saveOrCancel tells which was pressed. A sharper picture arriving later takes
// the place of the first one at the same width on screen.
class BigPictureScreen : public Sprite,
                         public IPictureViewerScreen,
                         public ITransitionScreen,
                         public IPageTracking,
                         public IDestroyable {
public:
    // The size asked of the picture address.
    static constexpr int LOADED_SIZE = 2048;
    static constexpr double MIN_ZOOM = 0.8;
    static constexpr double MAX_ZOOM = 4;
    // Gestures paused this long end a zoom (ms).
    static constexpr TimeMs ZOOM_END_MS = 150;
    // The opening and the snap-back (s).
    static constexpr double TWEEN_SECONDS = 0.5;
    static constexpr double BAR_ALPHA = 0.7;
    static constexpr const char* CLOSE_BUTTON_LINKAGE = "ChatScreenPhotoCancelButton";
    static constexpr const char* CONFIRM_BUTTON_LINKAGE = "ChatScreenSendPhotoButton";

    // startRect: an object of x, y, width and height in stage pixels; firstPicture a BitmapData,
    // firstBitmap a display bitmap (or GIF player).
    explicit BigPictureScreen(const Value& picUrl = {}, const Value& saveButtonKey = {}, const Value& closeButtonKey = {},
                              const Value& firstPicture = {}, const Value& startRect = {},
                              const Value& firstBitmap = {});
    ~BigPictureScreen() override;

    std::string getTrackingName() const override { return "big chat image"; }
    // Shows a picture; a later one replaces the one shown at the same width on screen.
    void setBitmapData(const Value& picture) override;
    void setBitmapData(const BitmapDataPtr& picture);
    // Shows a display bitmap (a GIF player among them) over what is shown.
    void setBitmap(const DisplayObjectPtr& bitmap);
    FuturePtr saveOrCancel() override { return _saveOrCancel; }
    void destroy() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // One zoom step of a gesture.
    void zoomBy(double factor);
    void confirm();
    void cancel();

    const std::optional<std::string>& picUrl() const { return _picUrl; }
    const std::shared_ptr<Sprite>& picture() const { return _picture; }
    const DisplayObjectPtr& currentBitmap() const { return _currentBitmap; }
    double currentBaseScale() const { return _currentBaseScale; }
    const MovieClipPtr& closeButton() const { return _closeButton; }
    const MovieClipPtr& confirmButton() const { return _confirmButton; }
    const std::shared_ptr<Sprite>& topBar() const { return _topBar; }
    FuturePtr introDone() const { return _introDone; }

protected:
    // Starts loading the picture to show; the profile variant loads the player's.
    virtual void loadPicture();
    // Keeps the load of an address going while the viewer waits for it.
    void observeLoad(const std::string& url);

    Lifetime _life;

private:
    void onAddedToStage();
    void drawBackground();
    void drawTopBar();
    MovieClipPtr makeButton(const char* linkage, const std::string& key);
    void placeButtons();
    void runIntro();
    void onPress(Event& event);
    void onMove(Event& event);
    void onRelease();
    void snapBack();
    void stopSnap();
    void end();
    void onOrientationChanged();

    std::optional<std::string> _picUrl;
    std::optional<std::string> _saveButtonKey;
    std::string _closeButtonKey;
    BitmapDataPtr _initialBitmapData;
    DisplayObjectPtr _initialBitmap;
    std::optional<ScreenRect> _startRect;
    DisplayObjectPtr _currentBitmap;
    std::shared_ptr<Sprite> _picture = std::make_shared<Sprite>();
    std::shared_ptr<Shape> _background;
    std::shared_ptr<Sprite> _topBar;
    MovieClipPtr _closeButton;
    MovieClipPtr _confirmButton;
    double _currentBaseScale = 1;
    TriggerFuturePtr _saveOrCancel = std::make_shared<TriggerFuture>();
    TriggerFuturePtr _introDone;
    Timer _zoomTimer;
    Tween _snapTween;
    Tween _introTween;
    bool _built = false;
    bool _ended = false;
    bool _dragging = false;
    double _dragOffsetX = 0;
    double _dragOffsetY = 0;
    std::optional<std::string> _observedUrl;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    Lifetime _stageLife;
    ScopedConnection _orientation;
};

}  // namespace qx
