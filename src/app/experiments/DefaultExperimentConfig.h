#pragma once

#include "core/value/Value.h"

namespace qx {

// The built-in experiment definitions: none in this build, so every assignment comes from the
// server.
class DefaultExperimentConfig {
public:
    DefaultExperimentConfig() = delete;

    // An object whose member `experiments` maps experiment ids to definitions.
    static Value getData();
};

}  // namespace qx
