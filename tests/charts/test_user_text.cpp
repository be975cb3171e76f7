#include <gtest/gtest.h>

#include <string>

#include "app/reset.h"
#include "chart_fixture.h"
#include "charts/position_list.h"
#include "charts/wheel.h"
#include "core/records.h"
#include "output_capture.h"

namespace {

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string render(void (*chart)(), const char* name, const char* place, int special) {
    reset_all();
    load_small_chart();
    settings.special_chars = special;
    settings.wheel_rows = 4;
    chart_main.name = name;
    chart_main.location = place;
    OutputCapture out;
    chart();
    return out.text();
}

// Names in other scripts print as typed and keep every column in place: the
// chart drawn with "Zoë" and "東京" is the chart drawn with stand-ins of the
// same width ("Zoe", four letters), character for character.
TEST(UserText, Utf8NamesKeepTheColumnsOfHeaderListAndWheel) {
    const std::string name = "Zo\xC3\xAB", place = "\xE6\x9D\xB1\xE4\xBA\xAC";
    struct Case {
        const char* what;
        void (*chart)();
        int special;
    } cases[] = {
        {"position list", print_position_list, 0},
        {"wheel", print_wheel_chart, 0},
        {"wheel with box lines", print_wheel_chart, 1},
    };
    for (const Case& c : cases) {
        const std::string shown = render(c.chart, name.c_str(), place.c_str(), c.special);
        const std::string plain = render(c.chart, "Zoe", "TOKY", c.special);
        EXPECT_NE(shown.find(name), std::string::npos) << c.what << "\n" << shown;
        EXPECT_NE(shown.find(place), std::string::npos) << c.what << "\n" << shown;
        EXPECT_EQ(replace_all(replace_all(shown, name, "Zoe"), place, "TOKY"), plain) << c.what;
    }
    // Control characters and tabs do not move a column either.
    EXPECT_EQ(render(print_wheel_chart, "Zo\te\x1b[1m", "TOKY", 1), render(print_wheel_chart, "Zo e[1m", "TOKY", 1));

    // The header of the list, as the eye reads it.
    const std::string list = render(print_position_list, name.c_str(), place.c_str(), 0);
    EXPECT_EQ(list.rfind("Orrerium 5.41F chart for " + name + "\n", 0), 0u) << list;
    EXPECT_NE(list.find("Fri Nov 19, 1971 11:01am (ST -8:00 GMT) " + place + " 122:20W 47:36N\n"),
              std::string::npos)
        << list;
}

}  // namespace
