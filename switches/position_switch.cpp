#include "switches/position_switch.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/positions.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "switches/value_readers.h"

namespace {

bool within(double x, double low, double high) { return std::isfinite(x) && x >= low && x <= high; }

}  // namespace

int forced_position_switch(int left, const std::string* items) {
    if (left < 8) {
        report_too_few("YF");
        return -1;
    }
    int object = read_int(items[1].c_str(), VALUE_OBJECT);
    int sign = read_int(items[3].c_str(), VALUE_SIGN);
    double degrees = read_real(items[2].c_str(), VALUE_PLAIN);
    double minutes = read_real(items[4].c_str(), VALUE_PLAIN);
    double latitude_degrees = read_real(items[5].c_str(), VALUE_PLAIN);
    double latitude_minutes = read_real(items[6].c_str(), VALUE_PLAIN);
    double speed = read_real(items[7].c_str(), VALUE_PLAIN);
    double distance = read_real(items[8].c_str(), VALUE_PLAIN);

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
        {within(speed, -NOT_A_NUMBER + 1, NOT_A_NUMBER - 1), speed},
        {within(distance, 0, NOT_A_NUMBER - 1), distance},
    };
    for (const Check& c : checks) {
        if (!c.ok) {
            report_out_of_range("YF", c.value);
            return -1;
        }
    }

    double longitude = normalize_degrees((sign - 1) * 30.0 + degrees + minutes / 60.0);
    // "-0" degrees still marks a southern latitude below one degree.
    const char* lat_text = items[5].c_str();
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
    return 8;
}
