#!/usr/bin/env bash
# The chart engine (astro/) takes its inputs as arguments: none of the
# program-wide records of core/records.h and of the adapter is named there
# outside the adapter (astro/records_adapter.*).  Members of the engine's
# own values that carry the same option (options.restrict, cast.star_order)
# and their declarations are not the records and are not reported.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
records='settings|object_name|object_meaning|sign_ruler|object_rules|object_corules|object_exalted|aspect_name|aspect_abbrev|chart_current|chart_main|chart_slot[234]|chart_transit|chart_set|chart_positions|cast_state|run_state|chart1_positions|chart2_positions|restrict|restrict_transit|restrict_progression|forced_position|aspect_orb|aspect_angle|object_max_orb|object_orb_add|object_influence|house_influence|aspect_influence|transit_influence|dignity_influence|object_colour|main_colours|rainbow_colours|element_colours|aspect_colours|object_display_colour|influence_state|aspect_grid|star_order|star_polar_angle|object_polar_angle|orbital_elements'
found=$(cd "$ROOT" && grep -nE "(^|[^.>:[:alnum:]_])($records)[[:space:]]*(\[|\.|=|\)|,|;|->)" astro/*.cpp astro/*.h |
    grep -v '^astro/records_adapter\.' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*std::array<' || true)
if [ -n "$found" ]; then
    echo "program-wide records named in the chart engine outside its adapter:"
    echo "$found"
    exit 1
fi
