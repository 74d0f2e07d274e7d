/*
 * Turns definitions and server assignments into experiments and settles which variation an install
 * gets. Both factories only build the object; the current variation stays null until
 * chooseCurrentVariation runs, and a merge skips an experiment without one. The choice depends on
 * the install id, the bucket count and the clock at the time of the call, so it is not
 * reconsidered when the time window opens or closes later.
 */
#include "app/experiments/Experiment.h"

#include "core/log/Logger.h"
#include "core/util/Digest.h"
#include "core/util/TimeUtil.h"

namespace qx {

namespace {

constexpr const char* NO_VARIATION = "Cannot set current variation for experiment";

std::uint32_t unsignedOf(const Value& v, std::uint32_t fallback) {
    if (!v.isSet()) return fallback;
    const double d = v.toNumber(0);
    if (!(d > 0)) return 0;
    if (d >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(d);
}

}  // namespace

Experiment::Experiment(std::string id, std::string target, std::vector<VariationPtr> variations, std::string name,
                       bool targetsUsers, std::uint32_t bucketCount, std::uint32_t startTimestamp, std::uint32_t endTimestamp)
    : _id(std::move(id)),
      _target(std::move(target)),
      _name(std::move(name)),
      _targetsUsers(targetsUsers),
      _bucketCount(bucketCount),
      _startTimestamp(startTimestamp),
      _endTimestamp(endTimestamp),
      _variations(std::move(variations)) {
    // The loop does not stop at the first hit, so of several release candidates the last one wins.
    for (const auto& v : _variations)
        if (v->isReleaseCandidate()) _releaseCandidate = v;
}

ExperimentPtr Experiment::fromDefinition(const std::string& id, const Value& definition) {
    std::vector<VariationPtr> variations;
    const Value& list = definition["variations"];
    // A definition whose variations member is not a list yields an experiment without variations.
    for (std::size_t i = 0; list.isList() && i < list.size(); ++i) variations.push_back(Variation::fromDefinition(list[i]));
    auto text = [&definition](const char* key) { return definition[key].isSet() ? definition[key].toText() : std::string(); };
    return std::make_shared<Experiment>(id, text("target"), std::move(variations), text("name"), definition["targetsUsers"].isSet(),
                                        unsignedOf(definition["bucketCount"], 0), unsignedOf(definition["startTimestamp"], 0),
                                        unsignedOf(definition["endTimestamp"], 2147483647u));
}

// The zero time window would never count as running, but chooseCurrentVariation takes a single
// variation before it looks at the window. The feature value is passed on as text so that
// Variation parses it. targetsUsers is false, so even a lock that is not for the session covers
// these experiments.
ExperimentPtr Experiment::fromAssignment(const std::string& id, const Value& assignment) {
    const Value& variationId = assignment["variationId"];
    const Value& featureValue = assignment["featureValue"];
    const std::string target = assignment["featureTarget"].isNull() ? std::string() : assignment["featureTarget"].toText();
    auto variation = std::make_shared<Variation>(variationId.isSet() ? variationId.toText() : "none", target,
                                                 featureValue.isSet() ? Value(featureValue.toText()) : Value());
    return std::make_shared<Experiment>(id, target, std::vector<VariationPtr>{variation}, std::string(), false, 0, 0, 0);
}

std::uint32_t Experiment::bucketOf(const std::string& id, const std::string& installId, std::uint32_t bucketCount) {
    if (bucketCount == 0) return 0;
    std::uint64_t remainder = 0;
    // Reduces the 128-bit number digit by digit, since it fits no built-in integer: the digits 1f
    // give 1, then 1 * 16 + 15 = 31. The remainder stays below the modulus, so the product cannot
    // overflow. Digits above 9 must be lower-case letters.
    for (char c : Digest::md5Hex(id + installId)) {
        const std::uint64_t digit = c <= '9' ? static_cast<std::uint64_t>(c - '0') : static_cast<std::uint64_t>(c - 'a' + 10);
        remainder = (remainder * 16 + digit) % BUCKET_MODULUS;
    }
    // The first modulus is part of the result: changing it or the bucket count moves installs to
    // other buckets. A remainder of 611952 with 100 buckets gives bucket 52.
    return static_cast<std::uint32_t>(remainder % bucketCount);
}

void Experiment::chooseCurrentVariation(const std::string& installId) {
    _currentVariation = nullptr;
    if (_releaseCandidate) {
        _currentVariation = _releaseCandidate;
        return;
    }
    if (_variations.empty()) {
        Logger::warn(NO_VARIATION, _id + "no variations defined");
        return;
    }
    if (_variations.size() == 1) {
        _currentVariation = _variations.front();
        return;
    }
    const std::uint32_t bucket = bucketOf(_id, installId, _bucketCount);
    const std::int64_t now = TimeUtil::getCurrentTimestampInSeconds();
    // Both ends of the window are inclusive, and equal timestamps mean that the experiment never
    // runs.
    const bool running = _startTimestamp != _endTimestamp && _startTimestamp <= now && now <= _endTimestamp;
    // The first match wins, so the order of the variations matters. With ranges 0 to 49 and 50 to
    // 99, bucket 52 takes the second; equal bounds match every bucket while the experiment runs.
    for (const auto& v : _variations) {
        const bool matches = running ? v->minBucket() == v->maxBucket() || (v->minBucket() <= bucket && bucket <= v->maxBucket())
                                     : v->isDefault();
        if (matches) {
            _currentVariation = v;
            return;
        }
    }
    Logger::warn(NO_VARIATION, _id + "no variations with bucketNumber: " + std::to_string(bucket));
    // Even without a match the first variation is used, so the current variation is null only for
    // an empty list.
    _currentVariation = _variations.front();
}

}  // namespace qx
