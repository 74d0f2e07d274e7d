#include <gtest/gtest.h>

#include <string>

#include "core/util/KoreanParticle.h"
#include "core/util/Translations.h"
#include "core/value/Value.h"

namespace qx {
namespace {

// The word a table's placeholder brings decides the particle written after it.
TEST(KoreanParticleTest, TheWordBeforeAPairedParticleChoosesItsForm) {
    const struct {
        const char* text;
        const char* word;
        const char* expected;
    } cases[] = {
        {"{w}을(를) 구매할까요?", "코인 500개", "코인 500개를 구매할까요?"},  // the counter word decides
        {"{w}을(를) 구매할까요?", "티켓 5장", "티켓 5장을 구매할까요?"},
        {"{w}을(를) 구매할까요?", "500", "500을 구매할까요?"},  // 오백
        {"{w}을(를) 구매할까요?", "2", "2를 구매할까요?"},      // 이
        {"{w}을(를) 구매할까요?", "1,000", "1,000을 구매할까요?"},
        {"{w}이(가) 시작돼요", "록 파티", "록 파티가 시작돼요"},
        {"{w}이(가) 시작돼요", "팝송", "팝송이 시작돼요"},
        {"{w}은(는) 삭제됩니다", "ann@example.com", "ann@example.com은 삭제됩니다"},
        {"{w}와(과) 함께", "Rock", "Rock과 함께"},
        {"{w}(으)로 시작해요", "팝", "팝으로 시작해요"},
        {"{w}(으)로 시작해요", "서울", "서울로 시작해요"},  // ㄹ takes 로
        {"{w}(으)로 시작해요", "1", "1로 시작해요"},      // 일
        {"{w}(으)로 시작해요", "노래", "노래로 시작해요"},
        {"'{w}'을(를) 켜 주세요", "파티", "'파티'를 켜 주세요"},  // past a closing quote
        {"{w}을(를) 받으세요", "派對", "派對을(를) 받으세요"},     // nothing decides: both forms stay
        {"{w} 을(를)", "파티", "파티 을(를)"},                      // not right after the word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Translations::fillPlaceholders(c.text, Value::object({{"w", c.word}})), c.expected);
    }
}

}  // namespace
}  // namespace qx
