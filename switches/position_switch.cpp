#include "switches/position_switch.h"

#include <cmath>
#include <vector>

#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "switches/value_readers.h"

namespace {

constexpr double MOTION_LIMIT = 1e9;

bool within(double x, double low, double high) { return std::isfinite(x) && x >= low && x <= high; }

// Positions files of earlier versions wrote a number of 1000 or more with no
// blank before it, so it ran into the field before: "1.234567890,1000.0..."
// or "1000.0000000001.000000000".  The numbers of a line are therefore
// taken apart at commas and where a second decimal point shows that a
// number with its nine decimals has ended.
void split_numbers(const std::string& item, std::vector<std::string>& numbers) {
    size_t start = 0;
    while (start <= item.size()) {
        size_t comma = item.find(',', start);
        std::string piece = item.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        for (;;) {
            const size_t point = piece.find('.');
            if (point == std::string::npos || piece.find('.', point + 1) == std::string::npos ||
                point + 10 >= piece.size())
                break;
            numbers.push_back(piece.substr(0, point + 10));
            piece.erase(0, point + 10);
        }
        if (!piece.empty()) numbers.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace

int forced_position_switch(int left, const std::string* items) {
    // Object, degree and sign, then five numbers: minutes, latitude degrees
    // and minutes, speed and distance.
    std::vector<std::string> numbers;
    int consumed = 3;
    while (consumed < left && numbers.size() < 5) split_numbers(items[++consumed], numbers);
    if (left < 3 || numbers.size() < 5) {
        report_too_few("YF");
        return -1;
    }
    int object = read_int(items[1].c_str(), VALUE_OBJECT);
    int sign = read_int(items[3].c_str(), VALUE_SIGN);
    double degrees = read_real(items[2].c_str(), VALUE_PLAIN);
    double minutes = read_real(numbers[0].c_str(), VALUE_PLAIN);
    double latitude_degrees = read_real(numbers[1].c_str(), VALUE_PLAIN);
    double latitude_minutes = read_real(numbers[2].c_str(), VALUE_PLAIN);
    double speed = read_real(numbers[3].c_str(), VALUE_PLAIN);
    double distance = read_real(numbers[4].c_str(), VALUE_PLAIN);

    struct Check {
        bool ok;
        double value;
    } checks[] = {
        {object >= 0 && object <= OBJECT_LAST, static_cast<double>(object)},
        {sign >= 1 && sign <= 12, static_cast<double>(sign)},
        {within(degrees, 0, 30), degrees},
        {within(minutes, 0, 60), minutes},
        {within(latitude_degrees, -90, 90), latitude_degrees},
        {within(latitude_minutes, 0, 60), latitude_minutes},
        // Speeds and distances may be large (a fast point, a far body): any
        // number up to a billion is taken, but a text that is no number is not.
        {reads_as_number(numbers[3].c_str(), VALUE_PLAIN) && within(speed, -MOTION_LIMIT, MOTION_LIMIT), speed},
        {reads_as_number(numbers[4].c_str(), VALUE_PLAIN) && within(distance, 0, MOTION_LIMIT), distance},
    };
    for (const Check& c : checks) {
        if (!c.ok) {
            report_out_of_range("YF", c.value);
            return -1;
        }
    }

    double longitude = normalize_degrees((sign - 1) * 30.0 + degrees + minutes / 60.0);
    // "-0" degrees still marks a southern latitude below one degree.
    const char* lat_text = numbers[1].c_str();
    while (*lat_text == ' ' || *lat_text == '\t') lat_text++;
    bool south = latitude_degrees < 0 || *lat_text == '-';
    double latitude = std::fabs(latitude_degrees) + latitude_minutes / 60.0;
    if (south) latitude = -latitude;

    ChartPositions& p = chart_positions;
    if (object >= 24 && object <= 29) {
        // The intermediate cusps live in the house cusp list; the opposite
        // cusp there lies half a turn away.
        int house = object - OBJ_ASCENDANT + 1;
        p.cusp[house] = longitude;
        p.cusp[(house + 5) % 12 + 1] = normalize_degrees(longitude + 180.0);
    } else {
        p.longitude[object] = longitude;
        // The angles and their neighbours fix the opposite cusp objects.
        if (is_cusp_object(object))
            p.longitude[(object - OBJ_ASCENDANT + 6) % 12 + OBJ_ASCENDANT] =
                normalize_degrees(longitude + 180.0);
    }
    p.latitude[object] = latitude;
    p.velocity[object] = speed * RADIANS_PER_DEGREE;
    if (object <= OBJ_URANIAN_LAST)
        spherical_to_rect(distance, longitude, latitude, &p.space_x[object], &p.space_y[object],
                          &p.space_z[object]);
    // The chart now has positions but no time and place.
    chart_current.month = -1;
    return consumed;
}
