#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/value/Value.h"

namespace qx {

// One variation of an experiment: its id, its feature value (raw text and parsed once), its
// bucket range and its default and release-candidate marks.
class Variation {
public:
    Variation(std::string id, std::string target, Value rawValue, std::uint32_t minBucket = 0, std::uint32_t maxBucket = 0,
              bool isDefault = false, bool isReleaseCandidate = false);

    // A variation from a built-in definition: a member that is missing, false, 0, "" or null
    // takes its default; bucket bounds are clamped to 0..4294967295.
    static std::shared_ptr<Variation> fromDefinition(const Value& data);

    const std::string& id() const { return _id; }
    const std::string& target() const { return _target; }
    // The feature value as text, or null.
    const Value& rawValue() const { return _rawValue; }
    // The raw text read as JSON, else the text itself; null stays null.
    const Value& featureValue() const { return _featureValue; }
    std::uint32_t minBucket() const { return _minBucket; }
    std::uint32_t maxBucket() const { return _maxBucket; }
    bool isDefault() const { return _isDefault; }
    bool isReleaseCandidate() const { return _isReleaseCandidate; }

private:
    std::string _id;
    std::string _target;
    Value _rawValue;
    Value _featureValue;
    std::uint32_t _minBucket;
    std::uint32_t _maxBucket;
    bool _isDefault;
    bool _isReleaseCandidate;
};

using VariationPtr = std::shared_ptr<Variation>;

}  // namespace qx
