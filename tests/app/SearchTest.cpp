// How a search compares the words of the details: without regard to case, accents or width.
#include "app/Search.h"

#include <gtest/gtest.h>

namespace ledgora {
namespace {

TEST(SearchFolding, FindsWordsWhateverTheirCaseAccentsOrWidth) {
    struct Case {
        const char* details;
        const char* words;
        bool found;
    };
    const Case cases[] = {
        {"Plumber Smith", "PLUMBER smith", true},
        {"Café MÜLLER", "café müller", true},
        {"ŁÓDŹ Żabka", "łódź żabka", true},
        {"ΟΔΟΣ", "οδος", true},  // final sigma too
        {"МОСКВА Ёлка", "москва ёлка", true},
        {"ＡＭＡＺＯＮ ＪＰ", "amazon jp", true},  // full-width letters
        {"ｱﾏｿﾞﾝ", "アマゾン", true},               // half-width kana with a voiced mark
        {"ﾌﾟｰﾙ", "プール", true},                  // a semi-voiced mark
        {"ｳﾞｨﾗ", "ヴィラ", true},
        {"ﾏｸﾄﾞﾅﾙﾄﾞ　渋谷", "マクドナルド 渋谷", true},
        {"カフェ　ドトール", "ドトール", true},  // the ideographic space parts words
        {"バス", "ハス", false},                 // a voiced kana is another kana
        {"ひらがな", "ヒラガナ", false},         // hiragana is not katakana
        {"Plumber", "plumbers", false},
        {"\xff\xfe broken", "BROKEN", true},           // bytes that are no UTF-8 stay
        {"BACKEREI MULLER", "Bäckerei Müller", true},  // a bank that drops the marks
        {"Café Crème", "cafe creme", true},
        {"Cafe\xCC\x81", "café", true},  // é written as e and a combining mark
        {"Straße", "STRASSE", true},
        {"Łódź", "lodz", true},
        {"Œuvre", "oeuvre", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details);
        const std::string details = searchFolded(c.details);
        bool all = true;
        for (const std::string& word : searchWords(c.words)) {
            all = all && details.find(searchFolded(word)) != std::string::npos;
        }
        EXPECT_EQ(all, c.found);
    }
}

TEST(SearchFolding, LeavesInvalidUtf8AndTextWithoutCaseUnchanged) {
    for (const std::string& text :
         {std::string("\xc3"), std::string("\xe3\x82"), std::string("\xed\xa0\x80"),
          std::string("\xc0\xaf"), std::string("漢字とかな"), std::string("1,200円")}) {
        EXPECT_EQ(searchFolded(text), text);
    }
}

}  // namespace
}  // namespace ledgora
