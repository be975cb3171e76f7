// The estimate of what a search over a span of years costs, and the limit
// every search and the ephemeris of years are held to.
#pragma once

#include <array>

#include "core/records.h"

struct SearchWork {
    long first_year = 0;        // the first year searched
    long years = 1;             // how many years
    double casts_per_year = 0;  // charts cast for each year
    int bodies = 0;             // planets, asteroids and the like each cast computes
    int stars = 0;              // fixed stars each cast computes
    double comparisons = 0;     // pairs times aspects compared after each cast
    double events_per_year = 0; // events found, each refined by a few casts of its two objects
};

// Events the day search finds per day for each comparison (pair of objects
// times aspects), rounded up from a year of it at one step a day: 2430
// events in 1971 and 2396 in 2026 for the default fifteen bodies and five
// aspects (562 comparisons), some 0.012 a day.
constexpr double DAY_EVENTS_PER_COMPARISON = 0.015;

// Events the transit search finds per year for each comparison (natal
// object times transiting body times aspects), rounded up from years of it
// with the default steps: 821 to 904 events a year from 1950 to 2100 for
// two charts' 1500 comparisons, at most 0.6 a year.
constexpr double TRANSIT_EVENTS_PER_COMPARISON = 0.75;

// The events a year of the transit search of `work` (its bodies, stars and
// comparisons counted) finds, to be refined: a return search tries each of
// the `natal_count` natal objects against itself alone, with the one
// aspect; progressed objects move in a year as much as in a day of transits.
double transit_events_per_year(const SearchWork& work, int natal_count, bool returns, bool progressed);

// Searches estimated at more than this many seconds are refused.
constexpr double SEARCH_SECONDS_LIMIT = 600.0;

// The bodies and stars a cast computes with `restricted` (1 for an object
// left out) and the Uranians included or not.
void count_cast_objects(const std::array<int, OBJECT_COUNT>& restricted, bool uranians, int* bodies,
                        int* stars);

// The estimated seconds of the work: each cast costs more for every body
// and star, and several times more in the years outside the ephemeris files
// (1800 to 2399), where the library computes the planets from its theory
// and the asteroids come from the built-in formulas.  Each event found adds
// the casts that find its exact moment.
double search_seconds(const SearchWork& w);

// True when the work is within the limit; otherwise shows an error with the
// estimate and the limit and returns false.
bool search_work_allowed(const SearchWork& w);
