// The aspect list (_a, with the _a0 summary) and the midpoint list (_m,
// with the _m0 summary and the _ma aspects to midpoints), and the line
// printer of one aspect or midpoint pair that every list shares.
#pragma once

#include <array>

#include "core/records.h"

// Prints one pair without a newline.  Directions are -1, 0 or +1 (the sign
// of the object's velocity).  aspect: 1..18, 0 for a midpoint, -1 for a
// change of sign (object2 then holds the new sign), -2 for a station
// (object2 nonzero when turning retrograde).  mode names the caller: 'a'
// aspect list, 'm' midpoint list, 'A' comparison aspects, 'M' comparison
// midpoints, 'D' daily aspects by influence, 'd' daily search, 'e' daily
// search in a progressed chart, 't' transit search, 'u' progressed transit
// search, 'T' transits by influence, 'U' progressions by influence.
void print_aspect_line(int object1, int sign1, int direction1, int aspect, int object2, int sign2,
                       int direction2, char mode);

void print_aspect_list();
void print_midpoint_list();

// -1, 0 or +1: the sign of a velocity.
int direction_of(double velocity);

// What an aspect list has printed, for its summary.
struct AspectTally {
    int count = 0;
    double power_sum = 0.0;
    std::array<int, ASPECT_LAST + 1> per_aspect{};
    std::array<int, OBJECT_COUNT> per_object{};
};
// The summary of an aspect list (_a0): the sum and average power, the
// count of each aspect in use and of each listed object.
void print_aspect_summary(const AspectTally& tally);

// What a midpoint list has printed, for its summary.
struct MidpointTally {
    int count = 0;
    long span_sum = 0;  // minutes
    std::array<int, SIGN_LAST + 1> per_sign{};
};
// The summary of a midpoint list (_m0): the average span and the count of
// midpoints in each sign.
void print_midpoint_summary(const MidpointTally& tally);

// ':' between degrees and minutes, or the degree sign with _k.
char degree_separator();
