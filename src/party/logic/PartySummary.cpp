/*
 * Copies the keys present in the data onto underscore-prefixed model fields and lists those fields
 * in a table extending the base model's.
 */
#include "party/logic/PartySummary.h"

namespace qx {

void PartySummary::updateWithObject(const Value& data) {
    for (auto [key, field] : {std::pair{"startTime", "_startTime"}, std::pair{"endTime", "_endTime"},
                              std::pair{"badgeId", "_badgeId"}, std::pair{"name", "_name"}})
        if (data.has(key)) changeProperty(field, data.get(key));
}

// Built on the first call and shared by all instances; its names match those given to
// changeProperty().
const ModelFields& PartySummary::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_startTime", &PartySummary::_startTime)
                                         .add("_endTime", &PartySummary::_endTime)
                                         .add("_badgeId", &PartySummary::_badgeId)
                                         .add("_name", &PartySummary::_name);
    return table;
}

}  // namespace qx
