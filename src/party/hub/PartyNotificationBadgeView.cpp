/*
 * Drives one panel that has two independent switches: the panel itself for display and the bell
 * for reminders. Taps do not change either state here; they go out as signals, and the owner
 * answers through setDisplaySelected() and setNotifySelected(), which redraw the panel. A tap also
 * leaves a mark that makes the next display change spin the badge. Pressing gives a temporary look
 * that a release outside or the next display change undoes.
 */
#include "party/hub/PartyNotificationBadgeView.h"

#include <cmath>
#include <numbers>

#include "party/badges/BadgeConfig.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::unique_ptr<IPartyBadgeView> partyNotificationBadgeViewMakeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    return factory && holder ? factory->create(holder) : nullptr;
}

// Walks up the parents, so a hit on a nested part counts as well. A null ancestor matches nothing:
// on a panel without a bell, every tap is a tap on the panel.
bool within(const EventDispatcher* target, const DisplayObject* ancestor) {
    for (auto* node = dynamic_cast<const DisplayObject*>(target); node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

void tint(const DisplayObjectPtr& object, std::uint32_t colour) {
    if (object) object->setColorTransform(ColorTransform::tint(colour, 1));
}

}  // namespace

PartyNotificationBadgeView::PartyNotificationBadgeView(MovieClipPtr panel) : _panel(std::move(panel)) {
    if (!_panel) return;
    if (auto grey = _panel->getChildByName("greyBadge")) _panel->removeChild(grey);
    _colorBadge = _panel->getChildByName("colorBadge");
    if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(_colorBadge)) {
        _badgeView = partyNotificationBadgeViewMakeBadgeView(holder);
        // The rest pose that each spin starts from and returns to.
        _badgeTransform = holder->matrix();
    }
    _bell = _panel->getDescendantAs<MovieClip>("notificationToggle");
    if (_bell) {
        _bell->setMouseChildren(false);
        _bell->gotoAndStop(2);
    }
    _panel->setButtonMode(true);
}

// The spin's callbacks use this and a raw badge pointer, and the listeners capture this, so all of
// them are stopped before the members go.
PartyNotificationBadgeView::~PartyNotificationBadgeView() {
    _spin.kill();
    _badgeListeners.end();
    _life.end();
}

void PartyNotificationBadgeView::setBadge(const PartyBadgePtr& badge) {
    _badge = badge;
    // Ended before the new ones are added, so repeated calls do not stack handlers and one tap
    // gives one signal. With a null badge the panel is left without listeners.
    _badgeListeners.end();
    if (_badgeView) _badgeView->setBadge(badge);
    if (!badge || !_panel) return;
    const std::string& id = badge->genreId();
    const bool rare = BadgeConfig::isRareBadge(id);
    for (const char* name : {"vipBack", "vipFront"})
        if (auto decoration = _panel->getChildByName(name)) decoration->setVisible(rare);
    if (auto field = _panel->getDescendantAs<TextField>("textfield")) {
        FontManager::setFormatedText(field, BadgeConfig::getTranslatedName(id));
        UIUtils::autosizeAndCenter(field);
    }
    _panel->addEventListener(MouseEvent::CLICK, [this](Event& event) {
        // Clicks on the bell reach the panel's listener too, and without this check they would
        // also toggle the display.
        if (within(event.target(), _bell.get())) return;
        // Set before the dispatch, because a handler may call setDisplaySelected() at once, and
        // that call reads and clears it.
        _fromTap = true;
        clicked.dispatch(*this);
    }, _badgeListeners);
    _panel->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& event) {
        if (!within(event.target(), _bell.get())) onPanelPressed();
    }, _badgeListeners);
    _panel->addEventListener(MouseEvent::RELEASE_OUTSIDE, [this](Event&) { applyUnpressedLook(); }, _badgeListeners);
    if (_bell) {
        _bell->addEventListener(MouseEvent::CLICK, [this](Event&) {
            // The bell of a type that is not displayed sends nothing.
            if (_displaySelected) notifyToggled.dispatch(*this);
        }, _badgeListeners);
        _bell->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { _bell->setAlpha(BELL_PRESSED_ALPHA); },
                                _badgeListeners);
        _bell->addEventListener(MouseEvent::RELEASE_OUTSIDE, [this](Event&) { _bell->setAlpha(1); }, _badgeListeners);
    }
    // Kept for setDisplaySelected(), which switches the background between this tint and the grey
    // one. Call setBadge() first, as it paints the selected tint whatever the display state.
    _selectedTint = BadgeConfig::getBadgeColor(id);
    tint(_panel->getChildByName("bg"), _selectedTint);
}

void PartyNotificationBadgeView::setNotifySelected(bool selected) {
    _notifySelected = selected;
    if (!_bell) return;
    // Also undoes the dimming of a pressed bell. Frame 1 is the bell switched on, frame 2 switched
    // off.
    _bell->setAlpha(1);
    _bell->gotoAndStop(selected ? 1 : 2);
}

void PartyNotificationBadgeView::setDisplaySelected(bool selected) {
    _displaySelected = selected;
    if (_panel) {
        tint(_panel->getChildByName("bg"), selected ? _selectedTint : UNSELECTED_BG_COLOR);
        if (auto field = _panel->getDescendantAs<TextField>("textfield"))
            field->setTextColor(selected ? SELECTED_TEXT_COLOR : UNSELECTED_TEXT_COLOR);
    }
    // A bell turned off by hideNotificationToggle() no longer takes the mouse; that marks it as
    // hidden for good, so selecting the type does not bring it back.
    if (_bell && _bell->mouseEnabled()) _bell->setVisible(selected);
    if (_fromTap && _colorBadge) {
        // One full turn about the badge's centre.
        _spin.kill();
        // A second tap during a spin starts again from the rest pose, so a half-finished turn is
        // never taken as the new starting point.
        _colorBadge->setMatrix(_badgeTransform);
        const Rectangle local = _colorBadge->getBounds(_colorBadge.get());
        const double cx = (local.x + local.width / 2) * _colorBadge->scaleX();
        const double cy = (local.y + local.height / 2) * _colorBadge->scaleY();
        const double x0 = _colorBadge->x(), y0 = _colorBadge->y(), r0 = _colorBadge->rotation();
        // Rotation turns the clip about its origin, so x and y are moved on each update to hold
        // the centre still. With the centre at (10, 0) and a turn from 0 to 90 degrees, the centre
        // swings to (0, 10); the clip therefore moves by (10, -10) and the centre stays at (x0 +
        // 10, y0).
        const auto place = [badge = _colorBadge.get(), cx, cy, x0, y0, r0] {
            const auto turn = [](double degrees, double x, double y) {
                const double a = degrees * std::numbers::pi / 180;
                return std::pair{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
            };
            const auto [ox, oy] = turn(r0, cx, cy);
            const auto [nx, ny] = turn(badge->rotation(), cx, cy);
            badge->setX(x0 + ox - nx);
            badge->setY(y0 + oy - ny);
        };
        // Selecting turns one way and deselecting the other. The saved matrix is put back at the
        // end, which clears any rounding left by the updates.
        _spin = Tween::to(_colorBadge, SPIN_TIME, {{"rotation", r0 + (selected ? 360 : -360)}},
                          {.ease = "strongOut", .owner = _life.guard(), .onUpdate = place,
                           .onComplete = [this] { _colorBadge->setMatrix(_badgeTransform); }});
    }
    applyUnpressedLook();
    // Cleared on every call, so changes made by code rather than by a tap do not spin.
    _fromTap = false;
}

void PartyNotificationBadgeView::hideNotificationToggle() {
    if (!_bell) return;
    _bell->setVisible(false);
    _bell->setMouseEnabled(false);
}

// Applies a look to the badge and, for rare types only, to the two decorations, so that these
// change together.
void PartyNotificationBadgeView::decorate(const std::function<void(const DisplayObjectPtr&)>& apply) const {
    if (_colorBadge) apply(_colorBadge);
    if (!_panel || !_badge || !BadgeConfig::isRareBadge(_badge->genreId())) return;
    for (const char* name : {"vipBack", "vipFront"})
        if (auto decoration = _panel->getChildByName(name)) apply(decoration);
}

// Full colour when displayed, greyscale when not. It also ends the bitmap caching that a press on
// a selected panel turns on.
void PartyNotificationBadgeView::applyUnpressedLook() {
    const bool selected = _displaySelected;
    decorate([selected](const DisplayObjectPtr& object) {
        if (selected) {
            object->setFilters({});
            object->setCacheAsBitmap(false);
        } else {
            object->setFilters({UIUtils::grayscaleFilter()});
        }
    });
}

// While held, an unselected panel shows its colours as a preview of the tap's result, and a
// selected one is cached as a bitmap.
void PartyNotificationBadgeView::onPanelPressed() {
    const bool selected = _displaySelected;
    decorate([selected](const DisplayObjectPtr& object) {
        if (selected) {
            object->setCacheAsBitmap(true);
        } else {
            object->setFilters({});
            object->setCacheAsBitmap(false);
        }
    });
}

}  // namespace qx
