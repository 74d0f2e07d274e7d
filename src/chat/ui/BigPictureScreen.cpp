/*
 * Shows one picture full screen and reports through a future whether the user confirmed or
 * cancelled. The constructor only keeps its arguments; the first time on stage builds the layers,
 * shows the first picture and starts the load of the sharper one. The bitmap is fitted and centred
 * inside the _picture sprite, and the opening, zoom and drag act on that sprite, so a bitmap can
 * be swapped without disturbing them. Zooms and drags finish in snapBack. Confirm, cancel and
 * destroy lead to end(), which stops input once the future is settled.
 */
#include "chat/ui/BigPictureScreen.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/GifPlayer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TransformGestureEvent.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IPartyHeaderView.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BigPictureScreen, "chat.ui", [](const std::vector<qx::Value>& a) {
    // Arguments left out by the caller become null values, which the constructor treats as absent.
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::BigPictureScreen>(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5)));
});
QX_REGISTER_INTERFACE(BigPictureScreen, IPictureViewerScreen);
QX_REGISTER_INTERFACE(BigPictureScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(BigPictureScreen, IPageTracking);
QX_REGISTER_INTERFACE(BigPictureScreen, IDestroyable);

namespace qx {

namespace {

// Empty text counts as absent, so an empty save key gives no confirm button and an empty close key
// falls back to the default label.
std::optional<std::string> textOf(const Value& v) {
    if (!v.isText() || v.toText().empty()) return std::nullopt;
    return v.toText();
}

std::optional<ScreenRect> rectOf(const Value& v) {
    if (!v.isObject()) return std::nullopt;
    return ScreenRect{v.get("x").toNumber(), v.get("y").toNumber(), v.get("width").toNumber(),
                      v.get("height").toNumber()};
}

// The size is asked for at each use, so layout code run after a rotation works with the new one.
double stageW() { return UIUtils::stageWidth(); }
double stageH() { return UIUtils::stageHeight(); }

}  // namespace

BigPictureScreen::BigPictureScreen(const Value& picUrl, const Value& saveButtonKey, const Value& closeButtonKey,
                                   const Value& firstPicture, const Value& startRect, const Value& firstBitmap)
    : _saveButtonKey(textOf(saveButtonKey)),
      _closeButtonKey(textOf(closeButtonKey).value_or("CANCEL_BTN")),
      _initialBitmapData(firstPicture.as<BitmapData>()),
      _initialBitmap(firstBitmap.as<DisplayObject>()),
      _startRect(rectOf(startRect)) {
    // The size joins an existing query with "&" and otherwise starts one: "a.jpg" becomes
    // "a.jpg?size=2048", "a.jpg?v=1" becomes "a.jpg?v=1&size=2048".
    if (const auto url = textOf(picUrl))
        _picUrl = *url + (url->find('?') == std::string::npos ? "?size=" : "&size=") + std::to_string(LOADED_SIZE);
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
}

// Covers a screen dropped without an explicit destroy(); after one, the future is already settled
// and is left alone.
BigPictureScreen::~BigPictureScreen() { destroy(); }

void BigPictureScreen::onAddedToStage() {
    // Being added to a stage again must not build a second set of layers and listeners.
    if (_built) return;
    _built = true;
    // The order of adding is the stacking order: background, picture, then the bar with its
    // buttons on top.
    _background = std::make_shared<Shape>();
    addChild(_background);
    drawBackground();
    // The sprite's origin sits at the stage centre and bitmaps are placed at minus half their
    // size, so scaling the sprite zooms about the picture's middle.
    _picture->setX(stageW() / 2);
    _picture->setY(stageH() / 2);
    addChild(_picture);
    // Bitmap data wins when both kinds of first picture were given.
    if (_initialBitmapData)
        setBitmapData(_initialBitmapData);
    else if (_initialBitmap)
        setBitmap(_initialBitmap);
    // Runs after the first picture is in place, so that a loaded one replaces it at its width on
    // screen. The call is virtual and made here, not in the constructor, so that a subclass's
    // version is used.
    loadPicture();
    if (Stage* s = stage()) {
        // Gesture mode belongs to the stage, not to this screen, so end() has to switch it off
        // again.
        s->setGestureMode(true);
        s->addEventListener(TransformGestureEvent::GESTURE_ZOOM, [this](Event& e) {
            if (auto* zoom = dynamic_cast<TransformGestureEvent*>(&e)) zoomBy(zoom->scaleX());
        }, _stageLife);
        // Listening on the stage lets a drag go on when the finger leaves the picture. _stageLife
        // ends these listeners in end(), earlier than those tied to _life.
        s->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); }, _stageLife);
        s->addEventListener(MouseEvent::MOUSE_MOVE, [this](Event& e) { onMove(e); }, _stageLife);
        s->addEventListener(MouseEvent::MOUSE_UP, [this] { onRelease(); }, _stageLife);
    }
    // The bar must exist before the buttons, since makeButton adds them to it.
    drawTopBar();
    _closeButton = makeButton(CLOSE_BUTTON_LINKAGE, _closeButtonKey);
    if (_closeButton)
        _closeButton->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            e.stopPropagation();
            cancel();
        }, _life);
    if (_saveButtonKey) {
        _confirmButton = makeButton(CONFIRM_BUTTON_LINKAGE, *_saveButtonKey);
        if (_confirmButton)
            _confirmButton->addEventListener(MouseEvent::CLICK, [this](Event& e) {
                e.stopPropagation();
                confirm();
            }, _life);
    }
    placeButtons();
    // The callback is kept in a member because end() needs the same one to unregister it.
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { cancel(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

void BigPictureScreen::drawBackground() {
    if (!_background) return;
    _background->graphics().clear();
    _background->graphics().beginFill(0x000000);
    _background->graphics().drawRect(0, 0, stageW(), stageH());
    _background->graphics().endFill();
}

// The bar reaches from the screen's top edge to its design height below the safe area.
void BigPictureScreen::drawTopBar() {
    if (!_topBar) {
        _topBar = std::make_shared<Sprite>();
        addChild(_topBar);
    }
    const double ratio = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    auto bar = std::make_shared<Shape>();
    bar->graphics().beginFill(0x000000, BAR_ALPHA);
    bar->graphics().drawRect(0, 0, stageW(), top + IPartyHeaderView::HEADER_HEIGHT * ratio);
    bar->graphics().endFill();
    // The bar's shape stays at index 0, beneath the buttons, so a redraw swaps it and leaves them
    // in place.
    if (_topBar->numChildren() > 0) _topBar->removeChildAt(0);
    _topBar->addChildAt(bar, 0);
}

// Returns null when the library has no such clip, so callers check before use. The label is
// optional too.
MovieClipPtr BigPictureScreen::makeButton(const char* linkage, const std::string& key) {
    MovieClipPtr button = ClipLibrary::instance().create(linkage);
    if (!button) return nullptr;
    if (auto text = std::dynamic_pointer_cast<TextField>(button->getChildByName("textfield")))
        text->setText(UIUtils::translate(key));
    button->setScaleX(UIUtils::widthScaleRatio);
    button->setScaleY(UIUtils::widthScaleRatio);
    ButtonHelper::setupButton(button);
    _topBar->addChild(button);
    return button;
}

void BigPictureScreen::placeButtons() {
    const double ratio = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    // Centres on the part of the bar below the safe area: with an offset of 44 and a scaled header
    // of 90 the middle is at 89, and a button 50 high gets y = 64.
    const double barMiddle = top + IPartyHeaderView::HEADER_HEIGHT * ratio / 2;
    if (_closeButton) {
        _closeButton->setX(0);
        _closeButton->setY(barMiddle - _closeButton->height() / 2);
    }
    if (_confirmButton) {
        _confirmButton->setX(stageW() - _confirmButton->width());
        _confirmButton->setY(barMiddle - _confirmButton->height() / 2);
    }
}

void BigPictureScreen::loadPicture() {
    // Without a loadable address the first picture simply stays.
    if (!_picUrl || !PictureManager::isLoadableAddress(*_picUrl)) return;
    Game* game = Game::current();
    const auto& cache = game ? game->assetCacheManager() : nullptr;
    if (!cache) return;
    // The callbacks may run after this screen is gone, so they test the guard before touching a
    // member; _ended also drops pictures that arrive after the user has chosen.
    const Guard guard = _life.guard();
    if (cache->isGIFAnimationAvailable(*_picUrl)) {
        // A GIF arrives as a player, a display object of its own, so it goes through setBitmap and
        // not the bitmap data swap.
        cache->loadAnimatedGIF(*_picUrl)->onSuccess([this, guard](const Value& player) {
            if (guard.expired() || _ended) return;
            if (auto gif = player.as<GifPlayer>()) setBitmap(gif);
        });
    } else {
        cache->loadImage(*_picUrl, CachedAssetType::CHAT_IMAGE)->onSuccess([this, guard](const Value& picture) {
            if (guard.expired() || _ended) return;
            if (auto data = picture.as<BitmapData>()) setBitmapData(data);
        });
    }
    observeLoad(*_picUrl);
}

void BigPictureScreen::observeLoad(const std::string& url) {
    Game* game = Game::current();
    if (!game || !game->assetCacheManager()) return;
    // The address is remembered only when the observer was accepted, so destroy() removes just
    // what was added, with the same lifetime guard.
    if (game->assetCacheManager()->addFileLoaderObserver(url, _life.guard())) _observedUrl = url;
}

void BigPictureScreen::setBitmapData(const Value& picture) {
    if (auto data = picture.as<BitmapData>()) setBitmapData(data);
}

void BigPictureScreen::setBitmapData(const BitmapDataPtr& picture) {
    // The width is a divisor below, so it must be positive.
    if (!picture || picture->width() <= 0) return;
    auto shown = std::dynamic_pointer_cast<Bitmap>(_currentBitmap);
    // Only a plain bitmap can take new data in place. With a GIF, or nothing yet, the picture goes
    // through setBitmap and is fitted anew.
    if (shown && !std::dynamic_pointer_cast<GifPlayer>(shown) && shown->bitmapData()) {
        // The sharper picture keeps the width on screen.
        const double oldWidth = shown->bitmapData()->width();
        // Old data 500 wide at scale 2 covers 1000; new data 2048 wide then needs 1000 / 2048,
        // about 0.49. The sprite around it is untouched, so zoom, drag and a running opening carry
        // on.
        const double scale = shown->scaleX() * oldWidth / picture->width();
        shown->setBitmapData(picture);
        shown->setScaleX(scale);
        shown->setScaleY(scale);
        // Width and height now include the new scale, so centring has to come after it.
        shown->setX(-shown->width() / 2);
        shown->setY(-shown->height() / 2);
        return;
    }
    setBitmap(std::make_shared<Bitmap>(picture, true));
}

void BigPictureScreen::setBitmap(const DisplayObjectPtr& bitmap) {
    if (!bitmap) return;
    _currentBitmap = bitmap;
    _picture->addChild(bitmap);
    if (auto gif = std::dynamic_pointer_cast<GifPlayer>(bitmap)) gif->restart();
    // Back to scale 1 first, so that the measured size is the picture's own and not one left by
    // earlier scaling.
    bitmap->setScaleX(1);
    bitmap->setScaleY(1);
    const double w = bitmap->width();
    const double h = bitmap->height();
    if (w <= 0 || h <= 0) return;
    // The smaller ratio shows the whole picture: 500 by 500 on a stage of 1000 by 2000 gives
    // min(2, 4) = 2, so 1000 by 1000.
    _currentBaseScale = std::min(stageW() / w, stageH() / h);
    bitmap->setScaleX(_currentBaseScale);
    bitmap->setScaleY(_currentBaseScale);
    bitmap->setX(-bitmap->width() / 2);
    bitmap->setY(-bitmap->height() / 2);
    if (auto plain = std::dynamic_pointer_cast<Bitmap>(bitmap)) plain->setSmoothing(true);
    runIntro();
}

void BigPictureScreen::runIntro() {
    // The future doubles as the mark that the opening was started, so later pictures don't replay
    // it.
    if (_introDone) return;
    _introDone = std::make_shared<TriggerFuture>();
    if (!_startRect || !_currentBitmap || _currentBitmap->width() <= 0) {
        // With no rectangle to open from, the future completes at once and those waiting on it
        // aren't held up.
        _introDone->complete();
        return;
    }
    const double endScale = _picture->scaleX();
    // The bitmap's width already includes its fitting scale: shown 1000 wide and opened from a
    // rectangle 200 wide, the sprite starts at 0.2. Height follows the picture's proportions, not
    // the rectangle's.
    const double startScale = _startRect->width / _currentBitmap->width();
    _picture->setScaleX(startScale);
    _picture->setScaleY(startScale);
    _picture->setX(_startRect->x + _startRect->width / 2);
    _picture->setY(_startRect->y + _startRect->height / 2);
    // The tween's callback holds the future itself and so doesn't depend on this screen.
    TriggerFuturePtr done = _introDone;
    _introTween = Tween::to(_picture, TWEEN_SECONDS,
                            {{"x", stageW() / 2}, {"y", stageH() / 2}, {"scaleX", endScale}, {"scaleY", endScale}},
                            {.ease = "strongOut", .onComplete = [done] { done->complete(); }});
}

void BigPictureScreen::zoomBy(double factor) {
    if (_ended) return;
    // Also cancels the timer of the previous step, so snapBack runs only after 150 ms without a
    // further step.
    stopSnap();
    // From scale 3, a factor of 1.5 would give 4.5 and is held at 4.
    const double scale = std::clamp(_picture->scaleX() * factor, MIN_ZOOM, MAX_ZOOM);
    _picture->setScaleX(scale);
    _picture->setScaleY(scale);
    _zoomTimer = Loop::current().setTimeout(ZOOM_END_MS, [this] { snapBack(); });
}

void BigPictureScreen::onPress(Event& event) {
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    if (!mouse || _ended) return;
    stopSnap();
    _dragging = true;
    // Keeping the distance from finger to sprite stops a jump on the first move: sprite at 500 and
    // press at 300 give 200, so a move to 350 puts the sprite at 550.
    _dragOffsetX = _picture->x() - mouse->stageX();
    _dragOffsetY = _picture->y() - mouse->stageY();
}

void BigPictureScreen::onMove(Event& event) {
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    if (!mouse || !_dragging) return;
    _picture->setX(mouse->stageX() + _dragOffsetX);
    _picture->setY(mouse->stageY() + _dragOffsetY);
}

void BigPictureScreen::onRelease() {
    // A release without a press taken by onPress must not start a snap.
    if (!_dragging) return;
    _dragging = false;
    snapBack();
}

void BigPictureScreen::snapBack() {
    if (_ended || !stage()) return;
    // Bounds are taken in stage coordinates, so they include the sprite's zoom and position and
    // compare directly with the stage size.
    const Rectangle b = _picture->getBounds(stage());
    const double w = stageW();
    const double h = stageH();
    if (b.x <= 0 && b.y <= 0 && b.x + b.width >= w && b.y + b.height >= h) return;
    // The move along one axis: to the centre when smaller than the stage, else the smaller move
    // that closes a gap at one edge (the far edge on a tie).
    const auto target = [](double start, double size, double stageSize, double position) -> std::optional<double> {
        // On a stage of 1000, a picture 600 wide starting at 100 has its middle at 400 and moves
        // by +100.
        if (size < stageSize) return position + (stageSize / 2 - (start + size / 2));
        if (start <= 0 && start + size >= stageSize) return std::nullopt;
        const double toNear = -start;
        const double toFar = stageSize - (start + size);
        // A picture 1500 wide starting at 200 could move by -200 or -700; -200 wins and brings its
        // near edge to 0.
        return position + (std::abs(toNear) < std::abs(toFar) ? toNear : toFar);
    };
    const std::optional<double> x = target(b.x, b.width, w, _picture->x());
    const std::optional<double> y = target(b.y, b.height, h, _picture->y());
    // A pinch may go down to 0.8 for feel, but the resting scale is at least 1, the fitted size.
    const bool grow = _picture->scaleX() < 1;
    if (!x && !y && !grow) return;
    TweenProperties to;
    if (x) to.push_back({"x", *x});
    if (y) to.push_back({"y", *y});
    if (grow) {
        to.push_back({"scaleX", 1.0});
        to.push_back({"scaleY", 1.0});
    }
    _snapTween = Tween::to(_picture, TWEEN_SECONDS, to, {.ease = "strongOut"});
}

// Stops both the running snap and the one still waiting on the timer, so neither pulls against the
// finger.
void BigPictureScreen::stopSnap() {
    _snapTween.kill();
    _zoomTimer.cancel();
}

void BigPictureScreen::confirm() {
    if (_ended) return;
    // The _ended test above and end() below let one outcome through: a later confirm, cancel or
    // destroy finds the screen ended.
    _saveOrCancel->complete();
    end();
}

void BigPictureScreen::cancel() {
    if (_ended) return;
    _saveOrCancel->fail();
    end();
}

void BigPictureScreen::end() {
    _ended = true;
    _dragging = false;
    // Ends the stage listeners while the stage may live on; the screen itself can stay visible
    // until it is removed.
    _stageLife.end();
    if (Stage* s = stage()) s->setGestureMode(false);
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
    _zoomTimer.cancel();
}

void BigPictureScreen::destroy() {
    if (!_ended) {
        // Closing without a choice counts as a cancel, so those waiting on the future still get an
        // answer.
        _saveOrCancel->fail();
        end();
    }
    _snapTween.kill();
    _introTween.kill();
    _orientation.disconnect();
    if (_observedUrl) {
        if (Game* game = Game::current())
            if (const auto& cache = game->assetCacheManager()) cache->removeFileLoaderObserver(*_observedUrl, _life.guard());
        _observedUrl.reset();
    }
}

void BigPictureScreen::prepareForTransitionIn() {
    // The connection is held from here until prepareForTransitionOut or destroy().
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void BigPictureScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void BigPictureScreen::onOrientationChanged() {
    drawBackground();
    // Rotation can come before the screen is built; without this check the bar would be created
    // early, beneath the background and picture.
    if (_topBar) drawTopBar();
    placeButtons();
    _picture->setX(stageW() / 2);
    _picture->setY(stageH() / 2);
    if (_currentBitmap) {
        _currentBitmap->setX(-_currentBitmap->width() / 2);
        _currentBitmap->setY(-_currentBitmap->height() / 2);
    }
}

}  // namespace qx
