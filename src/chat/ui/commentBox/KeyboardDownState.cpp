/*
 * Keeps the bar as high as the typed text while the keyboard is closed, and moves on to
 * KeyboardUpState when the input gets the focus or a keyboard notice arrives. That state derives
 * from this one and shares the measuring; typing() picks the branches that differ.
 * adjustInputBarHeight is the hub: measure returns stage pixels, _adjustedHeight keeps design
 * pixels, and positionInputBar and checkReposition turn them into positions. The recorded
 * rectangle is static, so the live states share it, and it is dropped with the last of them.
 */
#include "chat/ui/commentBox/KeyboardDownState.h"

#include <cmath>
#include <vector>

#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "ui/INativeText.h"
#include "ui/IStageText.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"

namespace qx {

std::optional<Rectangle> KeyboardDownState::_keyboardDownPosition;

namespace {

// Spaces and line ends leave no pixels, so measure uses this to tell text that has nothing to draw
// from text that is not drawn yet. Empty text counts as blank.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Whether target is, or lies in, a native input or the hint.
bool isTextTarget(EventDispatcher* target, const TextField* hint) {
    // The tap may land on a child, so the search climbs the parents. A null hint matches nothing,
    // since object is non-null inside the loop.
    for (auto* object = dynamic_cast<DisplayObject*>(target); object; object = object->parent()) {
        if (object == hint || dynamic_cast<INativeText*>(object)) return true;
    }
    return false;
}

}  // namespace

namespace {

// The keyboard states alive; any of them answers for the recorded place, which they share.
std::vector<KeyboardDownState*>& liveStates() {
    static std::vector<KeyboardDownState*> states;
    return states;
}

}  // namespace

KeyboardDownState::KeyboardDownState(ChatScreenCommentBox& box) : CommentBoxState(box) {
    liveStates().push_back(this);
    // The newest state becomes the installed one; the destructor hands the role back.
    IKeyboardDownState::install(this);
}

KeyboardDownState::~KeyboardDownState() {
    std::erase(liveStates(), this);
    // If the installed state goes, the youngest one left takes over, or null when none is. The
    // list entry must be erased first, or this state could be installed again.
    if (IKeyboardDownState::installed() == this) IKeyboardDownState::install(liveStates().empty() ? nullptr : liveStates().back());
    if (liveStates().empty()) _keyboardDownPosition.reset();
}

// A negative _adjustedHeight means nothing has been measured yet, and the box's default height
// stands in.
double KeyboardDownState::adjustedHeight() const { return _adjustedHeight < 0 ? _box.boxBgHeight : _adjustedHeight; }

Rectangle KeyboardDownState::textRectangle() const {
    const DisplayObjectPtr box = part("box");
    if (!box) return {};
    return {box->x() + 10, box->y() + 5, box->width() - 5, adjustedHeight() + 5};
}

void KeyboardDownState::setUpText() {
    std::shared_ptr<INativeText> input = _box.getNativeText();
    if (!input) return;
    const Rectangle r = textRectangle();
    input->setX(r.x);
    input->setY(r.y);
    // The size is set here for iOS; adjustInputBarHeight later sets the height again from the
    // measurement.
    if (DeviceUtil::isiOS()) {
        input->setWidth(r.width);
        input->setHeight(r.height);
    }
    input->setTextColor(TEXT_COLOR);
    input->unfreeze();
    if (typing())
        input->renderIfUpState();
    else
        input->render();
    if (auto display = std::dynamic_pointer_cast<DisplayObject>(input)) display->setVisible(true);
}

void KeyboardDownState::showHintWhileEmpty(const std::shared_ptr<INativeText>& input) const {
    if (std::shared_ptr<TextField> h = hint()) h->setVisible(!input || input->text().empty());
}

void KeyboardDownState::showKeyboard() {
    if (auto input = _box.getNativeText()) input->assignFocus();
}

void KeyboardDownState::removeKeyboard() {
    if (std::shared_ptr<Stage> s = UIUtils::stage()) s->setFocus(nullptr);
}

void KeyboardDownState::renderLater() {
    if (!DeviceUtil::isAndroid()) return;
    _renderTimer = Loop::current().setTimeout(ANDROID_RENDER_DELAY_MS, [this] {
        // The state may have been left during the delay, in which case the input belongs to
        // another state's layout.
        if (!isCurrent()) return;
        if (auto input = _box.getNativeText()) typing() ? input->renderIfUpState() : input->render();
    });
}

void KeyboardDownState::enter(CommentBoxState* previous, const CommentBoxStateArgs&) {
    // Forgetting the old top makes the next checkReposition report the position even if it has not
    // changed. Re-entering from itself keeps it.
    if (previous != this) _lastBarTop = -1;
    showPart("textButton", false);
    if (DisplayObjectPtr photo = part("photoButton"))
        photo->addEventListener(MouseEvent::CLICK, [this](Event& e) { onPhotoButton(e); }, _entry);
    showPart("box", true);
    if (const MovieClipPtr& panel = _box.photoPanel()) panel->setVisible(false);

    std::shared_ptr<INativeText> input = _box.getNativeText(true);
    setUpText();
    if (input) {
        const auto toTyping = [this](Event&, INativeText&) {
            // The flag tells the typing state that a soft keyboard is really coming; the focus
            // handler below leaves it false, since focus alone does not prove that.
            if (isCurrent()) _box.setCommentBoxState<KeyboardUpState>(CommentBoxStateArgs{nullptr, nullptr, true});
        };
        input->setOnKeyboardActivating(toTyping);
        input->setOnKeyboardActivate(toTyping);
        // The input getting the focus counts too: a device without a soft keyboard sends no
        // keyboard notices.
        input->setOnFocus([this](INativeText&) {
            if (isCurrent()) _box.setCommentBoxState<KeyboardUpState>();
        });
        // The three callbacks below belong to typing and are cleared, so that an edit or Enter is
        // not handled by a state that has been left.
        input->setOnKeyboardDeactivate(nullptr);
        input->setOnChangeCallback(nullptr);
        input->setOnEnterPressedCallback(nullptr);
    }
    adjustInputBarHeight();
    renderLater();
    showHintWhileEmpty(input);
    removeKeyboard();
    if (std::shared_ptr<Stage> s = UIUtils::stage())
        s->addEventListener(
            MouseEvent::CLICK,
            [this](Event& e) {
                // Taps elsewhere pass through untouched; a tap on the input or hint is consumed
                // once it has given the focus.
                if (!isCurrent() || !isTextTarget(e.target(), hint().get())) return;
                showKeyboard();
                e.stopPropagation();
            },
            _entry);
    // On the web the box goes straight to typing. This stays last, because the switch leaves this
    // state.
    if (DeviceUtil::isWeb()) _box.setCommentBoxState<KeyboardUpState>();
}

void KeyboardDownState::exit(CommentBoxState* next) {
    if (auto input = _box.getNativeText()) {
        input->setOnKeyboardActivating(nullptr);
        input->setOnKeyboardActivate(nullptr);
        input->setOnFocus(nullptr);
    }
    // A pending remeasure or render is dropped, and the flag is cleared with its timer; left set,
    // it would block later retries in measure.
    _retryTimer.cancel();
    _retryPending = false;
    _renderTimer.cancel();
    CommentBoxState::exit(next);
}

void KeyboardDownState::onPhotoButton(Event& event) {
    event.stopPropagation();
    if (MobileDeviceUtil::isiOS8())
        _box.photoButtonClickediOS8();
    else
        _box.setCommentBoxState<PhotoPanelState>();
}

// --- Measuring

double KeyboardDownState::measure(const std::shared_ptr<INativeText>& input) {
    const double ratio = UIUtils::widthScaleRatio;
    if (DeviceUtil::isiOS()) {
        IKeyboardManager* k = keyboard();
        return k ? k->getMultilineTextViewHeight() : 0;
    }
    std::shared_ptr<IStageText> st = input->stageText();
    if (!st) return 0;
    const Rectangle port = st->viewPort();
    const int width = static_cast<int>(port.width);
    const int height = static_cast<int>(port.height);
    if (width <= 0 || height <= 0) return 0;
    // The bitmap is reused while the view port keeps its size. It has to be cleared before each
    // drawing, or pixels of longer, earlier text would still count.
    if (!_measuringBitmap || _measuringBitmap->width() != width || _measuringBitmap->height() != height)
        _measuringBitmap = std::make_shared<BitmapData>(width, height, true, 0);
    _measuringBitmap->fillRect(_measuringBitmap->rect(), 0);
    st->drawViewPortToBitmapData(*_measuringBitmap);
    const std::vector<std::uint32_t> pixels = _measuringBitmap->getPixels32();
    int top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y) * width + x] >> 24) {
                // One pixel with some alpha is enough to mark a row, so the scan leaves the row
                // there. Rows 4 to 33 give a drawn height of 30.
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    const int drawn = bottom < 0 ? 0 : bottom - top + 1;
    if (drawn == 0 && !blank(input->text())) {
        // Nothing drawn yet: try again shortly, a bounded number of times.
        if (!_retryPending && _retries < MAX_REMEASURES) {
            _retryPending = true;
            _retryTimer = Loop::current().setTimeout(REMEASURE_DELAY_MS, [this] { remeasure(); });
        }
        // With a retry pending, -1 tells adjustInputBarHeight to leave the layout alone. Once the
        // retries are used up, the same -1 makes it fall back on the last height.
        return -1;
    }
    _retries = 0;
    const double line = std::max(1.0, std::floor(15 * ratio));
    // Rounds down to whole lines and adds padding. With a ratio of 2 a line is 30, so 75 drawn
    // rows become 60, plus 40 gives 100 stage pixels, or 50 design pixels. The lower bound of 1 on
    // the line keeps the division valid for tiny ratios.
    return std::floor(drawn / line) * line + 20 * ratio;
}

void KeyboardDownState::remeasure() {
    // Cleared before measuring again, so that measure can schedule the next try.
    _retryPending = false;
    ++_retries;
    if (!isCurrent()) return;
    adjustInputBarHeight();
    if (IKeyboardManager* k = keyboard()) k->resetFullScreen(MobileUIUtils::isExtraTallScreen());
}

void KeyboardDownState::adjustInputBarHeight() {
    std::shared_ptr<INativeText> input = _box.getNativeText();
    if (!input) return;
    const double ratio = UIUtils::widthScaleRatio;
    double measured = measure(input);
    if (measured == -1 && _retryPending) return;
    // Nothing measured: the current height is converted to stage pixels, and the next line
    // converts it back unchanged.
    if (measured <= 0) measured = adjustedHeight() * ratio;
    // The box grows with the text but does not shrink below its default height.
    _adjustedHeight = std::max(_box.boxBgHeight, measured / ratio);
    if (typing() && DeviceUtil::isWeb())
        if (auto st = input->stageText()) _adjustedHeight = std::max(_box.boxBgHeight, st->viewPort().height / ratio);
    if (!typing()) {
        if (DeviceUtil::isiOS())
            input->setHeight(measured);
        else if (DeviceUtil::isAndroid())
            if (IKeyboardManager* k = keyboard()) k->resetFullScreen(MobileUIUtils::isExtraTallScreen());
    }
    // Runs after _adjustedHeight is set and before the input is rendered, as both the bar's
    // position and the view port recorded below depend on it.
    positionInputBar();
    if (typing()) {
        if (DeviceUtil::isWeb()) {
            if (auto st = input->stageText()) input->setHeight(st->viewPort().height);
            _box.repositionList();
        }
        input->renderIfUpState();
    } else {
        input->render();
        // Recorded in this branch alone, so typing does not overwrite the place the input has with
        // the keyboard down.
        if (auto st = input->stageText()) _keyboardDownPosition = st->viewPort();
    }
}

// --- Layout

void KeyboardDownState::positionInputBar() {
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    const double height = adjustedHeight();
    DisplayObjectPtr bg = part("background");
    if (bg) bg->setHeight(height + 2 * _box.boxYOffset);
    if (DisplayObjectPtr box = part("box")) box->setHeight(height);
    if (bg) bar->setY(-bg->height());
    if (!typing()) _box.setY(UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset());
    checkReposition();
}

void KeyboardDownState::checkReposition() {
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    // The bar's y is scaled into the box's parent: a box at 900 with scale 2 and the bar at -60
    // gives a top of 780. An unchanged top skips the list layout.
    const double top = _box.y() + bar->y() * _box.scaleY();
    if (top == _lastBarTop) return;
    _lastBarTop = top;
    _box.repositionList();
}

}  // namespace qx
