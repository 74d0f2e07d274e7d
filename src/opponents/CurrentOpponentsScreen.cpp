/*
 * Builds the list in two stages: makeParts sets up the header and the tabs when the screen is
 * added, and onProfile adds the list once the profile is there, at once if it was kept or after
 * the loader's fetch. Until then _content is null, and update and selectState only store their
 * values. Afterwards both go through render, which sorts a copy of the opponents and makes all
 * rows anew. A frame listener then tells the rows which of them are in the visible window. The
 * profile id or saved data must be set before the screen is added.
 */
#include "opponents/CurrentOpponentsScreen.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "opponents/PreviousOpponentsScreen.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

// The arguments are ignored: a screen made by its class name gets its state through
// renderWithData.
QX_REGISTER_CLASS_WITH_ARGUMENTS(CurrentOpponentsScreen, "opponents", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::CurrentOpponentsScreen>());
});

namespace qx {

namespace {

struct Tab {
    const char* child;
    const char* state;
    const char* key;
};
// One table for labels, clicks and selection, so that a tab's clip, state and text key cannot
// drift apart.
constexpr Tab TABS[] = {{"firstTab", CurrentOpponentsScreen::ONLINE_STATE, "ONLINE_TAB"},
                        {"middleTab", CurrentOpponentsScreen::NAME_STATE, "NAME_TAB"},
                        {"lastTab", CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE, "MUSIC_COMP_TAB"}};

std::string nameOf(const OpponentDetailsPtr& o) { return o ? o->getName().value_or("") : std::string(); }

// The opponent's entry, or a null value when the opponent, the information or the entry is
// missing. The null is static because a reference to it is returned.
const Value& entryOf(const Value& information, const OpponentDetailsPtr& o) {
    static const Value none;
    if (!o || !information.isObject()) return none;
    const std::string id = o->getOpponentId().value_or("");
    return information.has(id) ? information.get(id) : none;
}

}  // namespace

CurrentOpponentsScreen::CurrentOpponentsScreen() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

CurrentOpponentsScreen::~CurrentOpponentsScreen() {
    // Needed when the screen goes without having been removed from the stage; onRemoved resets the
    // callback, so it is not unregistered twice.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

void CurrentOpponentsScreen::setProfileDetails(const Value& profileId) {
    // Takes an object with a profileId field or the plain id; both are kept as text.
    _profileId = profileId.isObject() ? profileId.get("profileId").toText() : profileId.toText();
}

void CurrentOpponentsScreen::update(const Value& information) {
    _information = information;
    // Before the profile has come there is nothing to draw; onProfile's render picks the stored
    // information up.
    if (_content) render();
}

Value CurrentOpponentsScreen::getData() const {
    // The profile id too, so that a screen saved before its profile loaded can still load it.
    return Value::object({{"profile", _profile ? Value(std::static_pointer_cast<Object>(_profile)) : Value()},
                          {"opponentsInfo", _information},
                          {"scrollPosition", _scroll ? _scroll->scrollPosition().y : 0.0},
                          {"currentState", _currentState},
                          {"profileId", _profileId}});
}

void CurrentOpponentsScreen::renderWithData(const Value& data) {
    if (!data.isObject()) return;
    _profile = data.get("profile").as<ProfileDetails>();
    // The loaded profile's own id wins over the saved one. With neither, an id set earlier stays.
    if (_profile && _profile->getId()) _profileId = *_profile->getId();
    else if (!data.get("profileId").isNull()) _profileId = data.get("profileId").toText();
    _information = data.get("opponentsInfo");
    // Only remembered here, as there may be no scroll controller yet; setupScrolling applies it.
    _savedScrollPosition = data.get("scrollPosition").toNumber(0);
    _currentState = data.get("currentState").toText();
}

void CurrentOpponentsScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add(
        [this] {
            if (!DeviceUtil::isTablet()) return;
            removeChildren();
            // Makes onAdded build every part again for the new width. _profile is kept, so a
            // loaded list returns without a fetch, and so is _scroll, whose position the new
            // controller takes over.
            _alreadyDrawn = false;
            _content.reset();
            onAdded();
        },
        _lifetime);
}

void CurrentOpponentsScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void CurrentOpponentsScreen::onAdded() {
    // The parts outlive a removal from the stage and are made once; scrolling and the back
    // callback end in onRemoved and are set up at each adding.
    if (!_alreadyDrawn) makeParts();
    setupScrolling();
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

void CurrentOpponentsScreen::onRemoved() {
    _frameListener.disconnect();
    // The controller is stopped but not dropped: the next setupScrolling and getData still read
    // its position.
    if (_scroll) _scroll->removeScrollControll();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void CurrentOpponentsScreen::makeParts() {
    _alreadyDrawn = true;
    // 1.1
    if (_currentState.empty()) _currentState = ONLINE_STATE;
    // 1.2
    const double scale = UIUtils::widthScaleRatio;
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setScaleX(scale);
    _scrollContainer->setScaleY(scale);
    _tabs = ClipLibrary::instance().create(TABS_LINKAGE_NAME);
    _tabs->setScaleX(scale);
    _tabs->setScaleY(scale);
    _header = MoreHeader::create();
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _header->setScaleX(scale);
    _header->setScaleY(scale);
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(_header->headerText(), "CURRENT_OPPONENTS_LABEL", {}, true, true, true);
    if (auto button = _header->backButton()) button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _lifetime);
    _header->setCacheAsBitmap(true);
    addChild(_header);
    // 1.3
    for (const Tab& tab : TABS)
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(_tabs->getChildByName(tab.child)))
            DefaultTabHelper::setupButton(clip, tab.key);
    // 1.5
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
    if (DeviceUtil::isTablet()) {
        MobileUIUtils::centreBarOnStage(*_header, scale);
        MobileUIUtils::centreBarOnStage(*_tabs, scale);
        // Undoes the header's shift for the button, in the header's own units: with the header at
        // x 200 and scale 2 the button moves 100 to the left, which is 200 on the stage.
        if (auto button = _header->backButton()) button->setX(button->x() - _header->x() / scale);
        _scrollContainer->setX(_header->x());
    }
    // 1.4 The profile: at once from the cache, else after the loader's fetch.
    if (_profile) {
        onProfile(_profile);
        return;
    }
    // Without an id nothing can be fetched and only the header shows, as the tabs are added in
    // onProfile.
    if (_profileId.empty()) return;
    _loader = std::make_unique<ProfileDetailsLoaderView>(
        _profileId, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
        [this, weak = std::weak_ptr<Object>(shared_from_this())](const ProfileDetailsPtr& profile) {
            // The answer may come after the screen is gone; the weak pointer is checked before
            // this is used.
            if (!weak.expired()) onProfile(profile);
        });
    _loader->load();
}

void CurrentOpponentsScreen::onProfile(const ProfileDetailsPtr& profile) {
    if (!profile) return;
    // 1.
    _profile = profile;
    // Added before the tabs, so that the tabs are drawn over the list's top edge.
    addChild(_scrollContainer);
    addChild(_tabs);
    _tabs->setY(_header->y() + _header->height());
    // The list starts 2 unscaled units under the tabs' lower edge: header y 40, height 100, tabs
    // 80 and ratio 2 give 40 + 100 + 80 - 4 = 216.
    _scrollContainer->setY(_header->y() + _header->height() + _tabs->height() - 2 * UIUtils::widthScaleRatio);
    // 2.
    _content = std::make_shared<Sprite>();
    _scrollContainer->addChild(_content);
    for (const Tab& tab : TABS)
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(_tabs->getChildByName(tab.child)))
            clip->addEventListener(MouseEvent::CLICK, [this, state = std::string(tab.state)] {
                UIUtils::playClick();
                selectState(state);
            }, _lifetime);
    // Comes before setupScrolling, whose updateVisibleRows does nothing without rows.
    render();
    // 3.
    if (stage()) setupScrolling();
}

void CurrentOpponentsScreen::selectState(const std::string& state) {
    _currentState = state;
    if (_content) render();
}

// Sorts in place. The sorts are stable, so full ties keep the profile's order, and a state that is
// neither name nor compatibility gets the online order. A null opponent counts as nameless,
// offline and never connected.
void CurrentOpponentsScreen::order(std::vector<OpponentDetailsPtr>& opponents, const std::string& state,
                                   const Value& information) {
    const bool hasInformation = information.isObject();
    if (state == NAME_STATE) {
        std::stable_sort(opponents.begin(), opponents.end(), [](const OpponentDetailsPtr& a, const OpponentDetailsPtr& b) {
            // Compared without case, so "anna" comes before "Bert"; by plain character codes the
            // capital would go first.
            return TextCase::toLower(nameOf(a)) < TextCase::toLower(nameOf(b));
        });
    } else if (state == MUSIC_COMPATIBILITY_STATE) {
        const auto compatibility = [&](const OpponentDetailsPtr& o) {
            // Cut to whole numbers: 72.9 and 72.1 are equal here and are then ordered by name.
            return static_cast<long long>(std::trunc(entryOf(information, o).get("musicCompatibility").toNumber(0)));
        };
        std::stable_sort(opponents.begin(), opponents.end(), [&](const OpponentDetailsPtr& a, const OpponentDetailsPtr& b) {
            // Highest first; with no information at all the names alone decide.
            if (hasInformation && compatibility(a) != compatibility(b)) return compatibility(a) > compatibility(b);
            return nameOf(a) < nameOf(b);
        });
    } else {
        // A missing entry counts as offline, so before any information comes the latest connection
        // leads, then the name.
        const auto online = [&](const OpponentDetailsPtr& o) { return entryOf(information, o).get("online").toBool(); };
        std::stable_sort(opponents.begin(), opponents.end(), [&](const OpponentDetailsPtr& a, const OpponentDetailsPtr& b) {
            if (online(a) != online(b)) return online(a);
            const std::int64_t ta = a ? a->getLastConnectionTimestamp() : 0;
            const std::int64_t tb = b ? b->getLastConnectionTimestamp() : 0;
            if (ta != tb) return ta > tb;
            return nameOf(a) < nameOf(b);
        });
    }
}

void CurrentOpponentsScreen::render() {
    // 1.
    for (const Tab& tab : TABS)
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(_tabs->getChildByName(tab.child))) {
            if (_currentState == tab.state)
                DefaultTabHelper::select(clip);
            else
                DefaultTabHelper::unselect(clip);
        }
    // 2.
    std::vector<OpponentDetailsPtr> opponents = _profile ? _profile->getOpponents() : std::vector<OpponentDetailsPtr>{};
    // Sorts the local copy; the profile keeps its own order for the next tab.
    order(opponents, _currentState, _information);
    // 3.
    for (const auto& row : _rows) row->destroy();
    _rows.clear();
    _content->removeChildren();
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        auto row = std::make_shared<CurrentOpponentView>(opponents[i], entryOf(_information, opponents[i]));
        row->onPress([this](PreviousOpponentView& pressed) {
            // Press and tap are compared in onRowTap. The reference is weak because a render in
            // between may drop the row.
            _pressedRow = std::static_pointer_cast<PreviousOpponentView>(pressed.shared_from_this());
            _pressedY = PreviousOpponentsScreen::screenY(pressed);
        });
        row->onTap([this](PreviousOpponentView& tapped) { onRowTap(tapped); });
        row->setX(UIUtils::DEFAULT_WIDTH / 2);
        // The pitch is fixed and does not follow the row's measured height: the third row stands
        // at 220.
        row->setY(ROW_PITCH * static_cast<double>(i));
        _content->addChild(row);
        // Measured on the first row ever made and kept for later renders.
        if (_rowHeight <= 0) _rowHeight = row->height();
        _rows.push_back(row);
    }
    updateVisibleRows();
}

void CurrentOpponentsScreen::setupScrolling() {
    if (!_scrollContainer || !_content) return;
    // Read before the old controller is replaced, so that a return to the stage or a rebuild does
    // not throw the list back to the top. A saved position, if there is one, goes first.
    const double keep = _scroll ? _scroll->scrollPosition().y : 0;
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _scrollContainer,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _scrollContainer->y());
    // The saved position is applied once.
    if (_savedScrollPosition != 0) {
        _scroll->scrollToXY(0, _savedScrollPosition);
        _savedScrollPosition = 0;
    } else if (keep != 0) {
        _scroll->scrollToXY(0, keep);
    }
    // Scrolling is polled on each frame rather than reported by the controller; onRemoved
    // disconnects this.
    _frameListener = Loop::current().enterFrame().add([this] { updateVisibleRows(); }, _stageLife);
    updateVisibleRows();
}

void CurrentOpponentsScreen::updateVisibleRows() {
    if (_rows.empty() || !_scroll) return;
    const double s = _scroll->scrollPosition().y;
    const double t = _content ? _content->getBounds(_scrollContainer.get()).y : 0;
    // Without a scroll rectangle the whole stage height counts as visible, so the window is rather
    // too large than too small.
    const double v = _scroll->scrollRect() ? _scroll->scrollRect()->height : UIUtils::stageHeight();
    const auto [first, last] =
        PreviousOpponentsScreen::visibleWindow(s, t, v, _rowHeight, static_cast<int>(_rows.size()));
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) _rows[i]->setInWindow(i >= first && i <= last);
}

void CurrentOpponentsScreen::onRowTap(PreviousOpponentView& row) {
    const auto pressed = _pressedRow.lock();
    const int y = PreviousOpponentsScreen::screenY(row);
    // The row's screen position has changed since the press, so the finger was scrolling the list.
    // A tap with no remembered press on this row passes.
    const bool moved = pressed.get() == &row && std::abs(y - _pressedY) > PreviousOpponentsScreen::TAP_GUARD_PIXELS;
    // Cleared for refused taps too, so that an old press is not compared with a later tap.
    _pressedRow.reset();
    if (moved) return;
    UIUtils::playClick();
    const auto& details = row.opponentDetails();
    if (IProfileController* profiles = IProfileController::installed(); profiles && details)
        profiles->showProfileFromId(details->getOpponentId().value_or(""), Value(std::static_pointer_cast<Object>(details)));
}

// Shared by the header's button and the device's back button.
void CurrentOpponentsScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void CurrentOpponentsScreen::destroy() {
    // Frame updates end before the rows are destroyed, as updateVisibleRows calls into them.
    _frameListener.disconnect();
    _stageLife.end();
    _loader.reset();
    for (const auto& row : _rows) row->destroy();
    _rows.clear();
}

}  // namespace qx
