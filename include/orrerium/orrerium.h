// Orrerium as a C++ library: charts cast from requests, as the console's
// batch mode casts them.
//
// A request is a JSON object with the fields of a batch request (see
// data/batch_request.schema.json and the README): "date", "time", "zone",
// "place" or "longitude" and "latitude", and options such as
// "house_system", "zodiac", "objects", "orbs" and "switches".  Requests are
// data: nothing in one can write or read a file or run a command.
//
// Every function may be called from several threads at once.  The first
// request with a given set of options (house system, zodiac, objects,
// aspects, orbs) is read through the program's settings, one request at a
// time; later ones with the same options read their moment, place and zone
// from their fields with no lock, and every chart's cast, aspects and chart
// JSON are made from values with no lock, so several threads run in
// parallel.  A request with "switches" or "text", a place the atlas finds
// more than one town for, a local time in a gap or fold, a chart that warns
// (a date beyond the ephemeris files, say) and a progressed chart are made
// through the program's settings and so one at a time.  The data files (the settings
// file, the atlas) are looked for once, on the first request that needs
// them.
//
//     #include <orrerium/orrerium.h>
//     orrerium::Chart c = orrerium::cast(R"({"date": "2000-01-01", "zone": "UT",
//                                          "longitude": 0, "latitude": 51.5})");
//     if (c.ok) std::cout << c.objects[0].name << " " << c.objects[0].longitude << "\n";
//
// Link with `pkg-config --cflags --libs orrerium`, or in CMake with
// find_package(Orrerium) and the target Orrerium::orrerium.
#pragma once

#include <string>
#include <vector>

namespace orrerium {

// One object of a chart; angles in decimal degrees, speeds in degrees a day.
struct Position {
    int number = 0;
    std::string name;
    double longitude = 0.0;  // on the zodiac, 0 <= longitude < 360
    double latitude = 0.0;   // 0 for points without one
    double speed = 0.0;      // 0 for points without one
    bool retrograde = false;
    int house = 0;  // 1..12
};

// One aspect between two objects, strongest first in a chart.
struct Aspect {
    int object1 = 0, object2 = 0;  // object numbers, the lower first
    int aspect = 0;                // 1..18
    std::string name;
    double orb = 0.0;  // degrees, negative when closer than exact
};

// A cast chart, or the error of its request.
struct Chart {
    bool ok = false;
    std::string error;                // when !ok
    std::vector<Position> objects;    // the objects the chart includes, by number
    std::vector<double> house_cusps;  // cusps 1..12 at indexes 0..11
    double ascendant = 0.0, midheaven = 0.0;
    std::vector<Aspect> aspects;
    std::string text;  // the text of the request's "text" charts, when it asks for them
    std::string json;  // the result line: the chart JSON of =oj with the request's id first
};

// Casts the chart of one request.
Chart cast(const std::string& request);

// The program's default chart (what `orrerium` prints with no switches).
Chart default_chart();

// The charts of many requests, in order; a bad request gives a Chart with
// ok false and its error, and the others are cast.
std::vector<Chart> batch(const std::vector<std::string>& requests);

// The result line of one request as the batch mode writes it: the chart
// JSON with "id" first, or an error object {"id", "line", "error"}.
std::string batch_line(const std::string& request, int line = 1);

}  // namespace orrerium
