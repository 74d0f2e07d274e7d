/*
 * Shares one picture-cache pointer, null until install() sets it and again after removeService().
 */
#include "ui/IPictureCache.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

// Returns a reference so that install() and removeService() can assign through it.
IPictureCache*& service() {
    static IPictureCache* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IPictureCache* IPictureCache::installed() { return service(); }

void IPictureCache::install(IPictureCache* s) { service() = s; }

}  // namespace qx
