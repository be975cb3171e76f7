// The Arabic parts chart: 177 points computed from three-term formulas over
// the current chart, listed in table order or sorted.
#pragma once

#include <array>

constexpr int ARABIC_PART_COUNT = 177;

struct ArabicPart {
    const char* formula;  // 11 characters: terms A, B, C, night flag, kind
    const char* name;
};

extern const std::array<ArabicPart, ARABIC_PART_COUNT> arabic_part_table;

// The value of every part of the current chart, degrees 0..360; -360 marks
// a part that was not computed (beyond parts_count, or a term that refers
// to a restricted object or an uncomputed part).
std::array<double, ARABIC_PART_COUNT> compute_arabic_parts();

// The order of _Pf: the first differing formula characters of parts p and q
// (p's minus q's, as unsigned bytes), the terms taken in display order.
int compare_part_formulas(int p, int q);

void print_arabic_parts();
