#!/usr/bin/env bash
# The command lines scripts/compare_revisions.sh runs through two builds,
# one a line.  They run in a directory holding the .dat files of tests/data;
# lines starting "gui:" run through the window program.  Nothing here
# depends on the clock.
set -euo pipefail

charts=(
    "-qa 6 15 1975 14:30 5 74W00 40N43"
    "-qa 12 21 1990 6:00 -1 18E57 69N39"
    "-qa 3 1 2010 22:15 -10 151E12 33S52"
    "-qa 1 1 1500 12:00 0 0E00 51N30"
    "-i pair_berlin.dat"
    "-i relationship_first.dat"
)
# Every text chart of the first chart; the main ones of the others.
for c in -v -v0 -w -w0 -g -g0 -ga -gp -a -a0 -aa -ap -m -m0 -ma -Z -Z0 -Ze -S -l -l0 -j -j0 \
    -L -L0 -P -P0 -Pz -Pn -Pf -I -Ia -Ib -Ip -Ih -Io -Id -K -Ky -E -e; do
    echo "${charts[0]} $c"
done
for chart in "${charts[@]:1}"; do
    for c in -v -w -g -a -m -Z -S -l -l0 -j -L -P -e; do echo "$chart $c"; done
done
# The options that change a cast, on the position list and the wheel.
for opt in "-c 1" "-c 2" "-c 3" "-c 4" "-c 5" "-c 6" "-c 7" "-c 8" "-c 9" "-c 10" "-c 11" \
    "-c 12" "-c 13" "-c 14" -s -sr -sh -sd "-s 1.5" "-h 1" "-h 5" "-h 0" "-pd 365.25 -p" -p0 \
    "-x 5" "-1" "-1 5" "-2 3" -3 -f -G -J -9 "-F 2 5 10" "-+ 10" "-- 40" "-+m 2" "-+y 3" -C -u -U \
    -Uz -Ul -Un -Ub -Ur -Up -b0 -ba "-R0 1 2 3" "-R1" -RC -Ru -RU "-A 18" "-Ao 1 12" "-Am 2 3" \
    "-Ad 1 2" "-Aa 3 100" -v0 "-C -u -U -s -c 3"; do
    echo "${charts[0]} $opt -v"
    echo "${charts[1]} $opt -w"
done
# A chart of a Julian day at the default place, the program's own and one set.
echo "-qj 2451545.25 -v"
echo "-zl 74W00 40N43 -qj 2451545.25 -v"
# Relationship charts.
pair="relationship_first.dat relationship_second.dat"
timed="pair_berlin.dat pair_new_york.dat"
for mode in -r -rc -rm -rd -rb -r0 -rp -rp0 -rt; do
    for files in "$pair" "$timed" "pair_fiji.dat pair_samoa.dat"; do
        for c in -v -w -g -a; do echo "$mode $files $c"; done
    done
done
for mode in -rc0 -rm0; do
    echo "$mode $timed 1 2 -v"
    echo "$mode $timed 3 1 -w"
done
for c in -r1 -r2 -r3 -r4; do echo "-r0 $timed $c -v"; done
# The comparisons with the other text charts, which read the second chart's
# powers and fill the grids they show.
for mode in -r0 -rp -rt; do
    for c in -g0 -ga -aa -ap -m -ma -Z -S -l -j -j0 -L -P -I -Ia -K -E -e; do
        echo "$mode $timed $c"
    done
done
echo "-i pair_berlin.dat -i2 pair_new_york.dat -i3 pair_fiji.dat -r3 -v"
# Searches.
for s in -d -dm -dy "-dY 2" "-dp 6 1980" "-dpy 1980" "-dpY 1980 2" "-dp0 6 1980" -D "-t 6 1980" \
    "-tp 6 1980" "-tr 6 1980" "-ty 1980" "-tpy 1980" "-tY 1980 2" "-T 6 1 1980" "-Tp 6 1 1980" \
    "-Tr 6 1 1980" -Zd -E -Ey "-EY 2" -K -Ky; do
    echo "${charts[0]} $s"
    echo "${charts[4]} $s"
done
# Searches whose years run out of the ephemeris files' years or into them.
echo "${charts[0]} -tY 2398 3"
echo "${charts[0]} -tY 1797 4"
echo "-qa 1 1 2398 12:00 0 0E00 51N30 -dY 3"
echo "-qa 1 1 1797 12:00 0 0E00 51N30 -dY 4"
for s in -d -dm "-t 6 1980" "-T 6 1 1980" -Zd -Ey; do
    echo "${charts[1]} $s"
    echo "${charts[3]} $s"
    echo "${charts[0]} -s -u $s"
done
# Graphic charts to every file kind.
kinds=("-Xbn" "-Xbc" "-Xbv" "-Xba" "-Xbb" "-Xbp" "-Xp" "-Xp0" "-XM" "-XM0" "-Xv")
graphics=(-w -g -Z -Z0 -S -l -j -L -K -E -P "-XW" "-XW0" "-XG" "-XP" "-XP0" "-XF" -Ze "-Zd"
    "-r0 $timed" "-rb $timed" "-r3 -i2 pair_new_york.dat -i3 pair_fiji.dat" "-r0 $timed -g"
    "-r0 $timed -XF" "-r0 $timed -j" "-r0 $timed -l")
for g in "${graphics[@]}"; do
    for k in "${kinds[@]}"; do echo "${charts[0]} -X $k -Xo chart.out $g"; done
done
for k in "${kinds[@]}"; do
    echo "${charts[1]} -X $k -Xo chart.out -w -Xr"
    echo "${charts[2]} -X $k -Xo chart.out -w -Xm -Xi"
done
# The JSON of a cast.
for opt in "" -s -u -U "-c 3" "-h 1" "-x 3" -sr "-p0" -C -3 -9; do
    echo "${charts[0]} $opt -oj -"
    echo "${charts[5]} $opt -oj chart.json"
done
echo "-r0 $timed -oj -"
echo "-rc $timed -oj -"
# Zones by name and towns of the atlas: ordinary moments, spring gaps,
# autumn folds, days before a zone's first change, far years, and names
# that are no zone.
for moment in "3 14 2021 2:30 America/New_York" "11 7 2021 1:30 America/New_York" \
    "7 4 1776 12:00 America/New_York" "7 1 2090 12:00 America/New_York" "7 1 9999 12:00 America/New_York" \
    "6 1 1969 12:00 Europe/London" "8 1 1941 12:00 Europe/London" "1 15 2021 12:00 Europe/Dublin" \
    "7 15 2021 12:00 Europe/Dublin" "10 31 2021 1:30 Europe/Dublin" "10 3 2021 2:15 Australia/Lord_Howe" \
    "4 4 2021 1:45 Australia/Lord_Howe" "1 1 2090 12:00 Australia/Lord_Howe" "1 1 1900 12:00 Asia/Kolkata" \
    "1 1 1986 0:10 Asia/Kathmandu" "4 2 2090 3:00 Pacific/Chatham" "9 24 2090 3:00 Pacific/Chatham" \
    "2 16 2019 23:30 America/Sao_Paulo" "11 3 2019 0:30 America/Sao_Paulo" "3 28 2021 2:00 Antarctica/Troll" \
    "10 31 2021 2:30 Antarctica/Troll" "1 1 2000 12:00 Antarctica/Troll" "4 1 2023 12:00 Africa/Casablanca" \
    "6 1 2030 12:00 Africa/Casablanca" "3 14 2021 2:30 America/St_Johns" "11 7 2021 1:30 America/St_Johns" \
    "12 30 2011 12:00 Pacific/Apia" "12 29 2011 23:00 Pacific/Apia" "6 1 2000 12:00 Etc/GMT+5" \
    "6 1 2000 12:00 UTC" "7 1 1941 12:00 Europe/Rome" "1 1 -500 12:00 Europe/Rome" \
    "3 25 2090 23:30 America/Nuuk" "3 25 2090 2:30 Asia/Gaza" "6 1 2000 12:00 Europe/Atlantis" \
    "6 1 2000 12:00 right/Europe/London" "6 1 2000 12:00 localtime" "6 1 2000 12:00 ../zoneinfo/UTC"; do
    read -r m d y t zone <<<"$moment"
    echo "-q $m $d $y $t -zZ $zone -v"
done
echo "-q 7 1 1941 12:00 -zZ Europe/Rome -oj -"
echo "-q 11 7 2021 1:30 -zZ America/New_York -oj -"
# The chart JSON of every kind of chart, with interpretations and the
# options that change its members, and the batch mode's lines.
for kind in -r0 -r -rc -rm -rd -rb -rp -rt -rC; do
    echo "$kind pair_berlin.dat pair_new_york.dat -oj -"
done
for opt in -I "-I 60" -h -s "-s -sr" -3 -u "-A 3" "-Ap 1" -b0; do
    echo "${charts[0]} $opt -oj -"
done
echo "-i small_chart_positions.dat -oj -"
cat <<'EOF'
--batch - <<<'{"id": 1, "date": "1971-11-19", "time": "11:01", "zone": "-08:00", "longitude": -122.3333, "latitude": 47.6}'
--batch - <<<'{"id": "s\u00e9 \"2\"", "date": "2000-01-01", "zone": "UT", "place": "Paris, FR", "name": "Zo\u00eb \u0001 tab\tend", "location": "\ud83d\ude00"}'
--batch - <<<'{"id": 2.50, "date": "1850-06-01", "time": "12:00", "zone": "Europe/Rome", "longitude": 12.5, "latitude": 41.9, "house_system": "Koch", "zodiac": "sidereal"}'
--batch - <<<'{"id": {"a": [1, "x", null, true]}, "date": "1790-01-01", "zone": "UT", "longitude": 0, "latitude": 51.5}'
--batch - <<<'{"id": -7, "date": "1971-11-19", "time": "11:01", "place": "Seattle, WA, US", "text": "=a"}'
--batch - <<<'{"id": 1e3, "date": "2021-03-15", "time": "09:30:00", "zone": "America/New_York", "longitude": -74, "latitude": 40.7167, "objects": ["Sun", "Moon"], "orbs": {"Con": 7}, "aspects": 5}'
--batch - <<<'{"id": 9, "date": "1990-12-21", "time": "6:00", "zone": "+01:00", "longitude": 18.07, "latitude": 59.33, "switches": "=p 1 1 2000 =pd 365.25 =sr =C =u"}'
--batch - <<<'{"id": 10, "date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 89.9, "house_system": "Placidus", "switches": "=h"}'
--batch - <<<'{"id": 11, "date": "2020-02-30", "zone": "UT", "longitude": 0, "latitude": 0}'
--batch - <<<'{"id": 12, "date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 0, "switches": "_os nope.txt"}'
--batch - <<<'not JSON'
--batch-csv - <<<$'id,date,time,zone,longitude,latitude,zodiac\nx1,2000-01-01,12:00,UT,0,51.5,sidereal\nx2,1800-01-01,,UT,0,0,'
EOF
for town in Seattle "'Rome, IT'" "'Cambridge, GB'" Paris; do
    echo "-q 7 1 1941 12:00 -zL $town -v"
done
# The batch mode: requests with options repeated and requests that warn,
# fail or carry switches and text (the path is expanded when the line runs).
echo '--batch "$ROOT/tests/data/batch_corpus.jsonl"'
echo '--batch - < "$ROOT/tests/data/batch_corpus.jsonl"'
# Files of chart and positions.
echo "${charts[0]} -o saved.dat"
echo "${charts[0]} -o0 saved.dat"
echo "${charts[0]} -os listing.txt -v -g"
# The window program on Qt's offscreen platform: what it draws goes to a
# file, and its menu commands (_W) run once the switches are read.
for w in "-X -Xbp -Xo window.png" "-X -Xbp -Xo window.png -g" "-X -Xv -Xo window.svg -Z" \
    "-v -os window.txt" "-X -Xbp -Xo window.png -W 40034" "-X -Xbp -Xo window.png -W 40044" \
    "-X -Xbp -Xo window.png -W 40031" "-X -Xbp -Xo window.png -W 40219" \
    "-X -Xbp -Xo window.png -W 40023 -g" "-X -Xbp -Xo window.png -W 40070"; do
    echo "gui:${charts[0]} $w"
done
echo "gui:-r0 $timed -X -Xbp -Xo window.png"
echo "gui:-rc $timed -v -os window.txt"
