// The aspect list (_a, with the _a0 summary) and the midpoint list (_m,
// with the _m0 summary and the _ma aspects to midpoints).
#pragma once

#include <array>
#include <vector>

#include "core/records.h"

void print_aspect_list();

// One aspect of the single-chart grid: objects p < q and the power the
// aspect list shows (times 500).
struct AspectPick {
    long power;
    int q, p;
};
// The aspects of the filled single-chart grid between listed objects, in
// the aspect list's order (strongest first), after computing the object
// powers.
std::vector<AspectPick> strongest_aspects();
// The same of a filled grid with the given object powers (objects 0..41;
// the stars count STAR_POWER), listing the objects the options list;
// parallels' powers are scaled by parallel_power.
struct AspectGrid;
struct AspectOptions;
std::vector<AspectPick> strongest_aspects(const AspectOptions& options, const AspectGrid& grid,
                                          const std::array<double, CORE_OBJECT_COUNT>& power,
                                          double parallel_power);
void print_midpoint_list();

// What an aspect list has printed, for its summary.
struct AspectTally {
    int count = 0;
    double power_sum = 0.0;
    std::array<int, ASPECT_LAST + 1> per_aspect{};
    std::array<int, OBJECT_COUNT> per_object{};
    // Counts a printed aspect of objects p and q and its shown power.
    void add(int aspect, int p, int q, double shown) {
        power_sum += shown;
        per_aspect[aspect]++;
        per_object[p]++;
        per_object[q]++;
    }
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
// One midpoint line after its number: the midpoint (key: (sign - 1) * 1800
// plus minutes into the sign), the two objects with their signs and
// directions, and the span between their longitudes; counts the sign and
// the span in the tally.  `kind` is the list's letter for the line.
void print_midpoint_entry(MidpointTally& tally, int key, int p, int p_sign, int p_direction, int q,
                          int q_sign, int q_direction, char kind, double span);

// ':' between degrees and minutes, or the degree sign with _k.
char degree_separator();
