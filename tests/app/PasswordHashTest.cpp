// The stored form of the password.
#include "app/PasswordHash.h"

#include <crypt.h>

#include <gtest/gtest.h>

namespace ledgora {
namespace {

std::string traditionalHash(const std::string& password) {
    crypt_data data{};
    return crypt_r(password.c_str(), "ab", &data);
}

TEST(PasswordHash, NewHashesAreYescryptWithASaltOfTheirOwnOverEveryByte) {
    const auto first = hashNewPassword("correct horse");
    const auto second = hashNewPassword("correct horse");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->starts_with("$y$"));
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(passwordMatches("correct horse", *first));
    EXPECT_TRUE(passwordMatches("correct horse", *second));
    EXPECT_FALSE(passwordMatches("correct hors", *first));
    // No cut at 8 or at 30 bytes; UTF-8 as typed.
    const std::string long1 = std::string(40, 'x') + "1";
    const std::string long2 = std::string(40, 'x') + "2";
    EXPECT_FALSE(passwordMatches(long2, *hashNewPassword(long1)));
    const std::string japanese = "合言葉はやまかわ";
    EXPECT_TRUE(passwordMatches(japanese, *hashNewPassword(japanese)));
    EXPECT_FALSE(needsRehash(*first));
}

TEST(PasswordHash, TraditionalHashesStillVerifyAsTheyWereMade) {
    // Made from the first 30 bytes, of which the method keeps 8.
    const std::string stored = traditionalHash(std::string(30, 'p'));
    ASSERT_EQ(stored.size(), 13u);
    EXPECT_TRUE(needsRehash(stored));
    EXPECT_TRUE(passwordMatches(std::string(30, 'p'), stored));
    EXPECT_TRUE(passwordMatches(std::string(45, 'p'), stored));
    EXPECT_TRUE(passwordMatches("pppppppp and more", stored));
    EXPECT_FALSE(passwordMatches("ppppppp", stored));
}

TEST(PasswordHash, WhatCannotBeAHashNeverMatchesAndIsNeverMade) {
    EXPECT_TRUE(passwordMatches("", ""));
    EXPECT_FALSE(passwordMatches("anything", ""));
    // crypt's answer for a setting it cannot use; stored, it must not let any password in.
    EXPECT_FALSE(passwordMatches("", "*0"));
    EXPECT_FALSE(passwordMatches("*0", "*0"));
    EXPECT_FALSE(passwordMatches("x", "$unknown$method"));
    EXPECT_FALSE(hashNewPassword(""));
    EXPECT_FALSE(hashNewPassword(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace ledgora
