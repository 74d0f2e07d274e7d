#pragma once

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What the session layer asks of the experiments: the player's assignments and the start of
// an analytics session. The experiment manager implements it and installs itself; until then
// these calls go nowhere.
class IExperimentManager {
public:
    virtual ~IExperimentManager() = default;

    // Processes the assignments object of the player's data, locking them for the session.
    virtual void processFullExperimentsData(const Value& data) = 0;
    // Applies the pending assignments at the start of an analytics session.
    virtual void onNewSession() = 0;

    // The installed manager; null before it exists.
    static IExperimentManager* installed() { return InstalledSlot<IExperimentManager>::get(); }
    // Installs manager (nullptr removes it).
    static void install(IExperimentManager* manager) { InstalledSlot<IExperimentManager>::set(manager); }
};

}  // namespace qx
