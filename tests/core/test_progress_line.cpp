// The progress line of a long search shares the terminal with the program's
// text: what the terminal shows is each text line whole, with the progress
// below the last one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/progress_line.h"
#include "output_capture.h"
#include "terminal_screen.h"

namespace {

// Both streams are one file here, as they are one terminal.
struct Terminal {
    FILE* f = tmpfile();
    ~Terminal() { fclose(f); }
    void text(ProgressLine& p, const std::string& line) {
        p.before_text();
        fputs(line.c_str(), f);
        if (!line.empty() && line.back() == '\n') p.after_line();
    }
    std::vector<std::string> screen() {
        fflush(f);
        rewind(f);
        std::string bytes;
        for (int c; (c = fgetc(f)) != EOF;) bytes += static_cast<char>(c);
        fseek(f, 0, SEEK_END);
        return terminal_screen(bytes);
    }
};

TEST(ProgressLine, TextLinesStayWholeAndTheProgressStaysBelowThem) {
    Terminal t;
    // No pause: the progress is shown again after every line.
    ProgressLine p(t.f, t.f, std::chrono::steady_clock::duration::zero());
    p.show("Searching... 5%");
    t.text(p, "(Mon) 12/ 2/1985  4:30am    Moon (Leo) Squ (Sco) Pluto\n");
    EXPECT_EQ(t.screen(), (std::vector<std::string>{"(Mon) 12/ 2/1985  4:30am    Moon (Leo) Squ (Sco) Pluto",
                                                     "Searching... 5%"}));
    p.show("Searching... 12%");
    // A short line, a line written in pieces, and a progress that changes
    // while a line is half written.
    t.text(p, "short\n");
    t.text(p, "in ");
    p.show("Searching... 50%");
    t.text(p, "pieces\n");
    EXPECT_EQ(t.screen(), (std::vector<std::string>{"(Mon) 12/ 2/1985  4:30am    Moon (Leo) Squ (Sco) Pluto",
                                                     "short", "in pieces", "Searching... 50%"}));
    // A shorter progress text leaves nothing of the longer one; the end
    // clears the line.
    p.show("Searching... 9%");
    EXPECT_EQ(t.screen().back(), "Searching... 9%");
    p.show("");
    EXPECT_EQ(t.screen().back(), "");
    t.text(p, "after\n");
    EXPECT_EQ(t.screen(), (std::vector<std::string>{"(Mon) 12/ 2/1985  4:30am    Moon (Leo) Squ (Sco) Pluto",
                                                     "short", "in pieces", "after", ""}));
}

// With a pause, lines that follow each other closely leave the progress
// erased until the pause is over, and the lines stay whole.
TEST(ProgressLine, RedrawsWaitForThePause) {
    Terminal t;
    ProgressLine p(t.f, t.f, std::chrono::hours(1));
    p.show("Searching... 5%");
    t.text(p, "one\n");
    t.text(p, "two\n");
    EXPECT_EQ(t.screen(), (std::vector<std::string>{"one", "two", ""}));
    // A new progress text shows at once.
    p.show("Searching... 6%");
    EXPECT_EQ(t.screen(), (std::vector<std::string>{"one", "two", "Searching... 6%"}));
}

}  // namespace
