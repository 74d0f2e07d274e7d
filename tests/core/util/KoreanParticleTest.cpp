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

// A Latin word takes the particle of how it reads in Korean, not of its last letter alone.
TEST(KoreanParticleTest, ALatinWordTakesTheFormOfItsKoreanReading) {
    const struct {
        const char* word;
        const char* expected;
    } cases[] = {
        {"New Rock Rising", "New Rock Rising을 받으세요"},  // 라이징
        {"Swing", "Swing을 받으세요"},
        {"Big", "Big을 받으세요"},                          // 빅
        {"Rock", "Rock을 받으세요"},                        // 록
        {"Pop", "Pop을 받으세요"},                          // 팝
        {"Club", "Club을 받으세요"},                        // 클럽
        {"Music", "Music을 받으세요"},                      // 뮤직
        {"Time", "Time을 받으세요"},                        // 타임
        {"Queen", "Queen을 받으세요"},
        {"Soul", "Soul을 받으세요"},                        // 소울
        {"Apple", "Apple을 받으세요"},                      // 애플
        {"Beat", "Beat를 받으세요"},                        // 비트
        {"Jump", "Jump를 받으세요"},                        // 점프
        {"Pink", "Pink를 받으세요"},                        // 핑크
        {"Love", "Love를 받으세요"},                        // 러브
        {"Dance", "Dance를 받으세요"},                      // 댄스
        {"Star", "Star를 받으세요"},                        // 스타
        {"Jazz", "Jazz를 받으세요"},                        // 재즈
        {"VIP", "VIP를 받으세요"},                          // 브이아이피
        {"R&B", "R&B를 받으세요"},                          // 알앤비
        {"AM", "AM을 받으세요"},                            // 에이엠
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Translations::fillPlaceholders("{w}을(를) 받으세요", Value::object({{"w", c.word}})), c.expected);
    }
}

// The copula's forms after a name or a number: 이라는 / 라는, 이에요 / 예요, 이야 / 야.
TEST(KoreanParticleTest, TheCopulaAfterAWordTakesItsForm) {
    const struct {
        const char* text;
        const char* word;
        const char* expected;
    } cases[] = {
        {"{w}(이)라는 플레이어", "Min", "Min이라는 플레이어"},
        {"{w}(이)라는 플레이어", "Mia", "Mia라는 플레이어"},
        {"{w}(이)라는 플레이어", "지수", "지수라는 플레이어"},
        {"레벨 {w}(이)에요!", "3", "레벨 3이에요!"},   // 삼
        {"레벨 {w}(이)에요!", "2", "레벨 2예요!"},     // 이
        {"레벨 {w}(이)에요!", "10", "레벨 10이에요!"}, // 십
        {"이름은 {w}(이)야", "Sam", "이름은 Sam이야"},
        {"이름은 {w}(이)야", "Leo", "이름은 Leo야"},
        {"이름은 {w}(이)야", "민준", "이름은 민준이야"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Translations::fillPlaceholders(c.text, Value::object({{"w", c.word}})), c.expected);
    }
}

}  // namespace
}  // namespace qx
