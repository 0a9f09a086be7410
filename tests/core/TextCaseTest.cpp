/*
 * Runs `lowercased` over a table of UTF-8 inputs and checks that letters with a lowercase form
 * change while malformed bytes pass through untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/TextCase.h"

namespace tessary {
namespace {

TEST(TextCase, LowercasesUnicodeAndKeepsBadBytes) {
    // The literal is split after `\xff` because a hex escape would swallow the following B.
    const std::pair<std::string, std::string> cases[] = {
        {"Used When Meeting", "used when meeting"},
        {"Xin Chào", "xin chào"},
        {"ĐẤT NƯỚC", "đất nước"},
        {"ΣΟΦΊΑ", "σοφία"},
        {"こんにちは 你好 여보세요", "こんにちは 你好 여보세요"},
        {"ÀÉÎÕÜ", "àéîõü"},
        {"A\xff"
         "B",
         "a\xff"
         "b"},
        {"\xe2\x82", "\xe2\x82"},  // cut short
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(lowercased(in), out) << in;
}

}  // namespace
}  // namespace tessary
