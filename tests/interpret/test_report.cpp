// The chart report and the transit report, with the example text files
// shipped in data/ and small files of the tests' own.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/grid_engine.h"
#include "app/driver.h"
#include "app/reset.h"
#include "core/records.h"
#include "interpret/report.h"
#include "output_capture.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"

namespace {

class Report : public ::testing::Test {
   protected:
    TempDirectory dir{"orrerium-report"};
    MessageCapture boxes;

    void SetUp() override {
        reset_all();
    }
    void TearDown() override {
        release_aspect_grid();
        reset_all();
    }
    std::string write_file(const std::string& name, const std::string& content) {
        return dir.write(name, content);
    }
    // The report of the default chart for a report kind.
    std::string chart_report(const char* kind_switch, std::vector<std::string> more = {}) {
        reset_all();
        OutputCapture out;
        std::vector<std::string> items = {"orrerium", "=v", kind_switch};
        items.insert(items.end(), more.begin(), more.end());
        start_up(items);
        run_chart();
        return out.text();
    }
};

// The first item of the default chart's report, worked out by hand: the Sun
// at 26Sco48 in the 10th house; the opposition to Saturn at 3Gem32 is
// 173°16' apart, 6°44' short of exact and closing; the example texts of
// pl01.dat and pl01a.dat wrapped at 79 columns.
TEST_F(Report, DefaultChartFirstItemWithTheExampleTexts) {
    const std::string text = chart_report("=Io");
    std::vector<std::string> lines = text_lines(text);
    // The pair's text comes from the lower object's file under both objects.
    const std::string pair_text = "Sun opposite Saturn: the will meets its limits and learns to endure.\n";
    const size_t first = text.find(pair_text);
    ASSERT_NE(first, std::string::npos);
    const size_t second = text.find(pair_text, first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(text.rfind("Saturn in Gemini and 4th House.", second), second);
    EXPECT_GT(text.rfind("Saturn in Gemini and 4th House.", second), first);
    const std::vector<std::string> expected = {
        "   ****** PLANETS AND ASPECTS ******",
        "",
        "Sun in Scorpio and 10th House.",
        "Powers -   position: 46.00   total: 74.66",
        "The Sun is the centre of the self: will, vitality and the sense of purpose that",
        "the rest of the chart serves.",
        "    Sun (Sco) Opp [Gem] Saturn     - orb: a6:44' - power:  4.83",
        "Sun opposite Saturn: the will meets its limits and learns to endure.",
        "    Sun (Sco) Con (Sag) Neptune    - orb: a5:47' - power: 11.49",
        "Sun conjunct Neptune: purpose and imagination run together, for good and for",
        "ill.",
        "    Sun (Sco) Sex (Lib) Pluto      - orb: a4:40' - power:  7.88",
        "Sun sextile Pluto: chances to renew oneself come and are taken.",
        "    Sun (Sco) Squ (Leo) Ceres      - orb: s7:35' - power:  1.00",
        "    Sun (Sco) Opp [Tau] Pallas     - orb: s0:13' - power: 20.01",
        "    Sun (Sco) Sex (Aqu) Fortune    - orb: s5:04' - power:  2.51",
        "    Sun (Sco) Squ (Leo) Vertex     - orb: a4:45' - power:  4.93",
        "Sun in Scorpio:",
        "The Sun in Scorpio gives its strength to what it holds dear and seeks what lies",
        "below the surface.",
        "Sun in 10th House:",
        "The Sun in the tenth house puts the self before the public eye: work and",
        "standing carry much of the meaning of life.",
        "",
        "Moon in Sagittarius and 11th House.",
    };
    ASSERT_GT(lines.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); i++) EXPECT_EQ(lines[i + 1], expected[i]) << "line " << i + 1;
    EXPECT_EQ(settings.aspects_applying, 1) << "stays on after the report";
    EXPECT_TRUE(boxes.messages.empty());
}

// The first house, worked out by hand: Capricorn on the cusp, so Saturn
// (in Gemini, 4th house) disposes it; Mars rules Aries, the first sign, and
// stands in Pisces in the 2nd house, so both of its lines get the texts of
// codes 2 and 3.
TEST_F(Report, DefaultChartFirstHouse) {
    std::string text = chart_report("=Io");
    const std::string expected =
        "   ****** HOUSES ******\n\n"
        "1st House:\n"
        "The first house is the self as others first meet it.\n"
        "House Cusp. in Capricorn\n"
        "Situative Dispositor Saturn, total power  68.65:\n"
        "Capricorn on the first cusp shows a reserved and careful manner.\n"
        "1st House dispositor in Gemini:\n"
        "The ruler of the first house in Gemini makes the self curious.\n"
        "1st House dispositor in 4th House:\n"
        "The ruler of the first house in the fourth house ties the self to home and\n"
        "roots.\n"
        "Natural Dispositor Mars, total power  18.21\n"
        "1st House dispositor in Pisces:\n"
        "Its natural ruler in Pisces softens the first impression.\n"
        "1st House dispositor in 2nd House:\n"
        "Its natural ruler in the second house links the self to what one owns.\n"
        "In 1st House Vesta, total power  64.66:\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text.substr(text.find("   ****** HOUSES"), 900);
}

TEST_F(Report, KindsChooseSectionsAndProse) {
    struct Case {
        const char* kind;
        bool planets, houses, prose, dispositor_detail;
    } cases[] = {
        {"=Ia", true, true, false, true},  {"=Ib", true, true, true, false}, {"=Ip", true, false, true, false},
        {"=Ih", false, true, true, false}, {"=Io", true, true, true, true},  {"=Id", false, true, true, true},
    };
    for (const Case& c : cases) {
        std::string text = chart_report(c.kind);
        EXPECT_EQ(text.find("PLANETS AND ASPECTS") != std::string::npos, c.planets) << c.kind;
        EXPECT_EQ(text.find("****** HOUSES") != std::string::npos, c.houses) << c.kind;
        EXPECT_EQ(text.find("The Sun is the centre of the self") != std::string::npos, c.prose && c.planets) << c.kind;
        EXPECT_EQ(text.find("The first house is the self") != std::string::npos, c.prose && c.houses) << c.kind;
        EXPECT_EQ(text.find("1st House dispositor in Gemini:") != std::string::npos, c.dispositor_detail) << c.kind;
        EXPECT_EQ(text.find("Body        Locat."), std::string::npos) << c.kind;
        EXPECT_EQ(text.find("FIXED STARS"), std::string::npos) << c.kind;
    }
    // Only aspects 1..11 appear, even with every aspect in the grid.
    std::string all = chart_report("=Ia", {"-A", "18"});
    for (const char* abbrev : {") SQn ", ") Sep ", ") Nov ", ") BNv ", ") BSp ", ") TSp ", ") QNv "})
        EXPECT_EQ(all.find(abbrev), std::string::npos) << abbrev;
}

TEST_F(Report, FixedStarsFollowWithTheirTexts) {
    std::string text = chart_report("=Ib", {"=U"});
    size_t stars = text.find("   ****** FIXED STARS ******\n\n");
    ASSERT_NE(stars, std::string::npos);
    std::string tail = text.substr(stars);
    EXPECT_NE(tail.find("Achernar  : 14Pis55  -59:23'  [ 2nd house]     alEri  Star # 1:  0.46\n"
                        "Achernar, at the end of the river, marks beginnings found at an ending.\n\n"),
              std::string::npos)
        << tail.substr(0, 400);
    // Star aspects stop at the sextile and carry no power.
    EXPECT_NE(tail.find("Aldebar (Gem) Sex [Ari] Chiron     - orb: a0:23'\n"), std::string::npos);
    EXPECT_EQ(tail.find("power"), std::string::npos);
}

TEST_F(Report, TextRecordsOfTheFormat) {
    OutputCapture out;
    settings.text_columns = 40;
    setenv("ORRERIUM", dir.root.c_str(), 1);
    const std::string file = "pl07.dat";
    write_file(file,
                                        "@ comment line\n"
                                        "&00 00 Text on the code line\n"
                                        "joined with the next line\n\n\n"
                                        "and a third after blank lines.\n"
                                        "& 1 12\r\n"
                                        "Starts on the next line.\r\n"
                                        "&01 05\n"
                                        "& 2  3 Codes may carry leading blanks.\n");
    struct Case {
        int code1, code2;
        const char* text;
    } cases[] = {
        {0, 0, "Text on the code line joined with the\nnext line and a third after blank\nlines.\n"},
        {1, 12, "Starts on the next line.\n"},
        {1, 5, ""},  // a record without text
        {2, 3, "Codes may carry leading blanks.\n"},
        {3, 3, ""},  // no such record
    };
    for (const Case& c : cases) {
        std::string before = out.text();
        EXPECT_EQ(print_text_record(file.c_str(), c.code1, c.code2), 1);
        EXPECT_EQ(out.text().substr(before.size()), c.text) << c.code1 << " " << c.code2;
    }
    EXPECT_TRUE(boxes.messages.empty());

    // A missing file prints nothing; a file of another format is warned about.
    EXPECT_EQ(print_text_record("absent.dat", 0, 0), 0);
    EXPECT_TRUE(boxes.messages.empty());
    const std::string other = "pl08.dat";
    write_file(other, "no mark\n&00 00 text\n");
    EXPECT_EQ(print_text_record(other.c_str(), 0, 0), 0);
    EXPECT_EQ(boxes.messages.at(0),
              "Orrerium Warning|The command file '" + other + "' is not in any valid format (character 110).");
    EXPECT_EQ(out.text().find("text"), std::string::npos);
    unsetenv("ORRERIUM");
}

TEST_F(Report, FileNamesStayInsideTheDataDirectories) {
    EXPECT_EQ(house_text_file(7), "house7.dat");
    EXPECT_EQ(house_text_file(12), "house12.dat");
    EXPECT_EQ(planet_text_file(3, false), "pl03.dat");
    EXPECT_EQ(planet_text_file(12, true), "pl12t.dat");
    EXPECT_EQ(aspect_text_file(5, false), "pl05a.dat");
    EXPECT_EQ(aspect_text_file(41, true), "pl41ta.dat");
    // Names that would leave the data directories are not looked up.
    OutputCapture out;
    write_file("stars.dat", "@\n&00 01 outside\n");
    for (const std::string& name : std::vector<std::string>{"../stars.dat", dir.path("stars.dat"), "a\\..\\stars.dat"})
        EXPECT_EQ(print_text_record(name.c_str(), 0, 1), 0) << name;
    EXPECT_EQ(out.text(), "");
}

// The transit report, natal chart the default chart and transits one month
// later, set up directly in the two saved charts.
TEST_F(Report, TransitReportOneMonthLater) {
    OutputCapture out;
    settings.interpret_kind = 5;
    cast_chart();
    chart1_positions = chart_positions;
    chart_current.month = 12;
    cast_chart();
    chart2_positions = chart_positions;
    settings.relationship = -4;
    ASSERT_EQ(print_transit_report(), 1);
    std::vector<std::string> lines = text_lines(out.text());
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[1], "   ****** TRANSITING PLANETS AND THEIR ASPECTS ******");
    // The transiting Sun at 26Sag50 falls in the natal 12th house (cusp
    // 22Sag58); the example texts have no entry for it there.
    EXPECT_EQ(lines[3], "Sun in Sagittarius and 12th House.");
    EXPECT_EQ(lines[4], "The transiting Sun lights up in turn each part of the chart.");
    EXPECT_EQ(settings.aspects_applying, 1);
    std::string text = out.text();
    EXPECT_EQ(text.find("Moon in "), std::string::npos) << "restricted for transits";
    EXPECT_EQ(text.find("FIXED STARS"), std::string::npos);
    for (const std::string& l : lines) {
        if (l.find(" - orb: ") != std::string::npos) {
            EXPECT_NE(l.find(" - power:"), std::string::npos) << l;
        }
    }
}

// The same month cast from chart files through the transit comparison.
TEST_F(Report, TransitReportFromChartFiles) {
    const std::string month =
        dir.write("month.dat", "@0102\n/qb Dec 19 1971 11:01am ST +8:00 122:20W 47:36N\n/zi \"A month on\" \"\"\n");
    OutputCapture out;
    ASSERT_EQ(start_up({"orrerium", "=v", "=Io", "=rt", "sample_chart.dat", month}), 1);
    run_chart();
    const std::string text = out.text();
    const size_t report = text.find("   ****** TRANSITING PLANETS AND THEIR ASPECTS ******\n\n"
                                    "Sun in Sagittarius and 12th House.\n"
                                    "The transiting Sun lights up in turn each part of the chart.\n");
    EXPECT_NE(report, std::string::npos) << text.substr(0, 800);
    EXPECT_EQ(text.find("Body        Locat."), std::string::npos);
    EXPECT_TRUE(boxes.messages.empty());
}

}  // namespace
