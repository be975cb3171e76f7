#!/usr/bin/env bash
# Captures the zone database's own dump (zdump -v -c 1800,2100) of a table of
# zones into tests/data/zones/zones_1800_2100.txt, the oracle of the zone
# file reader's tests.  Source: the system's tzdata package (the IANA time
# zone database, public domain) and its zdump.  Run once when the table or
# the database changes; the tests never run zdump.
#
# Each change is dumped as two lines, the last second before it and the
# first at it.  To keep the file small, the yearly changes of the long runs
# are kept for a few stretches of years only (before 1925, the 1940s war
# years, 1970-1975, 2005-2012, 2019-2021, 2038 and 2089-2091, where the
# files' own rule gives them); Casablanca's many changes are kept whole.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/tests/data/zones/zones_1800_2100.txt"
ZONES="America/New_York Europe/London Europe/Dublin Australia/Lord_Howe Asia/Kolkata
Asia/Kathmandu Pacific/Chatham America/Sao_Paulo Antarctica/Troll Africa/Casablanca
America/St_Johns Pacific/Apia America/Nuuk Asia/Gaza Etc/GMT+5 UTC"
{
    echo "# zdump -v -c 1800,2100 ($(zdump --version | head -1)), tzdata $(dpkg-query -W -f='${Version}' tzdata 2>/dev/null || echo unknown)"
    for zone in $ZONES; do
        zdump -v -c 1800,2100 "$zone" | grep -v ' = NULL$' | awk -v zone_all="$([ "$zone" = Africa/Casablanca ] && echo 1 || echo 0)" '
            { line[NR] = $0; year[NR] = $6 }
            END {
                for (i = 1; i + 1 <= NR; i += 2) {
                    y = year[i]
                    if (zone_all || y < 1925 || (y >= 1940 && y <= 1947) || (y >= 1970 && y <= 1975) ||
                        (y >= 2005 && y <= 2012) || (y >= 2019 && y <= 2021) || y == 2038 || (y >= 2089 && y <= 2091))
                        print line[i] "\n" line[i + 1]
                }
            }'
    done
} >"$OUT"
