// Fuzz target of the zone file reader: the input is a compiled zone file
// (and, read as text, a rule string).  It is read or refused, never read
// past its end; a file read answers at instants from long before its first
// transition to long after its last, and each answer holds over the whole
// stretch it claims, from its first second to its last.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "astro/zone_file.h"

namespace {

bool same(const ZoneInstant& a, const ZoneInstant& b) {
    return a.offset == b.offset && a.daylight == b.daylight && a.abbreviation == b.abbreviation;
}

void check_at(const ZoneFile& zone, std::int64_t t) {
    ZoneInstant at;
    std::int64_t from = 0, until = 0;
    if (!zone_instant(zone, t, &at, &from, &until)) return;
    if (!(from <= t && t < until)) abort();
    ZoneInstant other;
    if (from != INT64_MIN && zone_instant(zone, from, &other) && !same(at, other)) abort();
    if (until != INT64_MAX && zone_instant(zone, until - 1, &other) && !same(at, other)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZoneRule rule;
    parse_zone_rule(std::string_view(reinterpret_cast<const char*>(data), size), &rule);
    ZoneFile zone;
    if (!parse_zone_file(data, size, &zone)) return 0;
    if (zone.types.empty() || zone.transitions.size() != zone.transition_types.size()) abort();
    // Around the years a struct tm holds (years from INT_MIN + 1900 to
    // INT_MAX + 1900) too.
    std::vector<std::int64_t> instants = {INT64_MIN / 2,        -67768040609740800LL - 1,
                                          -67768040609740800LL, -60000000000000LL,
                                          -8520336000LL,        0,
                                          2000000000LL,         3900000000LL,
                                          60000000000000LL,     67768036191676800LL - 1,
                                          67768036191676800LL,  INT64_MAX / 2};
    for (std::size_t i = 0; i < zone.transitions.size() && i < 64; i++) {
        instants.push_back(zone.transitions[i]);
        if (zone.transitions[i] > INT64_MIN) instants.push_back(zone.transitions[i] - 1);
    }
    // Two hundred years after the last transition, where the rule string
    // gives the answers.
    if (!zone.transitions.empty() && zone.transitions.back() < INT64_MAX / 2)
        for (std::int64_t d = 0; d < 200LL * 366 * 86400; d += 37LL * 86400)
            instants.push_back(zone.transitions.back() + d);
    for (std::int64_t t : instants) check_at(zone, t);
    return 0;
}
