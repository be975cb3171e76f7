#include "astro/calendar.h"

#include <cmath>

#include "swephexp.h"

namespace {

bool is_julian_date(int month, int day, int year) {
    return year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
}

}  // namespace

long julian_day_number(int month, int day, int year) {
    // The library counts days past the end of a month on without complaint,
    // which is how day offsets are applied.
    int flag = is_julian_date(month, day, year) ? SE_JUL_CAL : SE_GREG_CAL;
    double jd = swe_julday(year, month, day, 12.0, flag);
    return static_cast<long>(std::floor(jd + 0.5));
}

void calendar_date(double jd, int* month, int* day, int* year) {
    int flag = jd < 2299160.5 ? SE_JUL_CAL : SE_GREG_CAL;
    double hour;
    swe_revjul(jd, flag, year, month, day, &hour);
}
