#include "opponents/FriendsHomeList.h"

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

void setText(const MovieClipPtr& clip, const char* name, const std::string& key) {
    auto field = clip->getDescendantAs<TextField>(name);
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && field)
        translations->setText(field, key, {}, true, false);
}

void moveX(const MovieClipPtr& clip, const char* name, double dx) {
    if (auto child = clip->getDescendant(name)) child->setX(child->x() + dx);
}

}  // namespace

void FriendsHomeList::init() { _needUpdate.dispatch(); }

DisplayObjectPtr FriendsHomeList::createFacebookArea(bool hasPlayablePvps, DisplayObjectContainer& parent,
                                                     ScrollController& /*scrollController*/,
                                                     const RenderFunction& /*renderFunction*/) {
    if (DeviceUtil::isTablet() && _connectButton) {
        UIUtils::removeFromParent(_connectButton);
        _connectButton.reset();
    }
    if (!_connectButton) _connectButton = buildConnectButton();
    if (auto divider = _connectButton->getChildByName("topDivider")) divider->setVisible(hasPlayablePvps);
    if (_connectButton->parent() != &parent) parent.addChildAt(_connectButton, 0);
    return _connectButton;
}

MovieClipPtr FriendsHomeList::buildConnectButton() {
    MovieClipPtr button = ClipLibrary::instance().create(CONNECT_LINKAGE_NAME);
    setText(button, "facebookConnect", "CONNECT_WITH_FB");
    Game* game = Game::current();
    const bool hasFacebookId = game && !game->getUserFacebookId().empty();
    setText(button, "facebookConnectSubtitle", hasFacebookId ? "TO_PLAY_WITH_FRIENDS" : "GET_COINS_AND_TICKETS");
    const double designWidth = UIUtils::widthScaleRatio > 0 ? UIUtils::stageWidth() / UIUtils::widthScaleRatio : 640;
    double x = UIUtils::DEFAULT_WIDTH / 2;
    if (DeviceUtil::isTablet()) {
        x = designWidth / 2;
        if (DeviceUtil::isLandscape()) {
            x += LANDSCAPE_SHIFT;
            if (auto top = button->getChildByName("topDivider")) {
                top->setX(top->x() - 2 * LANDSCAPE_SHIFT);
                top->setWidth(top->width() + 2 * LANDSCAPE_SHIFT);
            }
            if (auto bottom = button->getChildByName("bottomDivider")) {
                bottom->setX(bottom->x() - 2 * LANDSCAPE_SHIFT);
                bottom->setWidth(bottom->width() + 2 * LANDSCAPE_SHIFT);
            }
            for (const char* name : {"fbIcon", "facebookConnect", "facebookConnectSubtitle"})
                moveX(button, name, -LANDSCAPE_SHIFT);
        }
    }
    button->setX(x);
    button->setMouseChildren(false);
    UIUtils::stopChildrenAtFirstFrame(*button);
    button->stop();
    button->setCacheAsBitmap(true);
    return button;
}

void FriendsHomeList::clear(ScrollController& /*scrollController*/) {}

void FriendsHomeList::destroy() { _needUpdate.removeAll(); }

}  // namespace qx
