#pragma once

#include <memory>
#include <string>

#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"

namespace qx {

class PartySummary;
using PartySummaryPtr = std::shared_ptr<PartySummary>;

// The short record of a current or coming party, kept in the model store under the party id,
// from which local reminders are scheduled.
class PartySummary : public VonoModel {
public:
    using VonoModel::VonoModel;

    // Applies the keys present of a `shortEvent` entry: `startTime`, `endTime`, `badgeId`, `name`.
    void updateWithObject(const Value& data);

    double startTime() const { return _startTime; }
    double endTime() const { return _endTime; }
    // The party's type.
    const std::string& badgeId() const { return _badgeId; }
    const std::string& name() const { return _name; }

    const ModelFields& fields() const override;

private:
    double _startTime = 0;
    double _endTime = 0;
    std::string _badgeId;
    std::string _name;
};

}  // namespace qx
