#include "platform/tween/Juggler.h"

#include "platform/tween/JugglerCore.h"
#include "platform/tween/TweenTargetIndex.h"

namespace qx {

Juggler::Juggler() : _core(std::make_shared<JugglerCore>()) {}

Juggler::~Juggler() { _core->clear(); }

Juggler& Juggler::root() {
    // The target index must outlive the root juggler, whose destruction releases tweens.
    static const bool indexFirst = TweenTargetIndex::tweensOf({}).empty();
    (void)indexFirst;
    static Juggler juggler;
    return juggler;
}

void Juggler::pause() { _core->pause(); }

void Juggler::resume() { _core->resume(); }

bool Juggler::paused() const { return _core->paused(); }

void Juggler::clear() { _core->clear(); }

std::size_t Juggler::size() const { return _core->size(); }

}  // namespace qx
