#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/logic/Party.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class PartyTest : public test::CoreFixture {
protected:
    static std::vector<std::string> ids(Party& party) {
        std::vector<std::string> out;
        for (const auto& boost : party.getPregamePowerups()) out.push_back(boost->id());
        return out;
    }
};

TEST_F(PartyTest, PregameBoostsAreListedInFixedOrderAndKeptOnceAsked) {
    auto party = std::make_shared<Party>("p");
    party->updateWithObject(Value::object({{"shop", Value::object({
        {"inGameSkip", Value::object()},
        {"preGameXpBoost", Value::object({{"cost", 2}, {"resource", "coins"}})},
        {"preGameMystery", Value::object()},
        {"preGameDoubleDown", Value::object({{"cost", 1}, {"resource", "powerUps"}})},
    })}}));
    EXPECT_EQ(ids(*party), (std::vector<std::string>{"preGameDoubleDown", "preGameXpBoost"}));
    ASSERT_NE(party->getPregamePowerup("preGameMystery"), nullptr) << "other pre-game ids are kept, not listed";
    EXPECT_EQ(party->getPregamePowerup("preGameXpBoost")->cost(), 2);
    EXPECT_EQ(party->getPregamePowerup("preGameXpBoost")->resource(), "coins");
    EXPECT_EQ(party->getPregamePowerup("inGameSkip"), nullptr);

    party->updateWithObject(Value::object({{"shop", Value::object({{"preGameXpBoost", Value::object()}})}}));
    EXPECT_EQ(ids(*party), (std::vector<std::string>{"preGameDoubleDown", "preGameXpBoost"})) << "computed once";
    party->updateWithObject(Value::object({{"name", "x"}}));
    ASSERT_NE(party->getPregamePowerup("preGameXpBoost"), nullptr) << "a party object without shop keeps the boosts";
}

}  // namespace
}  // namespace qx
