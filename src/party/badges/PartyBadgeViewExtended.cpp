/*
 * Wraps a PartyBadgeView with the tile's name, fade, tags and click. setBadge hands the badge to
 * the inner view first and then dresses the tile around it, while setIndicators does not depend on
 * the badge. The named parts of the clip may be absent.
 */
#include "party/badges/PartyBadgeViewExtended.h"

#include <utility>

#include "platform/display/BlendMode.h"
#include "platform/display/MouseEvent.h"
#include "ui/helpers/ClipPulseHelper.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

PartyBadgeViewExtended::PartyBadgeViewExtended(std::shared_ptr<MovieClip> tile) : _tile(std::move(tile)) {
    if (_tile) {
        _badgeSprite = _tile->getDescendantAs<DisplayObjectContainer>("badge");
        _name = _tile->getDescendantAs<TextField>("badgeName");
        _newTag = _tile->getChildByName("newTag");
        _upgrade = _tile->getChildByName("upgrade");
        // Drawn as one layer, so that a part's transparency applies to it as a whole.
        _tile->setBlendMode(BlendMode::Layer);
    }
    // An empty holder keeps _badgeSprite non-null, so the methods below use it unchecked.
    if (!_badgeSprite) _badgeSprite = std::make_shared<DisplayObjectContainer>();
    _view = std::make_unique<PartyBadgeView>(_badgeSprite);
    if (_newTag) _newTag->setVisible(false);
    if (_upgrade) _upgrade->setVisible(false);
}

PartyBadgeViewExtended::~PartyBadgeViewExtended() {
    if (_upgrade) ClipPulseHelper::stopClip(_upgrade);
}

void PartyBadgeViewExtended::setBadge(const PartyBadgePtr& badge) {
    _view->setBadge(badge);
    if (!badge) return;
    if (_name) {
        _name->setText(badge->translatedDisplayName());
        TranslationManager::adjustLocalizedTextfield(_name, true);
    }
    if (_tile && !_listening) {
        // Registered once, on the first badge; otherwise each later setBadge would add another
        // dispatch per tap.
        _listening = true;
        _tile->addEventListener(MouseEvent::CLICK, [this](Event&) { dispatchEvent(MouseEvent::CLICK); }, _clicks);
    }
    // The fade sits on the holder, so it also covers art that arrives later, and it is refreshed
    // even when the inner view finds the same badge.
    _badgeSprite->setAlpha(badge->timesEarned() == 0 ? UNEARNED_ALPHA : 1);
    _badgeSprite->setBlendMode(badge->timesEarned() == 0 ? BlendMode::Layer : BlendMode::Normal);
}

void PartyBadgeViewExtended::setIndicators(bool isNew, bool isUpgradable) {
    if (_newTag) _newTag->setVisible(isNew);
    const bool upgrade = !isNew && isUpgradable;
    if (_upgrade) {
        _upgrade->setVisible(upgrade);
        if (upgrade) ClipPulseHelper::setup(_upgrade);
        else ClipPulseHelper::stopClip(_upgrade);
    }
}

double PartyBadgeViewExtended::getHeight() const {
    // With a level 2 badge, an unscaled holder whose top is at 10 and a tile scale of 2, the
    // result is (72.55 + 10) * 2 = 165.1.
    const double top = _tile ? _badgeSprite->getBounds(_tile.get()).y : 0;
    return (_view->getHeight() + top) * (_tile ? _tile->scaleY() : 1);
}

}  // namespace qx
