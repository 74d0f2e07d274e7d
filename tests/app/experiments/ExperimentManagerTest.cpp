/*
 * Checks how the experiment manager turns assignment data into feature values, announcements and
 * "experiment" events, and how a built-in experiment picks its variation. The manager is a
 * singleton, so the first fixture hands the session controller a fake loader and adds its
 * listeners before a test calls init(). Data then comes in either through the loader's callback or
 * through processFullExperimentsData(), and the tests compare what can be read, what was announced
 * and what was recorded. The second fixture needs no manager: it builds experiments from literal
 * definitions and fixed install ids, which keeps the buckets repeatable.
 */
#include "app/experiments/ExperimentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/experiments/ExperimentUtil.h"
#include "core/IStartupLoader.h"
#include "core/value/Json.h"
#include "server/MobileAuthController.h"
#include "server/SessionController.h"
#include "support/TrackerFixture.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

// A start-up loader whose early experiment reply the test holds.
class FakeStartupLoader : public IStartupLoader {
public:
    // Null means the reply has not come yet; set it before init() to have the callback run inside
    // that call.
    Value reply;
    bool purged = false;
    std::vector<Callback> waiting;

    bool isExperimentGetPurged() const override { return purged; }
    void onExperimentGet(Callback callback) override {
        if (!reply.isNull()) {
            // Set before the callback runs, so code called from it already sees the reply as
            // handed over.
            purged = true;
            callback(reply);
            return;
        }
        // Kept until answer(), which lets a test look at the state between init() and the reply.
        waiting.push_back(std::move(callback));
    }
    void onQuavixInit(Callback) override {}
    bool needsFullUserRefresh() const override { return false; }
    bool isQuavixInitPurged() const override { return true; }
    void answer(const Value& value) {
        purged = true;
        // The exchange empties the list before the first call, so each callback runs once and one
        // that registers again during the loop does not disturb the iteration.
        for (auto& callback : std::exchange(waiting, {})) callback(value);
    }
};

// One entry of the assignment data; the caller supplies the experiment id as the key around it.
// The default target is the one maxAds() reads.
Value assignment(const std::string& variation, const Value& value, const std::string& target = "feature/max-ads") {
    return Value::object({{"variationId", variation}, {"featureValue", value}, {"featureTarget", target}});
}

// The manager with the analytics facade recording its "experiment" events, and its
// announcements recorded as "target=variation" and "updated".
class ExperimentManagerTest : public test::TrackerFixture {
protected:
    // The loader has to be in place before init(), which asks it for the early reply. Both
    // listeners write to one list, so the tests can also check that "updated" comes after the
    // targets.
    ExperimentManagerTest() {
        SessionController::instance().setStartupLoader(&startupLoader);
        manager().add([this](const std::string& target, const std::string& variation) { announced.push_back(target + "=" + variation); });
        manager().updated.add([this] { announced.push_back("updated"); });
    }

    static ExperimentManager& manager() { return ExperimentManager::instance(); }
    Value maxAds() { return manager().getFeatureValueForTarget("feature/max-ads", false); }
    std::string installId() { return TrackingService::instance().installId().value_or(""); }

    FakeStartupLoader startupLoader;
    // Created by its initializer, so it exists before the constructor body registers the
    // listeners.
    std::unique_ptr<TrackerController> facade = makeFacade();
    Texts announced;
};

TEST_F(ExperimentManagerTest, WithoutAssignmentsEveryReaderIsOff) {
    EXPECT_TRUE(manager().getFeatureValueForTarget("feature/max-ads").isNull());  // before init too
    manager().init();
    EXPECT_TRUE(maxAds().isNull());
    EXPECT_FALSE(ExperimentUtil::hasMaxAdsExperimentEnabled());
    EXPECT_FALSE(ExperimentUtil::hasCustomAdsExperimentEnabled());
    EXPECT_FALSE(ExperimentUtil::hasNewUserAgeGenderExperimentEnabled());
    EXPECT_FALSE(ExperimentUtil::hasExistingUserAgeGenderExperimentEnabled());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(records("experiment").empty());
}

TEST_F(ExperimentManagerTest, ThePlayersAssignmentIsReadAnnouncedAndReportedOnce) {
    manager().init();
    manager().processFullExperimentsData(Value::object({{"exp1", assignment("max", "max")}}));
    EXPECT_EQ(maxAds(), Value("max"));
    EXPECT_TRUE(ExperimentUtil::hasMaxAdsExperimentEnabled());
    EXPECT_TRUE(ExperimentUtil::hasCustomAdsExperimentEnabled());
    EXPECT_TRUE(ExperimentUtil::isTargetMaxCpm("feature/max-ads", "max"));
    EXPECT_EQ(announced, (Texts{"feature/max-ads=max", "updated"}));
    EXPECT_EQ(texts("experiment"),
              (Texts{R"({"installId":")" + installId() + R"(","activatedExperiment":[{"id":"exp1","variation":"max"}]})"}));
}

// A set taken through processFullExperimentsData() holds for the session: the second one changes
// neither the value nor the event count until onNewSession() applies it.
TEST_F(ExperimentManagerTest, ASecondAssignmentInOneSessionWaitsForTheNextSession) {
    manager().init();
    manager().processFullExperimentsData(Value::object({{"exp1", assignment("max", "max")}}));
    manager().processFullExperimentsData(Value::object({{"exp1", assignment("normal", "normal")}}));
    EXPECT_EQ(maxAds(), Value("max"));
    EXPECT_EQ(records("experiment").size(), 1u);

    // Drops the first set's entries, so the comparison below sees only what the new session
    // announces.
    announced.clear();
    manager().onNewSession();
    EXPECT_EQ(maxAds(), Value("normal"));
    EXPECT_FALSE(ExperimentUtil::hasCustomAdsExperimentEnabled());
    EXPECT_EQ(announced, (Texts{"feature/max-ads=normal", "updated"}));
    ASSERT_EQ(records("experiment").size(), 2u);
    EXPECT_EQ(Json::stringify(records("experiment")[1]["activatedExperiment"]), R"([{"id":"exp1","variation":"normal"}])");
}

TEST_F(ExperimentManagerTest, FeatureValuesAreReadAsJsonElseAsText) {
    struct Case {
        Value given;
        std::string read;  // JSON of what the reader returns
    };
    // Text that parses as JSON takes the parsed type, so "3" reads as the number 3, while "max"
    // does not parse and stays text, hence the quotes in its expected JSON. Empty text, 0 and
    // false read as null, just like a missing value.
    const Case cases[] = {
        {"3", "3"}, {3, "3"}, {"true", "true"}, {true, "true"}, {"max", "\"max\""}, {R"({"a":1})", R"({"a":1})"},
        {"", "null"}, {0, "null"}, {false, "null"}, {Value(), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Json::stringify(c.given));
        // Each case needs a fresh manager, since a second set in the same session would be held
        // back.
        ExperimentManager::resetInstance();
        manager().init();
        manager().processFullExperimentsData(Value::object({{"e", assignment("v", c.given, "feature/x")}}));
        EXPECT_EQ(Json::stringify(manager().getFeatureValueForTarget("feature/x")), c.read);
    }
}

TEST_F(ExperimentManagerTest, TheEarlyReplyMergesAtOnceAndAReadTargetKeepsItsValue) {
    startupLoader.reply = Value::object({{"experiments", Value::object({{"exp1", assignment("max", "max")}})}});
    manager().init();
    EXPECT_EQ(announced, (Texts{"feature/max-ads=max", "updated"}));
    // This read matters: it pins the target to "max" before the player's data brings "normal" for
    // it.
    EXPECT_EQ(maxAds(), Value("max"));

    // Not locked for the session: the player's data merges, but the read target stays.
    manager().processFullExperimentsData(Value::object({{"exp1", assignment("normal", "normal")},
                                                        {"exp2", assignment("on", "on", "feature/new-user-age-gender")}}));
    EXPECT_EQ(maxAds(), Value("max"));
    // The second experiment has a target nobody has read yet, so its value takes effect in the
    // same merge.
    EXPECT_TRUE(ExperimentUtil::hasNewUserAgeGenderExperimentEnabled());
    EXPECT_EQ(records("experiment").size(), 2u);
}

TEST_F(ExperimentManagerTest, AnEarlyReplyArrivingLaterIsProcessedWhenItComes) {
    manager().init();
    EXPECT_TRUE(announced.empty());
    startupLoader.answer(Value::object({{"experiments", Value::object({{"exp1", assignment("max", "max")}})}}));
    EXPECT_EQ(maxAds(), Value("max"));

    // No reply at all: nothing happens.
    ExperimentManager::resetInstance();
    announced.clear();
    manager().init();
    // The first answer emptied the waiting list, so the replaced manager's callback is not run
    // again with this null.
    startupLoader.answer(Value());
    EXPECT_TRUE(announced.empty());
}

TEST_F(ExperimentManagerTest, TwoAssignmentsOfOneTargetLeaveOne) {
    manager().init();
    manager().processFullExperimentsData(Value::object({{"a", assignment("one", "1")}, {"b", assignment("two", "2")}}));
    // Both experiments name the default target, and it is announced once, not once per experiment.
    EXPECT_EQ(announced.size(), 2u);  // one announcement and "updated"
    const Value read = maxAds();
    // Either may win, so the test fixes no order. The texts "1" and "2" are read as numbers.
    EXPECT_TRUE(read == Value(1) || read == Value(2));
}

TEST_F(ExperimentManagerTest, LogoutStartsAgainFromTheBuiltInSet) {
    manager().init();
    manager().processFullExperimentsData(Value::object({{"exp1", assignment("max", "max")}}));
    MobileAuthController::instance().loggedOut.dispatch(false);
    EXPECT_TRUE(maxAds().isNull());
    manager().onNewSession();  // nothing pending any more
    EXPECT_TRUE(maxAds().isNull());
    // Applied at once: neither the old value nor the hold on the session is left to delay it.
    manager().processFullExperimentsData(Value::object({{"exp1", assignment("next", "next")}}));
    EXPECT_EQ(maxAds(), Value("next"));
}

// Built-in definitions: buckets, the running window, default and release-candidate variations.
class ExperimentTest : public test::CoreFixture {
protected:
    // The feature value repeats the id. The members of extra are set last, and extra must be an
    // object because its members are read without a check.
    static Value variation(const std::string& id, Value extra = Value::object()) {
        Value v = Value::object({{"id", id}, {"value", id}});
        for (const auto& [k, x] : *extra.asObject()) v.set(k, x);
        return v;
    }
    // Returns the id of the variation picked for this install, or "none" when there is none. A
    // variation without an id also calls itself "none", so give each one an id here.
    static std::string chosen(const Value& definition, const std::string& installId = "install-1") {
        auto experiment = Experiment::fromDefinition("exp-b", definition);
        experiment->chooseCurrentVariation(installId);
        return experiment->currentVariation() ? experiment->currentVariation()->id() : "none";
    }
};

TEST_F(ExperimentTest, TheBucketIsTheDigestReadAsAnUnsignedNumber) {
    // A count of 0 must give bucket 0 too, as definitions may leave the count out.
    for (std::uint32_t count : {0u, 1u}) EXPECT_EQ(Experiment::bucketOf("exp-b", "install-1", count), 0u);
    // Digests beginning with e, e, 7 and b.
    EXPECT_EQ(Experiment::bucketOf("exp-b", "install-1", 7), 6u);
    // A first digit of e or b means the top bit is set, so a signed read would turn these digests
    // negative; the one starting with 7 reads the same either way.
    EXPECT_EQ(Experiment::bucketOf("exp-b", "install-2", 7), 1u);
    EXPECT_EQ(Experiment::bucketOf("exp-b", "install-3", 7), 5u);
    EXPECT_EQ(Experiment::bucketOf("exp-b", "install-4", 7), 1u);
}

TEST_F(ExperimentTest, TheCurrentVariationFollowsWindowBucketsAndMarks) {
    // The clock is in milliseconds and the window in seconds: this is second 1,700,000,000, past a
    // start of 1 and before the default end of 2147483647.
    loop().setEpochMs(1'700'000'000'000.0);
    const Value running = Value::object({{"startTimestamp", 1}, {"bucketCount", 7}});
    auto with = [](Value base, const Value& variations) {
        // The deep copy keeps one case's variations out of the running definition that several
        // cases share.
        Value d = base.deepCopy();
        d.set("variations", variations);
        return d;
    };
    // Bounds include both ends: with 7 buckets, low takes 0 to 3 and high takes 4 to 6.
    const Value low = variation("low", Value::object({{"minBucket", 0}, {"maxBucket", 3}}));
    const Value high = variation("high", Value::object({{"minBucket", 4}, {"maxBucket", 6}}));
    struct Case {
        const char* name;
        Value definition;
        std::string installId;
        std::string chosen;
    };
    // For "exp-b" with 7 buckets, install-1 falls in bucket 6 and install-2 in bucket 1. Bucket 1
    // lies outside both 4 to 6 and 8 to 9.5, so the first variation listed, high, is used. A
    // variation without bounds has 0 for both, which counts as equal bounds. In the missing end
    // case there is no bucket count either, so the bucket is 0, which fits run's 0 to 1.
    const Case cases[] = {
        {"bucket 6", with(running, Value::list({low, high})), "install-1", "high"},
        {"bucket 1", with(running, Value::list({low, high})), "install-2", "low"},
        {"equal bounds match every bucket", with(running, Value::list({variation("any"), high})), "install-2", "any"},
        {"no bucket matches: the first", with(running, Value::list({high, variation("x", Value::object({{"minBucket", 8}, {"maxBucket", 9.5}}))})),
         "install-2", "high"},
        {"start equals end: the default",
         with(Value::object({{"startTimestamp", 5}, {"endTimestamp", 5}}), Value::list({low, variation("d", Value::object({{"isDefault", true}}))})),
         "install-1", "d"},
        {"start equals end, no default: the first", with(Value::object({{"startTimestamp", 5}, {"endTimestamp", 5}}), Value::list({low, high})),
         "install-1", "low"},
        {"ended window: the default", with(Value::object({{"startTimestamp", 1}, {"endTimestamp", 2}}),
                                           Value::list({low, variation("d", Value::object({{"isDefault", true}}))})),
         "install-1", "d"},
        {"a missing end runs until 2147483647", with(Value::object({{"startTimestamp", 1}, {"endTimestamp", 0}}),
                                                     Value::list({variation("run", Value::object({{"maxBucket", 1}})),
                                                                  variation("d", Value::object({{"isDefault", true}}))})),
         "install-1", "run"},
        {"release candidate", with(running, Value::list({low, variation("rc", Value::object({{"isReleaseCandidate", true}})), high})),
         "install-1", "rc"},
        {"no variations", with(running, Value::list()), "install-1", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chosen(c.definition, c.installId), c.chosen);
    }
}

// Bounds are held as unsigned 32-bit numbers: -5 becomes 0 and 1e12 becomes 4294967295, the
// largest that fits, instead of wrapping round.
TEST_F(ExperimentTest, BucketBoundsAreClampedAndMissingMembersTakeDefaults) {
    const auto v = Variation::fromDefinition(Value::object({{"minBucket", -5}, {"maxBucket", 1e12}}));
    EXPECT_EQ(v->minBucket(), 0u);
    EXPECT_EQ(v->maxBucket(), 4294967295u);
    EXPECT_EQ(v->id(), "none");
    EXPECT_TRUE(v->featureValue().isNull());
    // An end of 0 counts as missing and becomes 2147483647, and a null name is accepted. The
    // bucket count left out here becomes 0, which bucketOf() maps to bucket 0.
    const auto e = Experiment::fromDefinition("e", Value::object({{"endTimestamp", 0}, {"name", Value()}}));
    EXPECT_EQ(e->endTimestamp(), 2147483647u);
    EXPECT_EQ(e->bucketCount(), 0u);
    EXPECT_FALSE(e->targetsUsers());
}

}  // namespace
}  // namespace qx
