#include <gtest/gtest.h>

#include "core/value/Json.h"
#include "server/ProfileId.h"

namespace qx {
namespace {

TEST(ProfileIdTest, TheObjectFormHoldsTheIdsThatAreSet) {
    const struct {
        const char* object;
        const char* form;
    } cases[] = {
        {"{}", "{}"},
        {"{\"profileId\":\"A\"}", "{\"profileId\":\"A\"}"},
        {"{\"profileFbId\":\"fb\"}", "{\"profileFbId\":\"fb\"}"},
        {"{\"profileFbId\":\"fb\",\"profileId\":12}", "{\"profileId\":\"12\",\"profileFbId\":\"fb\"}"},
        {"{\"profileId\":null,\"other\":1}", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(Json::stringify(ProfileId(Json::parse(c.object).getRight()).toObject()), c.form);
    }
    EXPECT_EQ(Json::stringify(ProfileId::createFromId("B").toObject()), "{\"profileId\":\"B\"}");
}

}  // namespace
}  // namespace qx
