#include <gtest/gtest.h>

#include "search/event_json.h"

// The interpretation under an event's line is kept as running text: the
// wrapped lines joined by blanks (their indent dropped), paragraphs parted
// by a newline, nothing for nothing.
TEST(EventJson, TheLinesUnderAnEventBecomeRunningText) {
    const struct {
        const char* printed;
        const char* text;
    } CASES[] = {
        {"", ""},
        {"\n", ""},
        {"Energy representing spirit is\n  in conflict with the\n  person's mind.\n",
         "Energy representing spirit is in conflict with the person's mind."},
        {"One line, no newline", "One line, no newline"},
        {"First part\n  goes on.\n\nSecond part.\n\n", "First part goes on.\nSecond part."},
        {"  trailing blanks   \n  and more  \n", "trailing blanks and more"},
    };
    for (const auto& c : CASES) EXPECT_EQ(unwrapped_text(c.printed), c.text) << c.printed;
}
