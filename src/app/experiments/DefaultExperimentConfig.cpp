/*
 * Supplies an empty definition table, so a set built from it starts without experiments.
 */
#include "app/experiments/DefaultExperimentConfig.h"

namespace qx {

Value DefaultExperimentConfig::getData() { return Value::object({{"experiments", Value::object()}}); }

}  // namespace qx
