/*
 * Keeps one badge clip in a holder that is measured once, at construction. For a changed badge
 * setBadge clears the holder, redresses the clip already there, or asks the factory for new art;
 * the last two, when they succeed, end in show, which fits the clip to the measured width.
 * _pending names the request whose result may still be displayed.
 */
#include "party/badges/PartyBadgeView.h"

#include <algorithm>
#include <utility>

#include "core/log/Logger.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/IBadgeFactory.h"
#include "platform/display/MouseEvent.h"

namespace qx {

PartyBadgeView::PartyBadgeView(std::shared_ptr<DisplayObjectContainer> container) : _container(std::move(container)) {
    if (!_container) return;
    // The scale is divided out to get the width in the holder's own coordinates, where clips are
    // added: 120 wide at scale 1.5 gives 80. A zero scale counts as 1, to avoid dividing by zero.
    const double scaleX = _container->scaleX() != 0 ? _container->scaleX() : 1;
    _startWidth = _container->width() / scaleX;
    const Rectangle bounds = _container->getBounds(_container.get());
    _startX = bounds.x + bounds.width / 2;
    _startY = bounds.y + bounds.width / 2;
    for (const auto& child : _container->children()) child->setVisible(false);
    _container->setVisible(true);
    _container->addEventListener(MouseEvent::CLICK, [this](Event&) { dispatchEvent(MouseEvent::CLICK); }, _clicks);
}

PartyBadgeView::~PartyBadgeView() {
    if (_pending) _pending->cancel();
}

std::unique_ptr<PartyBadgeView> PartyBadgeView::setup(const std::shared_ptr<DisplayObjectContainer>& container,
                                                      const PartyBadgePtr& badge) {
    auto view = std::make_unique<PartyBadgeView>(container);
    view->setBadge(badge);
    return view;
}

FuturePtr PartyBadgeView::setBadge(const PartyBadgePtr& badge) {
    if (_badge && badge && _badge->genreId() == badge->genreId() && _badge->badgeLevel() == badge->badgeLevel())
        return Future::completed();
    if (_pending) {
        _pending->cancel();
        _pending.reset();
    }
    _badge = badge;
    if (!badge) {
        // The measured size lives in fields, so a later badge can be placed even with the
        // placeholder removed; click forwarding is not started again.
        disposeContent();
        if (_container) _container->removeChildren();
        _clicks.end();
        return Future::completed();
    }
    const std::shared_ptr<IBadgeFactory>& factory = BadgeConfig::badgeFactory();
    if (_content && factory && factory->setupBadge(_content, *badge)) {
        show(_content);
        return Future::completed();
    }
    disposeContent();
    if (!factory) {
        Logger::warn("PartyBadgeView, error loading asset for badge " + badge->genreId() + " error:", "no badge factory");
        return Future::failed(Value(IBadgeFactory::NO_BADGE_ART));
    }
    std::shared_ptr<ICancelFuture> request = factory->getRibbonBadgeDisplayObject(*badge);
    // Stored before onResult is attached, so that a result delivered at once still matches
    // _pending. The callback holds the request only weakly, to avoid a cycle between the two.
    _pending = request;
    const Guard alive = _lifetime.guard();
    const std::string id = badge->genreId();
    auto out = std::make_shared<TriggerFuture>();
    request->onResult([this, alive, id, out, weakRequest = std::weak_ptr<ICancelFuture>(request)](const Either& result) {
        if (!alive.expired() && _pending == weakRequest.lock()) {
            _pending.reset();
            if (result.isRight()) {
                show(result.getRight().as<MovieClip>());
            } else {
                Logger::warn("PartyBadgeView, error loading asset for badge " + id + " error:",
                             result.getLeft().toText());
            }
        }
        out->completeEither(result);
    });
    return out;
}

void PartyBadgeView::show(const MovieClipPtr& clip) {
    if (!clip || !_container) return;
    if (clip != _content) {
        // Both sizes are read before either is set: a 200 by 300 clip with a start width of 100
        // becomes 100 by 150. A reused clip keeps its size and place.
        const double w = clip->width();
        const double h = clip->height();
        clip->setWidth(_startWidth);
        clip->setHeight(w > 0 ? h * _startWidth / w : h);
        clip->setX(_startX);
        clip->setY(_startY);
        _content = clip;
    }
    if (clip->parent() != _container.get()) _container->addChild(clip);
    clip->setVisible(true);
    _container->setVisible(true);
}

void PartyBadgeView::disposeContent() {
    if (!_content) return;
    if (const auto& factory = BadgeConfig::badgeFactory()) factory->disposeRibbonBadgeDisplayObject(_content);
    if (auto* parent = _content->parent()) parent->removeChild(_content.get());
    _content.reset();
}

double PartyBadgeView::getHeight() const {
    // Out-of-range levels take the nearest entry, so 9 reads as 8; level 3 at a vertical scale of
    // 2 gives 77.8 * 2 = 155.6.
    const int level = _badge ? std::clamp(_badge->badgeLevel(), 0, static_cast<int>(HEIGHTS.size()) - 1) : 0;
    return HEIGHTS[static_cast<std::size_t>(level)] * (_container ? _container->scaleY() : 1);
}

}  // namespace qx
