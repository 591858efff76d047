// SPDX-License-Identifier: GPL-2.0-or-later
// sameText against plain equality: every length up to past the compares by
// word, each text changed in every place in turn.
#include "text/same_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vallorn::text::sameText;

TEST(SameText, SeesEveryChangedCharacterAndEveryLength) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string text(length, 'a');
        EXPECT_TRUE(sameText(text, std::string(length, 'a'))) << length;
        EXPECT_FALSE(sameText(text, text + 'a')) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = text;
            changed[at] = 'b';
            EXPECT_FALSE(sameText(text, changed)) << length << " " << at;
            EXPECT_FALSE(sameText(changed, text)) << length << " " << at;
        }
    }
}

} // namespace
