#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/experiments/Variation.h"
#include "core/value/Value.h"

namespace qx {

// One experiment: the feature target it serves, its variations in order of preference, the
// bucket and time window that choose among them, and the current one. A locked experiment
// keeps its current variation through merges.
class Experiment {
public:
    // The modulus the digest is first reduced by.
    static constexpr std::uint32_t BUCKET_MODULUS = 611953;

    Experiment(std::string id, std::string target, std::vector<VariationPtr> variations, std::string name = {},
               bool targetsUsers = false, std::uint32_t bucketCount = 0, std::uint32_t startTimestamp = 0,
               std::uint32_t endTimestamp = 2147483647u);

    // An experiment from a built-in definition (missing, false, 0, "" or null take defaults).
    static std::shared_ptr<Experiment> fromDefinition(const std::string& id, const Value& definition);
    // An experiment from a server assignment: exactly its one variation.
    static std::shared_ptr<Experiment> fromAssignment(const std::string& id, const Value& assignment);

    // The bucket of an install: the MD5 of id + installId read as an unsigned 128-bit number,
    // modulo BUCKET_MODULUS, modulo bucketCount; 0 when bucketCount is 0.
    static std::uint32_t bucketOf(const std::string& id, const std::string& installId, std::uint32_t bucketCount);

    // Chooses the current variation for an install (release candidate, single variation, or
    // by bucket while running and by the default mark while not); warns when none fits.
    void chooseCurrentVariation(const std::string& installId);

    const std::string& id() const { return _id; }
    const std::string& target() const { return _target; }
    const std::string& name() const { return _name; }
    bool targetsUsers() const { return _targetsUsers; }
    std::uint32_t bucketCount() const { return _bucketCount; }
    std::uint32_t startTimestamp() const { return _startTimestamp; }
    std::uint32_t endTimestamp() const { return _endTimestamp; }
    const std::vector<VariationPtr>& variations() const { return _variations; }
    const VariationPtr& currentVariation() const { return _currentVariation; }
    const VariationPtr& releaseCandidate() const { return _releaseCandidate; }

    bool locked() const { return _locked; }
    void lock() { _locked = true; }
    void unlock() { _locked = false; }

private:
    std::string _id;
    std::string _target;
    bool _locked = false;
    std::string _name;
    bool _targetsUsers;
    std::uint32_t _bucketCount;
    std::uint32_t _startTimestamp;
    std::uint32_t _endTimestamp;
    std::vector<VariationPtr> _variations;
    VariationPtr _currentVariation;
    VariationPtr _releaseCandidate;
};

using ExperimentPtr = std::shared_ptr<Experiment>;

}  // namespace qx
