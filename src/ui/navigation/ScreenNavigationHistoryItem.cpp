/*
 * Holds one step of the back history, either as the live screen or, for an UnstackableScreen, as
 * its class name and data. The constructor chooses the form, and the other methods work from
 * whichever one is set.
 */
#include "ui/navigation/ScreenNavigationHistoryItem.h"

#include "core/value/ClassName.h"
#include "ui/IDestroyable.h"
#include "ui/UnstackableScreen.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/navigation/ScreenFactory.h"

namespace qx {

ScreenNavigationHistoryItem::ScreenNavigationHistoryItem(const std::shared_ptr<DisplayObjectContainer>& screen,
                                                         int transitionCode)
    : transition(transitionCode) {
    if (auto* unstackable = dynamic_cast<UnstackableScreen*>(screen.get()))
        _skeletonScreenData.emplace(unstackable->getClass(), unstackable->getData());
    else
        _screen = screen;
}

std::shared_ptr<DisplayObjectContainer> ScreenNavigationHistoryItem::screen() const {
    if (!_skeletonScreenData) return _screen;
    // Builds a new instance on each call for the saved form, so two calls do not return the same
    // object.
    auto screen = ScreenFactory::create(_skeletonScreenData->klass());
    if (auto* unstackable = dynamic_cast<UnstackableScreen*>(screen.get()))
        unstackable->renderWithData(_skeletonScreenData->data());
    return screen;
}

bool ScreenNavigationHistoryItem::isOf(const std::string& className) const {
    if (_skeletonScreenData) {
        // Answers from the registered type, without building the screen.
        const auto type = ClassName::typeOf(_skeletonScreenData->klass());
        return type && ClassName::implements(*type, className);
    }
    return _screen && ClassName::implements(*_screen, className);
}

void ScreenNavigationHistoryItem::destroy() {
    // The saved form holds no screen, so there is nothing to destroy.
    if (!_screen) return;
    if (auto* safe = dynamic_cast<SafeEventDispatcher*>(_screen.get())) safe->clearEventListeners();
    if (auto* destroyable = dynamic_cast<IDestroyable*>(_screen.get())) destroyable->destroy();
}

std::string ScreenNavigationHistoryItem::toString() const {
    if (_skeletonScreenData) return "[class " + _skeletonScreenData->klass() + "]";
    return _screen ? ScreenFactory::textOf(*_screen) : std::string("null");
}

}  // namespace qx
