// Casting: positions against an independent ephemeris program's output,
// and the chart transformations against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/houses.h"
#include "astro/positions.h"

namespace {

// Tolerances below are in degrees, so half an arc second is about 0.00014. For speeds the same
// figure is in degrees per day.
constexpr double ARC_SECOND = 1.0 / 3600.0;

// Times, zones and coordinates are packed, with minutes after the point, and west is positive. UT
// is the time less daylight plus zone: the 2050 chart has 0:15 - 1:00 + 3:00 = 2:15. Fields run
// month, day, year, while the comments beside the rows put the day first.
struct ChartRow {
    int month, day, year;
    double time, daylight, zone, longitude, latitude;
};

// Local moments from 1801 to 2399 in both hemispheres; the comment gives
// the moment in UT.
const ChartRow CHARTS[] = {
    {3, 15, 1801, 6.30, 0.00, 0.00, 0.07, 51.30},         // UT 15.3.1801 6:30
    {7, 4, 1850, 14.45, 0.00, 5.00, 74.00, 40.43},        // UT 4.7.1850 19:45
    {1, 1, 1900, 22.00, 0.00, 3.00, 43.12, -22.54},       // UT 2.1.1900 1:00
    {11, 19, 1971, 11.01, 0.00, 8.00, 122.20, 47.36},     // UT 19.11.1971 19:01
    {2, 29, 2000, 23.59, 0.00, -10.00, -151.13, -33.52},  // UT 29.2.2000 13:59
    {8, 1, 2050, 0.15, 1.00, 3.00, 58.22, -34.36},        // UT 1.8.2050 2:15
    {12, 31, 2150, 18.00, 0.00, -5.30, -77.13, 28.37},    // UT 31.12.2150 12:30
    {6, 21, 2300, 12.00, 0.00, -2.00, -28.03, -26.12},    // UT 21.6.2300 10:00
    {10, 10, 2399, 3.20, 0.00, 0.00, 21.56, 64.08},       // UT 10.10.2399 3:20
};

// The chart field is an index into CHARTS. Object numbers index the cast's arrays directly, except
// 116, which is one past the last object and has to be mapped to the node before use.
struct PositionRow {
    int chart;
    int object;  // 116 stands for the true node
    double longitude, latitude, longitude_speed, latitude_speed;
};

// Geocentric apparent positions of the library's own test program for the
// UT moments above (degrees, degrees per day).
const PositionRow POSITIONS[] = {
    {0, 1, 354.2289412, 0.0000181, 0.9951524, 0.0000379},
    {0, 2, 2.1401111, -0.6356359, 13.5612002, 1.2392648},
    {0, 3, 12.2729923, 2.5082661, 0.7414532, 0.1882656},
    {0, 4, 40.3161099, 2.7144989, 1.0008948, 0.0864716},
    {0, 5, 73.0512691, 1.7823968, 0.5393861, -0.0032338},
    {0, 6, 114.4565458, 0.6331845, -0.0191940, 0.0000464},
    {0, 7, 138.1574559, 1.3634834, -0.0572381, -0.0000641},
    {0, 8, 180.1213290, 0.7825612, -0.0431532, 0.0000422},
    {0, 9, 229.2637613, 1.8048890, -0.0125870, 0.0008401},
    {0, 10, 334.5595729, -12.3340671, 0.0262787, -0.0022961},
    {0, 11, 248.9985948, 4.2111748, 0.0095500, 0.0109045},
    {0, 12, 64.5336037, 0.7580964, 0.3100680, 0.0370336},
    {0, 13, 34.7915885, -24.5610640, 0.4870894, 0.0070795},
    {0, 14, 84.3111063, -12.6725972, 0.3532748, 0.1162135},
    {0, 15, 332.0052306, -3.2661786, 0.4938533, -0.0249194},
    {0, 16, 10.0371466, 0.0000000, -0.0529963, 0.0000000},
    {0, 116, 9.0614364, 0.0000000, -0.0066948, 0.0000000},
    {0, 17, 94.2536323, 5.1193445, 0.1120138, 0.0014861},
    {1, 1, 102.3832300, -0.0001518, 0.9534974, -0.0000086},
    {1, 2, 37.5317534, -5.1707243, 13.5358500, -0.1627174},
    {1, 3, 81.1485757, -2.8693284, 0.9957084, 0.1971660},
    {1, 4, 133.8812301, 1.7352064, 1.1960341, -0.0061062},
    {1, 5, 149.2255914, 1.1171321, 0.6010369, -0.0101398},
    {1, 6, 167.3547491, 1.2064881, 0.1411264, -0.0026048},
    {1, 7, 20.2894466, -2.4457805, 0.0483547, -0.0043847},
    {1, 8, 29.9084840, -0.5494289, 0.0253423, -0.0003371},
    {1, 9, 336.8808919, -0.7742698, -0.0129379, -0.0005322},
    {1, 10, 29.7485375, -16.7880007, 0.0088745, -0.0052921},
    {1, 11, 245.4088129, 4.9751194, -0.0478347, -0.0019869},
    {1, 12, 6.4381829, -11.7042994, 0.1603028, -0.0614782},
    {1, 13, 338.7981680, 23.1130174, -0.0597124, 0.0167472},
    {1, 14, 193.0016446, 9.0386192, 0.1473235, -0.0152853},
    {1, 15, 139.0101131, 4.2161420, 0.4450773, 0.0059076},
    {1, 16, 136.4103530, 0.0000000, -0.0529572, 0.0000000},
    {1, 116, 135.1595435, 0.0000000, -0.0466193, 0.0000000},
    {1, 17, 300.5687937, 1.4080852, 0.1108379, -0.0141749},
    {2, 1, 281.2157086, 0.0000925, 1.0198499, 0.0000266},
    {2, 2, 287.4942614, 2.4073474, 14.6087212, 1.1902583},
    {2, 3, 260.3415223, 0.9796952, 1.3029022, -0.1405312},
    {2, 4, 307.6695785, -1.6897091, 1.2431545, -0.0057151},
    {2, 5, 284.6706137, -0.9312861, 0.7710868, -0.0056025},
    {2, 6, 241.3390911, 0.8145610, 0.1944152, 0.0002670},
    {2, 7, 267.8378660, 1.0069318, 0.1160648, -0.0007190},
    {2, 8, 250.1967412, 0.0632635, 0.0549329, -0.0001337},
    {2, 9, 85.1904061, -1.2992834, -0.0270318, 0.0003619},
    {2, 10, 75.2335799, -9.7746061, -0.0170971, 0.0022914},
    {2, 11, 259.0123246, 4.7709702, 0.1114666, 0.0051011},
    {2, 12, 271.4432983, -1.0403683, 0.4059925, -0.0281768},
    {2, 13, 261.0443221, 26.8360850, 0.4132622, 0.0478820},
    {2, 14, 292.7668256, 7.9386907, 0.4025218, -0.0266984},
    {2, 15, 17.5447585, -7.2471361, 0.2033753, 0.0583392},
    {2, 16, 259.1061941, 0.0000000, -0.0529131, 0.0000000},
    {2, 116, 260.2424891, 0.0000000, -0.0342633, 0.0000000},
    {2, 17, 154.4494634, -4.9788163, 0.1120241, -0.0037253},
    {3, 1, 236.7917513, -0.0001252, 1.0096669, 0.0000340},
    {3, 2, 256.1663464, -3.9427808, 12.4021892, 0.6735186},
    {3, 3, 258.2543672, -2.5766009, 1.2012549, -0.0002827},
    {3, 4, 258.3992319, -0.8457349, 1.2453780, -0.0394347},
    {3, 5, 337.3082869, -1.4815856, 0.5737961, 0.0407226},
    {3, 6, 252.8590974, 0.4573479, 0.2212787, -0.0017046},
    {3, 7, 63.5325167, -2.1585378, -0.0812269, 0.0006541},
    {3, 8, 196.5019840, 0.6392015, 0.0518749, 0.0002964},
    {3, 9, 242.5773968, 1.5995530, 0.0375355, -0.0001329},
    {3, 10, 181.4652506, 15.8841856, 0.0245978, 0.0076525},
    {3, 11, 9.8043998, 2.1151713, -0.0272677, -0.0026235},
    {3, 12, 139.2018273, 7.1923958, 0.2000913, 0.0831383},
    {3, 13, 56.5690347, -50.9476918, -0.3398388, -0.1202182},
    {3, 14, 184.0979659, -0.5763406, 0.3367625, 0.0376529},
    {3, 15, 310.5273172, -5.3896456, 0.3808585, 0.0054136},
    {3, 16, 308.8676523, 0.0000000, -0.0529210, 0.0000000},
    {3, 116, 307.7990478, 0.0000000, -0.1711091, 0.0000000},
    {3, 17, 199.2009553, -4.8467202, 0.1119520, -0.0049571},
    {4, 1, 340.2888148, 0.0000310, 1.0040813, -0.0000351},
    {4, 2, 276.5132161, 2.3450270, 11.8251574, -0.9617694},
    {4, 3, 342.4231678, 3.7099314, -1.0104216, 0.0060504},
    {4, 4, 314.0586682, -0.5850901, 1.2355423, -0.0417495},
    {4, 5, 13.2836930, -0.3037418, 0.7518256, 0.0126075},
    {4, 6, 32.5927461, -1.0063395, 0.1893306, 0.0032656},
    {4, 7, 42.3725237, -2.1672814, 0.0816173, 0.0039866},
    {4, 8, 318.1274900, -0.6585891, 0.0549278, -0.0002652},
    {4, 9, 305.3529230, 0.2251994, 0.0325363, -0.0001129},
    {4, 10, 252.8386447, 11.0625713, 0.0085686, 0.0047565},
    {4, 11, 256.6129445, 4.5841319, 0.0454396, 0.0107182},
    {4, 12, 186.5644013, 16.3778303, -0.1639885, 0.0496707},
    {4, 13, 118.7664464, -35.0781697, -0.0723003, 0.4238432},
    {4, 14, 299.8235533, 9.4517843, 0.3563015, 0.0076212},
    {4, 15, 275.0279517, 3.6119375, 0.4500340, -0.0145672},
    {4, 16, 121.9120339, 0.0000000, -0.0529463, 0.0000000},
    {4, 116, 123.2001766, 0.0000000, 0.0303788, 0.0000000},
    {4, 17, 270.0353468, 2.7225245, 0.1111188, -0.0125226},
    {5, 1, 129.0736237, 0.0001883, 0.9562526, 0.0000277},
    {5, 2, 281.3140950, 4.0655754, 14.4432502, 0.7414836},
    {5, 3, 155.7957724, -1.9218083, 0.7493200, -0.2032804},
    {5, 4, 174.7103241, -0.2799347, 1.0000149, -0.0945305},
    {5, 5, 324.9448106, -6.5902326, -0.1974160, -0.0393434},
    {5, 6, 134.0064788, 0.6105123, 0.2199657, 0.0011595},
    {5, 7, 305.3159075, -0.5573736, -0.0741300, -0.0013825},
    {5, 8, 168.5555194, 0.7370645, 0.0519588, -0.0004234},
    {5, 9, 58.1280775, -1.6953249, 0.0164689, -0.0008428},
    {5, 10, 340.2000486, -13.2725193, -0.0173830, -0.0034939},
    {5, 11, 245.5496104, 4.7867969, -0.0085258, -0.0042006},
    {5, 12, 149.0445086, 7.5582495, 0.4499709, -0.0009732},
    {5, 13, 106.5076023, -24.6555741, 0.5946222, -0.0012108},
    {5, 14, 168.2911718, 2.0682613, 0.3609212, 0.0283981},
    {5, 15, 182.9164410, 5.8546880, 0.4515975, -0.0264913},
    {5, 16, 226.7496114, 0.0000000, -0.0529254, 0.0000000},
    {5, 116, 227.2916457, 0.0000000, -0.1361200, 0.0000000},
    {5, 17, 161.5774202, -4.6720386, 0.1118618, 0.0061924},
    {6, 1, 279.7231664, -0.0000935, 1.0187370, 0.0000499},
    {6, 2, 64.9193991, -1.8599744, 14.6756382, 1.2698236},
    {6, 3, 267.3700014, -0.4115479, 1.5194127, -0.1136854},
    {6, 4, 305.9939198, -1.6803655, 1.2432172, -0.0090972},
    {6, 5, 118.8274327, 3.8512317, -0.3415505, 0.0356311},
    {6, 6, 291.1563186, -0.2140349, 0.2314641, -0.0014491},
    {6, 7, 98.3113317, -0.7919333, -0.0827190, 0.0017828},
    {6, 8, 249.1422697, 0.0912802, 0.0552929, -0.0001040},
    {6, 9, 276.1808967, 1.0325679, 0.0378447, -0.0000993},
    {6, 10, 81.8320113, -8.9787004, -0.0183407, 0.0017526},
    {6, 11, 259.8472378, 4.6784111, 0.1156293, 0.0050069},
    {6, 12, 71.1897964, 0.2706068, -0.1677730, 0.0607864},
    {6, 13, 341.3394808, -2.6144227, 0.2538791, -0.0787652},
    {6, 14, 206.9013431, 4.0510601, 0.2411148, 0.0545002},
    {6, 15, 86.0025182, -2.6640273, -0.2453495, 0.0497200},
    {6, 16, 84.5902303, 0.0000000, -0.0529166, 0.0000000},
    {6, 116, 85.4710543, 0.0000000, 0.0148552, 0.0000000},
    {6, 17, 287.2606099, -1.9877360, 0.1109744, -0.0135925},
    {7, 1, 89.8611956, 0.0001083, 0.9555904, 0.0000399},
    {7, 2, 134.0118807, 4.5511750, 14.1688572, 0.6573967},
    {7, 3, 89.3086418, 0.9517818, 2.2001323, 0.1467824},
    {7, 4, 45.9142147, -2.5657049, 1.0851827, -0.0027208},
    {7, 5, 236.5391863, -2.3038795, -0.1671518, -0.0297466},
    {7, 6, 151.0370614, 1.0008838, 0.1508123, -0.0014648},
    {7, 7, 126.5823590, 0.5583358, 0.1122183, 0.0008834},
    {7, 8, 161.0687308, 0.7642740, 0.0292451, -0.0006403},
    {7, 9, 244.2502252, 1.6888141, -0.0237562, -0.0004891},
    {7, 10, 346.7445514, -13.5414700, -0.0017228, -0.0059262},
    {7, 11, 293.1898810, 7.6814672, -0.0560405, 0.0049127},
    {7, 12, 266.5534337, -2.2386676, -0.2208106, -0.0575285},
    {7, 13, 160.5651334, 6.7939468, 0.3422106, 0.1210119},
    {7, 14, 247.5742387, 17.9488716, -0.1922150, -0.0352241},
    {7, 15, 133.9034350, 4.0801417, 0.4187430, 0.0057763},
    {7, 16, 73.7049393, 0.0000000, -0.0529314, 0.0000000},
    {7, 116, 74.4058419, 0.0000000, -0.0324555, 0.0000000},
    {7, 17, 249.1328092, 0.4112596, 0.1107701, -0.0147094},
    {8, 1, 196.5402261, -0.0000432, 0.9840078, 0.0000333},
    {8, 2, 314.4773576, -0.0140542, 11.7915905, 1.0526684},
    {8, 3, 202.0193729, 0.6657369, 1.6937923, -0.1080825},
    {8, 4, 165.7296822, 1.1505480, 1.2155976, 0.0342761},
    {8, 5, 193.4553629, 0.7556250, 0.6498869, -0.0066320},
    {8, 6, 275.7920764, -0.0462848, 0.1168870, -0.0016849},
    {8, 7, 258.5148236, 1.3138149, 0.0742966, -0.0028696},
    {8, 8, 234.8702218, 0.2472659, 0.0520875, -0.0002883},
    {8, 9, 106.4556869, -0.9107248, 0.0055395, -0.0003562},
    {8, 10, 87.5601018, -8.6414834, -0.0045150, -0.0022843},
    {8, 11, 315.1534516, 7.0295400, -0.0159988, -0.0082795},
    {8, 12, 119.0576310, 3.1977164, 0.2877602, 0.0547571},
    {8, 13, 331.4613032, 9.6937274, -0.1210385, -0.1576782},
    {8, 14, 199.7754253, 5.3132770, 0.3704072, 0.0239840},
    {8, 15, 271.1517602, -1.4523764, 0.4094798, -0.0307473},
    {8, 16, 313.1086231, 0.0000000, -0.0529674, 0.0000000},
    {8, 116, 314.6347852, 0.0000000, 0.0003069, 0.0000000},
    {8, 17, 329.5620728, 1.4609765, 0.1108312, 0.0141322},
};

// The default chart (19 November 1971, 19:01 UT) from the same program.
constexpr double ORACLE_SUN = 236.7917513;
// Both values repeat the Sun and Moon rows of chart 3, which is the same moment, so a change to
// one calls for a change to the other.
constexpr double ORACLE_MOON = 256.1663464;

// Sidereal offset of the default chart (T = 0.7188307286), worked out by hand.
constexpr double DEFAULT_SIDEREAL_OFFSET = -24.351029323;

// Latitude speed is left out, so the progressed chart is not checked for it.
struct ProgressedRow {
    int object;
    double longitude, latitude, longitude_speed;
};

// The default chart progressed to 19 November 2001 12:00 UT: one day after
// birth for each 365.25 days of life, the moment given below.
const ProgressedRow PROGRESSED[] = {
    // UT Julian day 2441305.29292960
    {1, 267.2253714, 0.0000007, 1.0185938},  {2, 290.9539484, -1.3142422, 13.0832977},
    {3, 252.7727790, 2.9292971, -0.5394450}, {4, 295.6882779, -1.7091340, 1.2398146},
    {5, 355.5574104, -0.4695447, 0.6342382}, {6, 259.6144037, 0.4125799, 0.2258643},
    {7, 61.1763399, -2.1013307, -0.0690324}, {8, 197.7718424, 0.6509643, 0.0313297},
    {9, 243.6874871, 1.6018065, 0.0352230},  {10, 181.9804892, 16.1449511, 0.0091462},
};

// With equatorial positions switched on, the cast returns these two values in its longitude and
// latitude arrays.
struct EquatorialRow {
    int object;
    double right_ascension, declination;
};

// Right ascension and declination with the fixed obliquity of 23.44578889
// degrees, worked out by hand from the oracle's Sun and Moon.
const EquatorialRow RIGHT_ASCENSION[] = {
    {1, 234.4922758, -19.4450968},
    {2, 254.5208837, -26.6480653},
};

// The chart, the main (natal) chart of a progression, the options and the cast of
// the case at hand; reset_case() starts from the chart of 19 November 1971,
// 11:01 at zone 8 west, 122:20W 47:36N, and the default options.
ChartInfo chart, main_chart;
// Options carry over from one cast to the next until reset_case() clears them.
CastOptions options;
Cast cast;

// Fields of the chart that a row does not hold keep their values, which is why reset_case() clears
// the chart before calling this.
void set_chart(const ChartRow& c) {
    chart.month = c.month;
    chart.day = c.day;
    chart.year = c.year;
    chart.time = c.time;
    chart.daylight = c.daylight;
    chart.zone = c.zone;
    chart.longitude = c.longitude;
    chart.latitude = c.latitude;
}

// Loops call this for each case, because cast_now() hands the last cast on to the next one and old
// positions could otherwise pass into a new case. The main chart is left empty, so a progression
// test has to fill it in itself.
void reset_case() {
    chart = ChartInfo{};
    set_chart({11, 19, 1971, 11.01, 0.0, 8.0, 122.20, 47.36});
    main_chart = ChartInfo{};
    options = CastOptions{};
    cast = Cast{};
}

// Casts the chart, after the last cast (whose positions a chart without a
// moment keeps).  A progressed chart is progressed to the natal moment.
void cast_now() {
    const ChartInfo& m = main_chart;
    // The target moment is worked out here, from the main chart's date, time, daylight and zone.
    // If the main chart is empty, progression_day keeps the value it has in the options.
    if (options.progressed && !chart_is_empty(m))
        options.progression_day = moment_day_number(m.month, m.day, m.year, m.time, m.daylight, m.zone);
    cast = cast_of(chart, options, cast);
}

// Whether the cast noted a data file missing or not read.
bool data_file_trouble(const Cast& c) {
    // Other kinds of message are passed over, so a cast may carry messages and still count as free
    // of file trouble.
    for (const CastMessage& m : c.messages)
        if (m.kind == CastMessage::MISSING_FILE || m.kind == CastMessage::DAMAGED_FILE) return true;
    return false;
}

// The cast keeps speeds in radians per day, while the tables here give degrees per day.
double to_degrees_per_day(double radians_per_day) {
    return radians_per_day * DEGREES_PER_RADIAN;
}

// Difference of two longitudes in degrees, across 0/360.
double angle_gap(double a, double b) {
    // The signed arc runs the short way round, so 359.9999 and 0.0001 are 0.0002 apart, where
    // plain subtraction would give nearly 360.
    return std::fabs(arc_difference(a, b));
}

}  // namespace

TEST(CastLibrary, PositionsAgreeWithOracleFrom1800To2399) {
    bool trouble = false;
    // The first pass uses the mean node and the second the true node, so the nine charts are cast
    // twice.
    for (int true_node = 0; true_node <= 1; true_node++) {
        for (int c = 0; c < static_cast<int>(std::size(CHARTS)); c++) {
            reset_case();
            options.true_node = true_node;
            set_chart(CHARTS[c]);
            cast_now();
            // File trouble is gathered over the 18 casts and reported once at the end, which sets
            // a data file that could not be read apart from a wrong position.
            trouble = trouble || data_file_trouble(cast);
            for (const PositionRow& row : POSITIONS) {
                if (row.chart != c) continue;
                int object = row.object;
                // Each chart has two node rows, and the option decides which applies: chart 0
                // expects 10.0371 for the mean node and 9.0614 for the true one. The other row is
                // skipped, so 17 of the 18 rows are compared in either pass.
                if (object == 116) {
                    if (!true_node) continue;
                    object = OBJ_NODE;
                } else if (object == OBJ_NODE && true_node) {
                    continue;
                }
                SCOPED_TRACE("chart " + std::to_string(c) + " object " +
                             std::to_string(row.object));
                const ChartPositions& p = cast.positions;
                // Longitudes need the gap across 0/360. Latitudes never wrap, so a plain
                // difference is enough for them.
                EXPECT_LT(angle_gap(p.longitude[object], row.longitude), 0.5 * ARC_SECOND);
                EXPECT_NEAR(p.latitude[object], row.latitude, 0.5 * ARC_SECOND);
                EXPECT_NEAR(to_degrees_per_day(p.velocity[object]), row.longitude_speed,
                            0.5 * ARC_SECOND);
                EXPECT_NEAR(to_degrees_per_day(p.latitude_velocity[object]), row.latitude_speed,
                            0.5 * ARC_SECOND);
            }
        }
    }
    EXPECT_FALSE(trouble);
}

TEST(CastTransform, SiderealZodiac) {
    reset_case();
    options.sidereal = 1;
    cast_now();
    // The offset is negative and is added: 236.7918 - 24.3510 gives 212.4407.
    EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_SUN], ORACLE_SUN + DEFAULT_SIDEREAL_OFFSET),
              0.5 * ARC_SECOND);
    EXPECT_NEAR(cast.state.zodiac_offset_total, DEFAULT_SIDEREAL_OFFSET, 1e-6);
    // Copied now because reset_case() clears the cast before the tropical chart is made for
    // comparison.
    const double sidereal_ascendant = cast.state.ascendant;

    reset_case();
    cast_now();
    // arc_difference() gives the second value minus the first, so the sidereal Ascendant comes
    // second to yield the negative offset. This shows that the angles shift along with the
    // planets.
    EXPECT_NEAR(arc_difference(cast.state.ascendant, sidereal_ascendant), DEFAULT_SIDEREAL_OFFSET,
                1e-6);
}

TEST(CastTransform, HarmonicMultipliesObjectsNotCusps) {
    reset_case();
    cast_now();
    // A full copy, since the next reset and cast overwrite the global one.
    const ChartPositions natal = cast.positions;

    reset_case();
    options.harmonic = 3;
    cast_now();
    // Three times 236.7917513 is 710.3752539, less one turn 350.3752539. Multiplying also triples
    // any error in the position, hence the wider tolerance.
    EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_SUN], 350.3752539), 2 * ARC_SECOND);
    EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_MOON], normalize_degrees(3 * ORACLE_MOON)),
              2 * ARC_SECOND);
    // Exact equality holds because the harmonic leaves the cusps as they were computed.
    for (int i = 1; i <= 12; i++) EXPECT_EQ(cast.positions.cusp[i], natal.cusp[i]) << i;
    // The house goes with the multiplied longitude measured against the unmoved cusps, not with
    // the natal house.
    EXPECT_EQ(cast.positions.house[OBJ_SUN], house_of(cast.positions.cusp, cast.positions.longitude[OBJ_SUN], false));
}

TEST(CastTransform, DecanAndNavamsa) {
    // The Sun at 26.79 Scorpio: third decan (Cancer, 20.38 degrees in);
    // ninth navamsa of a water sign (Pisces, the degree kept).
    const double cases[][3] = {{1, 0, 110.3752539}, {0, 1, 356.7917513}, {1, 1, 290.3752539}};
    // Each row gives decan, navamsa and the expected longitude. The decan takes 6.7918 degrees
    // into the third ten and triples it to 20.3753 in Cancer, 110.3753. The navamsa divides a sign
    // into nine parts of 3.3333 degrees; 26.7918 falls in the ninth, eight signs on from Cancer,
    // which is Pisces. With both, the decan comes first: 20.3753 Cancer is in the seventh part,
    // six signs on in Capricorn, 290.3753. The other order would end in Scorpio.
    for (const auto& c : cases) {
        reset_case();
        options.decan = static_cast<int>(c[0]);
        options.navamsa = static_cast<int>(c[1]);
        cast_now();
        EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_SUN], c[2]), ARC_SECOND)
            << c[0] << " " << c[1];
        // The house is taken from the changed longitude, so it has to be found after both steps.
        EXPECT_EQ(cast.positions.house[OBJ_SUN], house_of(cast.positions.cusp, c[2], false));
    }
}

TEST(CastTransform, SolarArc) {
    reset_case();
    cast_now();
    const ChartPositions natal = cast.positions;

    // 10958.5 days from the natal date at 12:00 to 19 November 2001 12:00 UT.
    const double arc = 10958.5 / 365.25;
    reset_case();
    options.progressed = 1;
    options.solar_arc = 1;
    // chart stays the birth, and main_chart gives the date to progress to. Copying after
    // reset_case() brings over the date and place, and the lines below turn the moment into 19
    // November 2001, 12:00 UT.
    main_chart = chart;
    main_chart.year = 2001;
    main_chart.time = 12.0;
    main_chart.zone = 0.0;
    cast_now();
    // The arc is one degree for each 365.25 days, 30.0027 in all, which takes the Sun to 266.7945.
    // It is not the Sun's own progressed motion, which would bring it to 267.2254 as in the table
    // for secondary progression.
    EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_SUN], ORACLE_SUN + arc), 0.5 * ARC_SECOND);
    EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_MOON], ORACLE_MOON + arc), 0.5 * ARC_SECOND);
    // Cusps turn by the same arc as the objects, so the chart moves as a whole.
    for (int i = 1; i <= 12; i++)
        EXPECT_NEAR(arc_difference(natal.cusp[i], cast.positions.cusp[i]), arc, 1e-9) << i;
}

TEST(CastTransform, SecondaryProgression) {
    reset_case();
    options.progressed = 1;
    main_chart = chart;
    main_chart.year = 2001;
    main_chart.time = 12.0;
    main_chart.zone = 0.0;
    cast_now();
    // From birth to the target moment are 10957.7076 days, which divided by 365.25 makes 30.0006
    // days after birth. Added to the birth at Julian day 2441275.2924, this gives the moment noted
    // in the table.
    for (const ProgressedRow& row : PROGRESSED) {
        SCOPED_TRACE("object " + std::to_string(row.object));
        EXPECT_LT(angle_gap(cast.positions.longitude[row.object], row.longitude),
                  0.5 * ARC_SECOND);
        EXPECT_NEAR(cast.positions.latitude[row.object], row.latitude, 0.5 * ARC_SECOND);
        EXPECT_NEAR(to_degrees_per_day(cast.positions.velocity[row.object]), row.longitude_speed,
                    0.5 * ARC_SECOND);
    }
    // The cast's chart is the chart given.
    EXPECT_EQ(cast.chart.time, 11.01);
    // The positions belong to a moment about 30 days after birth, but the chart stored with them
    // still has the birth data, in packed form and local time.
    EXPECT_EQ(cast.chart.zone, 8.0);
    EXPECT_EQ(cast.chart.latitude, 47.36);
}

TEST(CastTransform, RightAscensions) {
    reset_case();
    options.equator_positions = 1;
    cast_now();
    for (const EquatorialRow& row : RIGHT_ASCENSION) {
        // The longitude array now holds right ascensions, so code that reads it has to know which
        // option the cast was made with.
        EXPECT_LT(angle_gap(cast.positions.longitude[row.object], row.right_ascension),
                  0.5 * ARC_SECOND);
        EXPECT_NEAR(cast.positions.latitude[row.object], row.declination, 0.5 * ARC_SECOND);
    }
    // Fortune is taken again from the right ascensions (a day chart).
    const ChartPositions& p = cast.positions;
    // The conversion to the equator is not linear, so converting the ecliptic Fortune would give
    // another value than this sum of three right ascensions.
    EXPECT_NEAR(p.longitude[OBJ_FORTUNE],
                normalize_degrees(p.longitude[OBJ_ASCENDANT] + p.longitude[OBJ_MOON] -
                                  p.longitude[OBJ_SUN]),
                1e-9);
}

TEST(CastTransform, ObjectOnAngleMovesCuspsOnly) {
    reset_case();
    // A positive object number puts that object on the first cusp; a negative one, as in the
    // second half, puts it on the tenth.
    options.object_on_angle = OBJ_SUN;
    cast_now();
    EXPECT_NEAR(cast.positions.cusp[1], cast.positions.longitude[OBJ_SUN], 1e-9);
    // The houses are turned to meet the object, which keeps its true longitude.
    EXPECT_LT(angle_gap(cast.positions.longitude[OBJ_SUN], ORACLE_SUN), 0.5 * ARC_SECOND);
    // An object exactly on a cusp counts in the house that begins there.
    EXPECT_EQ(cast.positions.house[OBJ_SUN], 1);

    reset_case();
    options.object_on_angle = -OBJ_MOON;
    cast_now();
    EXPECT_NEAR(cast.positions.cusp[10], cast.positions.longitude[OBJ_MOON], 1e-9);
    EXPECT_EQ(cast.positions.house[OBJ_MOON], 10);
}

TEST(CastTransform, ForcedPosition) {
    reset_case();
    // Indexed by object number and given in degrees. The extra turn shows that the value is
    // brought into range, from 370.5 to 10.5.
    options.forced_position[3] = 10.5 + 360.0;
    cast_now();
    EXPECT_DOUBLE_EQ(cast.positions.longitude[3], 10.5);
    // A forced object lies on the ecliptic and stands still; the computed latitude and speed do
    // not carry over.
    EXPECT_EQ(cast.positions.latitude[3], 0.0);
    EXPECT_EQ(cast.positions.velocity[3], 0.0);
}

TEST(CastPoints, FortuneByDayAndNight) {
    // 11:01 local time: the Sun is above the horizon.
    struct Case {
        double time;
        int night_parts;
        int reversed;
    };
    // By day Fortune is Ascendant + Moon - Sun, and reversed means Ascendant + Sun - Moon. With
    // night_parts 0 the night chart is reversed; 1 keeps the day formula even at 23:00, and -1
    // takes the reversed one even at 11:01.
    const Case cases[] = {{11.01, 0, 0}, {23.00, 0, 1}, {23.00, 1, 0}, {11.01, -1, 1}};
    for (const Case& c : cases) {
        reset_case();
        chart.time = c.time;
        options.night_parts = c.night_parts;
        cast_now();
        const ChartPositions& p = cast.positions;
        double d = p.longitude[OBJ_MOON] - p.longitude[OBJ_SUN];
        if (c.reversed) d = -d;
        // Built from the cast's own Ascendant, Sun and Moon, so this checks the formula and not
        // the positions, hence the very small tolerance.
        EXPECT_NEAR(p.longitude[OBJ_FORTUNE], normalize_degrees(cast.state.ascendant + d), 1e-9)
            << c.time << " " << c.night_parts;
        // Houses 1 to 6 lie below the horizon. This confirms that the 23:00 charts really are
        // night charts and the 11:01 charts day charts, without which the cases above would prove
        // nothing.
        EXPECT_EQ(p.house[OBJ_SUN]<7, c.time> 12.0);
    }
}

TEST(CastPoints, AnglesAndCuspObjects) {
    reset_case();
    cast_now();
    // A reference to the global cast, not a copy, so after the second cast_now() below it reads
    // the new positions.
    const ChartPositions& p = cast.positions;
    EXPECT_EQ(p.longitude[OBJ_ASCENDANT], cast.state.ascendant);
    EXPECT_EQ(p.longitude[OBJ_MIDHEAVEN], cast.state.midheaven);
    EXPECT_NEAR(p.longitude[OBJ_DESCENDANT], normalize_degrees(cast.state.ascendant + 180), 1e-9);
    EXPECT_NEAR(p.longitude[OBJ_NADIR], normalize_degrees(cast.state.midheaven + 180), 1e-9);
    // These points turn with the sky, so they are given one full circle a day, in radians.
    for (int k = OBJ_FORTUNE; k <= OBJ_CUSP_LAST; k++) EXPECT_EQ(p.velocity[k], TWO_PI) << k;

    // With cusps as houses object 21 is the first cusp: in whole-sign
    // houses the start of the Ascendant's sign.
    reset_case();
    options.cusps_as_houses = 1;
    options.house_system = 12;
    cast_now();
    // With this option the angle objects follow the house cusps, while cast.state.ascendant still
    // holds the true rising degree. Code that needs the real Ascendant must read it from the
    // state.
    EXPECT_EQ(p.longitude[OBJ_ASCENDANT], p.cusp[1]);
    EXPECT_EQ(std::fmod(p.longitude[OBJ_ASCENDANT], 30.0), 0.0);
    EXPECT_NE(p.longitude[OBJ_ASCENDANT], cast.state.ascendant);
}

TEST(CastPoints, MeanSpeedsWhereTheLibraryGivesNone) {
    // Without the library, and around any centre but the Earth, the Moon
    // moves 12.5 degrees a day and the node and Lilith (the south node
    // then) 0.053 degrees a day backwards.
    struct Case {
        int use_ephemeris, center;
    };
    // Either condition alone is enough: the first case turns the library off, the other two leave
    // it on but move the centre to the Sun or to object 5.
    for (const Case& c : {Case{0, OBJ_EARTH}, Case{1, OBJ_SUN}, Case{1, 5}}) {
        reset_case();
        options.use_ephemeris = c.use_ephemeris;
        options.center_object = c.center;
        cast_now();
        const ChartPositions& p = cast.positions;
        SCOPED_TRACE(std::to_string(c.use_ephemeris) + " " + std::to_string(c.center));
        // The tolerance leaves room only for rounding in the conversion between radians and
        // degrees, so a computed speed that merely comes close to the mean would fail.
        EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_MOON]), 12.5, 1e-12);
        EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_NODE]), -0.053, 1e-12);
        EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_LILITH]), -0.053, 1e-12);
        // Lilith is placed exactly opposite the node here, which is why it shares the node's
        // speed.
        EXPECT_NEAR(arc_distance(p.longitude[OBJ_LILITH], p.longitude[OBJ_NODE]), 180.0, 1e-9);
    }
}

TEST(CastPoints, MeanSpeedsBeyondTheLibrarysRange) {
    // 1 January 5000, 12:00 UT: the library has no Moon there, but its mean
    // node and apogee (281.6492176 by its test program).  In 19000 it has
    // neither node nor apogee.
    struct Case {
        int year;
        bool apogee;
    };
    // The fallback is chosen object by object: in 5000 the Moon has its mean speed while node and
    // apogee still come from the library.
    for (const Case& c : {Case{5000, true}, Case{19000, false}}) {
        reset_case();
        // Noon at zone 0 without daylight time, so the local time is also UT.
        set_chart({1, 1, c.year, 12.0, 0.0, 0.0, 0.0, 50.0});
        cast_now();
        const ChartPositions& p = cast.positions;
        SCOPED_TRACE(c.year);
        EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_MOON]), 12.5, 1e-12);
        if (c.apogee) {
            EXPECT_LT(angle_gap(p.longitude[OBJ_LILITH], 281.6492176), ARC_SECOND);
            // The library's speed and the fallback of -0.053 differ by about 0.00003, far more
            // than this tolerance, so the check can tell which of them was used.
            EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_NODE]), -0.0529671, 1e-6);
        } else {
            EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_NODE]), -0.053, 1e-12);
            EXPECT_NEAR(to_degrees_per_day(p.velocity[OBJ_LILITH]), -0.053, 1e-12);
            EXPECT_NEAR(arc_distance(p.longitude[OBJ_LILITH], p.longitude[OBJ_NODE]), 180.0,
                        1e-9);
        }
    }
}

TEST(CastPoints, GeodeticChart) {
    reset_case();
    options.geodetic = 1;
    cast_now();
    // In a geodetic chart the right ascension of the Midheaven comes from the place and not from
    // the time. The packed 122.20 west is 122.3333 degrees, and east of Greenwich that is
    // 237.6667. The state keeps it in radians.
    EXPECT_NEAR(cast.state.ramc, to_radians(360.0 - (122.0 + 20.0 / 60.0)), 1e-12);
}

TEST(CastStored, PositionsChartKeepsItsPositions) {
    reset_case();
    // A month of -1 marks a chart that has no moment, only stored positions.
    chart.month = -1;
    // Made-up positions: object k stands at 7k degrees, wrapped at 360, and the cusps at 5, 35, 65
    // and so on. No real sky has these values, so a cast that computed anything afresh would show.
    for (int k = 0; k < OBJECT_COUNT; k++) cast.positions.longitude[k] = (k * 7) % 360;
    for (int i = 1; i <= 12; i++) cast.positions.cusp[i] = 30.0 * (i - 1) + 5.0;
    // Taken before the cast because cast_now() passes these positions in and then overwrites the
    // global cast with the result.
    const ChartPositions stored = cast.positions;
    cast_now();
    EXPECT_EQ(cast.positions.longitude, stored.longitude);
    EXPECT_EQ(cast.positions.cusp, stored.cusp);
    // The angles are read from the stored objects and not from the cusps. The two differ here:
    // object 21, the Ascendant, stands at 147 degrees, while the first cusp is at 5.
    EXPECT_EQ(cast.state.midheaven, stored.longitude[OBJ_MIDHEAVEN]);
    EXPECT_EQ(cast.state.ascendant, stored.longitude[OBJ_ASCENDANT]);
    // Houses are not stored but found again from the stored cusps; the first runs from 5 to 35
    // degrees.
    EXPECT_EQ(cast.positions.house[OBJ_SUN], 1);  // 7 degrees: first house
    // Casting leaves the caller's chart as it was, marker included.
    EXPECT_EQ(chart.month, -1);
}

TEST(CastTransform, FlipPutsObjectsInHouseDegrees) {
    reset_case();
    cast_now();
    const ChartPositions natal = cast.positions;
    reset_case();
    options.flip_houses = 1;
    cast_now();
    for (int k = 1; k <= OBJ_PLUTO; k++) {
        int h = natal.house[k];
        // Flipping exchanges sign and house. The Sun at 236.79 is in the eighth sign, since 236.79
        // / 30 is 7 and a part, so its flipped house is 8.
        EXPECT_EQ(cast.positions.house[k], static_cast<int>(natal.longitude[k] / 30.0) + 1) << k;
        // The new longitude lies in the 30 degrees that stand for the natal house: an object from
        // house 10 lands from 270 up to, but not including, 300.
        EXPECT_GE(cast.positions.longitude[k], (h - 1) * 30.0) << k;
        EXPECT_LT(cast.positions.longitude[k], h * 30.0) << k;
    }
}

TEST(CastSectors, SunFromItsRisingAndSetting) {
    // The oracle's Sun rose at 15:25:27.6 UT and set at 00:23:28.3 UT
    // (disc centre, no refraction): at 19:01 UT it had gone 72.11 degrees
    // of its 180-degree day arc, sector position 360 - 72.11.
    reset_case();
    // Leaves out the Uranian bodies and the stars, which this test has no values for. The same
    // options serve the casts further down, so both sides of the last comparison have the same
    // restrictions.
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_STAR_LAST; k++) options.restrict[k] = 1;
    cast = sector_positions_of(chart, options, 0, 48, Cast{});
    // The day arc lasts 538.0 minutes and 215.5 of them have passed, so 215.5 / 538.0 of 180
    // degrees is 72.11. Sector positions therefore run down from 360 at rising to 180 at setting.
    EXPECT_NEAR(cast.positions.longitude[OBJ_SUN], 287.8878, 0.3);
    // The Sun's position comes from its rising and setting, and finding those must not leave it
    // restricted in the result.
    EXPECT_EQ(cast.restrict[OBJ_SUN], 0);
    // Placidus sectors are the chart in Placidus houses, flipped.
    options.house_system = HOUSES_WHOLE;
    // Whole-sign houses are chosen beforehand to show that the Placidus method, picked by the 1,
    // does not depend on the house system in the options.
    const Cast placidus = sector_positions_of(chart, options, 1, 48, Cast{});
    options.house_system = HOUSES_PLACIDUS;
    options.flip_houses = 1;
    // Compared for exact equality over the whole longitude array, so both ways have to run through
    // the same calculation and not merely agree closely.
    EXPECT_EQ(placidus.positions.longitude, cast_of(chart, options).positions.longitude);
}
