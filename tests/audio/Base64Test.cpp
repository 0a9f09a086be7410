#include <gtest/gtest.h>

#include "tests/audio/AudioTestData.h"
#include "platform/audio/Base64.h"

using namespace tessary;
using tessary::testing::encodeBase64;
using tessary::testing::randomBytes;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, DecodesPaddedGroups) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"Zh==", "f"},  // unused low bits are ignored, as the platform's decoder does
    };
    for (const auto& [text, expected] : cases) {
        const auto decoded = decodeBase64(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytesOf(expected)) << text;
    }
    EXPECT_EQ(decodeBase64("+/+/"), (std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}));
}

TEST(Base64, RejectsAnythingOutsideTheStrictForm) {
    const std::string_view cases[] = {
        "Zm9v\nYmFy",  // a line break, as long texts are often wrapped
        "Zm9vYmFy\n",  // a trailing one
        "Zm9v\r\nYmFy",
        "Zm9v YmFy",  // a space
        " Zm9vYmFy",
        "Zm9vYmF\t",
        "Zm9-YmFy",  // the URL-safe alphabet
        "Zm9_YmFy",
        "Zm9vYmF*",
        "Zg",  // padding missing
        "Zm8",
        "Zm9vY",
        "Zg=",   // too little padding
        "Z===",  // too much
        "====",
        "Zg==Zg==",  // padding inside the text
        "Zm=v",
        "=Zm9",
        "Zm9v\xc3\xa9YmE",  // a non-ASCII letter
    };
    for (std::string_view text : cases) EXPECT_FALSE(decodeBase64(text)) << '"' << text << '"';
    EXPECT_FALSE(decodeBase64(std::string_view("Zm9v\0mFy", 8)));  // an embedded NUL
}

TEST(Base64, RoundTripsEveryByteAtEveryTailLength) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    for (std::size_t n = 250; n <= 256; ++n) {
        const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(decodeBase64(encodeBase64(bytes)), bytes) << n;
    }
}

TEST(Base64, HugeTextsDecodeOrFailWhole) {
    auto [text, bytes] = tessary::testing::hugeBase64(4000, 7);  // 16 MB of text
    EXPECT_EQ(decodeBase64(text), bytes);
    text[text.size() / 2] = '\n';  // one bad character anywhere spoils all of it
    EXPECT_FALSE(decodeBase64(text));
}

}  // namespace
