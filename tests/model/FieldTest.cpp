#include "model/Field.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>

namespace ledgora {
namespace {

// The keys are stored in month files and saved table layouts and typed in scripts and on the
// command line: each must read exactly as it always has.
TEST(FieldTest, EachFieldHasItsStoredKeyAndIsFoundByIt) {
    const struct {
        Field field;
        std::string_view key;
    } cases[] = {
        {Field::Year, "Year"},         {Field::Month, "Month"},     {Field::Date, "Date"},
        {Field::Category, "Category"}, {Field::Details, "Details"}, {Field::Amount, "Amount"},
        {Field::Payway, "Payway"},
    };
    ASSERT_EQ(std::size(cases), kAllFields.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(kAllFields[i], cases[i].field);
        EXPECT_EQ(keyOf(cases[i].field), cases[i].key);
        EXPECT_EQ(fieldNamed(cases[i].key), cases[i].field);
    }
}

TEST(FieldTest, KeysAreExactAndCaseSensitive) {
    for (const std::string_view key : {"", "year", "AMOUNT", "Day", "Date ", " Date", "Err!!"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(fieldNamed(key), std::nullopt);
    }
}

TEST(FieldTest, NoTwoFieldsShareAKey) {
    std::set<std::string_view> keys;
    for (const Field field : kAllFields) {
        EXPECT_TRUE(keys.insert(keyOf(field)).second) << keyOf(field);
    }
}

}  // namespace
}  // namespace ledgora
