// The jobs of requests read without the program's records.  A request's
// options (house system, zodiac, objects, aspects, orbs) make the same job
// whatever its moment and place: once one request with those options has
// been prepared through the records, a later one with the same options
// takes that job with its own moment, place and zone put in, read here from
// its fields with the switches' own readers and the atlas and zone
// look-ups, with no lock on the records.  A request this does not cover
// (switches, text charts, an unknown or ambiguous place, a local time in a
// gap or fold, a value out of range) is prepared through the records as
// before, and so gives the same line.  Safe from several threads.
#pragma once

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

#include "app/batch.h"

class RequestJobs {
public:
    // The prepared request, when its options were seen before and its
    // fields need nothing the records alone can say; false otherwise.
    bool prepare(const RequestItems& items, const JsonValue* id, int line, PreparedRequest* out) const;

    // Keeps the job of a request just prepared through the records (with
    // as_job), when it is one that prepare covers.  Call it holding the
    // records' lock, right after prepare_request: it may run the settings
    // file once to learn where a chart starts from.
    void keep(const RequestItems& items, const PreparedRequest& prepared);

private:
    // At most this many sets of options are kept (a job is about 15 KB).
    static constexpr size_t KEPT_LIMIT = 512;
    mutable std::shared_mutex mutex_;
    std::map<std::string, std::shared_ptr<const ChartJob>> jobs_;  // by the options' items
    int defaults_known_ = 0;  // 0: not yet; 1: known; -1: the settings file spoke
    ChartInfo defaults_;
};

// The chart of a request's moment, place and zone items (items 1 up to
// options_at), as the switches make it from the start defaults, with the
// request's name and location; the zone name check as the chart JSON makes
// it.  False when the records must read them (see RequestJobs).
bool request_chart(const RequestItems& items, const ChartInfo& defaults, ChartInfo* chart, ZoneNameCheck* zone);
