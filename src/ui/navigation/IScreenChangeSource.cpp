/*
 * Keeps one shared pointer to the installed source, without owning it, and registers a Game-level
 * reset that sets it back to null.
 */
#include "ui/navigation/IScreenChangeSource.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IScreenChangeSource*& source() {
    static IScreenChangeSource* s = nullptr;
    return s;
}

void removeSource() { source() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeSource);

}  // namespace

IScreenChangeSource* IScreenChangeSource::installed() { return source(); }

void IScreenChangeSource::install(IScreenChangeSource* s) { source() = s; }

}  // namespace qx
