/*
 * Lists earlier opponents in a scrolling column and asks for more as the player scrolls. Joining
 * the stage builds the parts in order: the header, the scroll container below it, the rows from
 * PvPController's list, then the scrolling, which needs the container's vertical position. From
 * then on a frame listener tells the rows whether they are near the visible part, and a scroll
 * that stops below the top asks SessionController for another page. When one arrives, the content
 * is rebuilt from the whole list and the saved scroll position is applied again.
 */
#include "opponents/PreviousOpponentsScreen.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPController.h"
#include "server/SessionController.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

// The factory ignores its arguments: the screen takes its list from PvPController and its scroll
// position from renderWithData.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PreviousOpponentsScreen, "opponents", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PreviousOpponentsScreen>());
});

namespace qx {

namespace {

// The static empty vector gives the returned reference something that outlives the call when there
// is no controller.
const std::vector<OpponentDetailsPtr>& loadedOpponents() {
    static const std::vector<OpponentDetailsPtr> none;
    PvPController* pvp = PvPController::instance();
    return pvp ? pvp->previousOpponentDetails() : none;
}

// False without a controller, so an empty list then shows the empty-state art instead of a wheel
// that waits for a page.
bool pagesRemain() {
    PvPController* pvp = PvPController::instance();
    return pvp && pvp->forceLoadPreviousOpponents();
}

}  // namespace

// Only subscribes; the display tree is built on joining the stage, which lets renderWithData
// supply a scroll position first.
PreviousOpponentsScreen::PreviousOpponentsScreen() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

PreviousOpponentsScreen::~PreviousOpponentsScreen() {
    // onRemoved resets _backCallback, so this acts only when the screen goes away while still
    // registered.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

// Writes the key that renderWithData reads, so a screen rebuilt from this value can return to the
// same place. Before scrolling is set up the position is 0.
Value PreviousOpponentsScreen::getData() const {
    return Value::object({{"scrollPosition", _scroll ? _scroll->scrollPosition().y : 0.0}});
}

// Only stores the position; setupScrolling applies it once a controller exists. Data without the
// key leaves the saved value as it was.
void PreviousOpponentsScreen::renderWithData(const Value& data) {
    if (data.isObject() && data.has("scrollPosition")) _savedScrollPosition = data.get("scrollPosition").toNumber();
}

void PreviousOpponentsScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _lifetime);
}

void PreviousOpponentsScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void PreviousOpponentsScreen::onAdded() {
    // Pages that arrive now come to this screen, also one rebuilt from the history.
    SessionController::instance().registerPreviousOpponentsScreen(
        std::dynamic_pointer_cast<IPreviousOpponentsScreen>(shared_from_this()));
    // The screen can join the stage more than once, so whatever an earlier build added is cleared
    // first.
    removeChildren();
    // 1.
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setScaleX(UIUtils::widthScaleRatio);
    _scrollContainer->setScaleY(UIUtils::widthScaleRatio);
    addChild(_scrollContainer);
    // 2.
    makeHeader();
    // 3.
    _scrollContainer->setY(_header->y() + _header->height());
    // 4.
    if (loadedOpponents().empty() && pagesRemain())
        showMiddleWheel();
    else
        removeWheel();
    // 5.
    buildListContent();
    // 6.
    setupScrolling();
    // 7.
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaBand = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                           GenericScreen::SAFE_AREA_COLOR);
        // Added after the list and the header, so it is drawn over rows that scroll up beneath the
        // top inset.
        addChild(_safeAreaBand);
    }
    // This moves the list sideways only, so the y already given to setupScrolling still holds.
    if (DeviceUtil::isTablet()) layoutForTablet();
}

// Stops the frame work and the back handling while off stage. _scroll itself is kept, so getData
// still has a controller to read.
void PreviousOpponentsScreen::onRemoved() {
    _frameListener.disconnect();
    _scrollStopListener.disconnect();
    if (_scroll) _scroll->removeScrollControll();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

// Rotation on a tablet calls this again, hence the removal of the old header. The new one is added
// last and so lies above the list.
void PreviousOpponentsScreen::makeHeader() {
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::create();
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _header->setScaleX(UIUtils::widthScaleRatio);
    _header->setScaleY(UIUtils::widthScaleRatio);
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(_header->headerText(), "PREVIOUS_OPPONENTS_LABEL", {}, true, true, true);
    if (auto button = _header->backButton()) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _lifetime);
    }
    _header->setCacheAsBitmap(true);
    addChild(_header);
}

void PreviousOpponentsScreen::layoutForTablet() {
    const double stageWidth = UIUtils::stageWidth();
    // Centres a header of the default width: on a stage 1000 wide with a scaled width of 800, x is
    // (1000 - 800) / 2 = 100.
    _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * _header->scaleX()) / 2);
    _header->stretchToStage(stageWidth);
    // The list takes the header's left edge so that the two stay lined up.
    _scrollContainer->setX(_header->x());
}

void PreviousOpponentsScreen::showMiddleWheel() {
    removeWheel();
    _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
    _loadingWheel->setScaleX(UIUtils::widthScaleRatio);
    _loadingWheel->setScaleY(UIUtils::widthScaleRatio);
    _loadingWheel->setX(UIUtils::stageWidth() / 2.0);
    _loadingWheel->setY(UIUtils::stageHeight() / 2.0);
    // This wheel is a child of the screen, while the one for further pages sits inside _content
    // and scrolls with the rows.
    addChild(_loadingWheel);
}

// One member serves both the centred wheel and the one below the rows, so either is removed before
// another is shown.
void PreviousOpponentsScreen::removeWheel() {
    if (_loadingWheel) UIUtils::removeFromParent(_loadingWheel);
    _loadingWheel.reset();
}

// Rebuilds from the whole loaded list, not just the newest page. There are three outcomes: rows
// with the note and divider, the empty-state art when the list is empty and no pages remain, or
// bare content while the first page is still awaited.
void PreviousOpponentsScreen::buildListContent() {
    // 1.
    if (_content) UIUtils::removeFromParent(_content);
    _content = std::make_shared<Sprite>();
    _scrollContainer->addChild(_content);
    if (_emptyState) UIUtils::removeFromParent(_emptyState);
    _emptyState.reset();
    // Destroying a row clears its handlers and withdraws its picture observer before the row is
    // dropped.
    for (const auto& row : _rows) row->destroy();
    _rows.clear();
    const std::vector<OpponentDetailsPtr>& opponents = loadedOpponents();
    // 2.
    if (opponents.empty()) {
        if (!pagesRemain()) {
            _emptyState = ClipLibrary::instance().create(EMPTY_LINKAGE_NAME);
            if (auto text = _emptyState->getDescendantAs<TextField>("text"))
                if (ITranslationManager* translations = UIUtils::translationManager())
                    translations->setText(text, "NO_PREVIOUS_OPPONENTS", {}, true, true);
            _emptyState->setScaleX(UIUtils::widthScaleRatio);
            _emptyState->setScaleY(UIUtils::widthScaleRatio);
            _emptyState->setX(UIUtils::stageWidth() / 2.0);
            _emptyState->setY(UIUtils::stageHeight() / 2.0);
            addChild(_emptyState);
        }
        return;
    }
    // 3.
    const double width = UIUtils::DEFAULT_WIDTH;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        auto row = std::make_shared<PreviousOpponentView>(opponents[i]);
        followRow(row);
        // The row's art is centred on its origin, so x is the middle of the column and not its
        // left edge.
        row->setX(width / 2);
        // With a pitch of 100, the row at index 3 would sit 300 below the first.
        row->setY(FIRST_ROW_Y + ROW_PITCH * static_cast<double>(i));
        _content->addChild(row);
        // Measured from the first row built and kept across rebuilds. Until it is positive,
        // visibleWindow returns an empty range.
        if (_rowHeight <= 0) _rowHeight = row->height();
        _rows.push_back(row);
    }
    // 4.
    _note = std::make_shared<TextField>();
    TextFormat noteFormat;
    noteFormat.font = "Museo Sans Rounded 500";
    noteFormat.size = 22;
    noteFormat.color = 0x7A737B;
    noteFormat.align = TextAlign::Center;
    _note->setDefaultTextFormat(noteFormat);
    _note->setWordWrap(true);
    _note->setMultiline(true);
    _note->setWidth(width * 0.8);
    _note->setHeight(80);
    _note->setX(width * 0.1);
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(_note, "RECHALLENGE_AFTER_7_DAYS", {}, false, false);
    // Centres the note on y = 50 once its text is set: a height of 80 gives 50 - 40 = 10.
    _note->setY(50 - _note->height() / 2);
    _note->setAlpha(0);
    _content->addChild(_note);
    // Each rebuild makes a new note, so the fade plays again whenever a page arrives.
    Tween::to(_note, 1, {{"alpha", 1}}, {.owner = _lifetime.guard()});
    auto divider = ClipLibrary::instance().create(DIVIDER_LINKAGE_NAME);
    divider->setWidth(width);
    divider->setY(FIRST_ROW_Y);
    _content->addChild(divider);
}

void PreviousOpponentsScreen::followRow(const std::shared_ptr<PreviousOpponentView>& row) {
    row->onPress([this](PreviousOpponentView& pressed) {
        // Held weakly, so a row dropped by a rebuild between press and tap is not kept alive.
        _pressedRow = std::static_pointer_cast<PreviousOpponentView>(pressed.shared_from_this());
        _pressedY = screenY(pressed);
    });
    row->onTap([this](PreviousOpponentView& tapped) { onRowTap(tapped); });
}

// Global coordinates are used because scrolling moves the container while a row's own y stays the
// same.
int PreviousOpponentsScreen::screenY(const DisplayObject& row) {
    return static_cast<int>(std::trunc(row.localToGlobal({0, 0}).y));
}

void PreviousOpponentsScreen::onRowTap(PreviousOpponentView& row) {
    const auto pressed = _pressedRow.lock();
    const int y = screenY(row);
    // Tells a tap from a drag that happened to end on the same row. If the limit were 10, a row
    // that went from 200 to 212 would be ignored, while 200 to 210 would still count as a tap. A
    // tap with no matching press counts too.
    const bool moved = pressed.get() == &row && std::abs(y - _pressedY) > TAP_GUARD_PIXELS;
    // Cleared before the early return, so a press is compared with one tap at most.
    _pressedRow.reset();
    if (moved) return;
    UIUtils::playClick();
    const auto& details = row.opponentDetails();
    if (IProfileController* profiles = IProfileController::installed(); profiles && details)
        profiles->showProfileFromId(details->getOpponentId().value_or(""));
}

void PreviousOpponentsScreen::setupScrolling() {
    // Rebuilds and rotation come through here again, so the old controller must let go before a
    // new one takes over the same container.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _scrollContainer,
                                                 std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _scrollContainer->y());
    // A new controller knows nothing of the old position; without this a rebuilt list would lose
    // the player's place.
    if (_savedScrollPosition != 0) _scroll->scrollToXY(0, _savedScrollPosition);
    _scrollStopListener = _scroll->addEventListener(ScrollController::SCROLL_MOVE_STOP, [this] { onScrollStopped(); },
                                                    _stageLife);
    _frameListener = Loop::current().enterFrame().add([this] { updateVisibleRows(); }, _stageLife);
    // Runs once right away, so the rows in view ask for their pictures without waiting for the
    // next frame.
    updateVisibleRows();
}

// Turns a scroll offset into an inclusive range of row indexes, widened by the margin at both
// ends. For scrollY 450, contentTop 0, visibleHeight 800, rowHeight 100 and 20 rows, top 450 falls
// in row 4 and bottom 1250 in row 12; a margin of 2 would make the range 2 to 14.
std::pair<int, int> PreviousOpponentsScreen::visibleWindow(double scrollY, double contentTop, double visibleHeight,
                                                           double rowHeight, int rowCount) {
    // The range 0 to -1 contains no index, and returning here also avoids dividing by a zero
    // height.
    if (rowCount <= 0 || rowHeight <= 0) return {0, -1};
    const double top = std::trunc(scrollY - contentTop);
    const double bottom = std::trunc(scrollY + visibleHeight - contentTop);
    // Clamped to real indexes at both ends. A top of -150 with rows 100 high gives -2 before the
    // margin and is raised to 0, while an offset far past the end gives the last row.
    const int first = std::min(std::max(0, static_cast<int>(std::floor(top / rowHeight)) - VISIBLE_CELLS_INTERVAL_MARGIN),
                               rowCount - 1);
    const int last = std::min(
        std::max(0, static_cast<int>(std::floor(bottom / rowHeight)) + VISIBLE_CELLS_INTERVAL_MARGIN), rowCount - 1);
    return {first, last};
}

void PreviousOpponentsScreen::updateVisibleRows() {
    if (_rows.empty() || !_scroll) return;
    const double s = _scroll->scrollPosition().y;
    const double t = _content ? _content->getBounds(_scrollContainer.get()).y : 0;
    // Without a scroll rectangle the whole stage height counts as visible.
    const double v = _scroll->scrollRect() ? _scroll->scrollRect()->height : UIUtils::stageHeight();
    const auto [first, last] = visibleWindow(s, t, v, _rowHeight, static_cast<int>(_rows.size()));
    // Rows outside the window are told as well, since that is how they get hidden and give up
    // unfinished downloads.
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) _rows[i]->setInWindow(i >= first && i <= last);
}

void PreviousOpponentsScreen::onScrollStopped() {
    // _loadingMore holds off further requests until updatePreviousOpponents clears it.
    if (!_scroll || _loadingMore) return;
    const double y = _scroll->scrollPosition().y;
    if (y <= 0) return;
    // Saved before the request because the arriving page rebuilds the list, and setupScrolling
    // then returns to this position.
    _savedScrollPosition = y;
    // The reply may come after the screen is gone, so the callback checks this pointer before it
    // touches any member.
    std::weak_ptr<Object> weak = shared_from_this();
    const bool requested = SessionController::instance().loadPreviousOpponents([this, weak] {
        if (!weak.expired()) updatePreviousOpponents();
    });
    // When no request was started, no wheel appears and _loadingMore stays false, so the next
    // scroll stop can try again.
    if (!requested) return;
    removeWheel();
    _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
    _loadingWheel->setScaleX(0.5);
    _loadingWheel->setScaleY(0.5);
    // Read before the wheel is added, so the wheel does not count towards its own offset. Content
    // 1200 high and a wheel 40 high give y = 1200 + 40 + 5 = 1245.
    const double contentHeight = _content->height();
    _loadingWheel->setX(UIUtils::DEFAULT_WIDTH / 2);
    _loadingWheel->setY(contentHeight + _loadingWheel->height() + 5);
    _content->addChild(_loadingWheel);
    _loadingMore = true;
}

void PreviousOpponentsScreen::updatePreviousOpponents() {
    _loadingMore = false;
    SessionController::instance().stopPreviousOpponentsTimer();
    // The wheel may be inside the content that is about to be replaced, so it is removed and
    // forgotten first.
    removeWheel();
    // A page can arrive before the screen has ever been on stage; the loading state is cleared,
    // but there is nothing to rebuild yet.
    if (!_scrollContainer) return;
    buildListContent();
    // Without a controller onAdded has not reached its scrolling step, and will do this itself.
    if (_scroll) setupScrolling();
}

void PreviousOpponentsScreen::onOrientationChanged() {
    if (!DeviceUtil::isTablet() || !_scrollContainer) return;
    makeHeader();
    _scrollContainer->setY(_header->y() + _header->height());
    layoutForTablet();
    // The controller is given the container's y at set-up, so it is made anew after the header has
    // moved the container. The rows are kept.
    setupScrolling();
}

// Both the header's button and the device's back button end here.
void PreviousOpponentsScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

// Goes further than onRemoved: it also takes the screen out of SessionController, so later pages
// are no longer sent to it.
void PreviousOpponentsScreen::destroy() {
    SessionController::instance().stopPreviousOpponentsTimer();
    SessionController::instance().unregisterPreviousOpponentsScreen(this);
    _frameListener.disconnect();
    _scrollStopListener.disconnect();
    _stageLife.end();
    // Destroyed explicitly, so handlers and picture observers go now even if something else still
    // holds a row.
    for (const auto& row : _rows) row->destroy();
    _rows.clear();
}

}  // namespace qx
