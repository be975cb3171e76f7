// Helpers of the tests that cast charts directly: the object names, the
// chart a run starts from and the messages of a cast by kind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/cast.h"
#include "core/records.h"
#include "core/vocabulary.h"

// The searches' listings and JSON name objects by the program's object
// names, which hold nothing until reset_vocabulary() gives them their
// initial values: done once before the tests run.  (The cast itself reads
// only the constant initial names.)
struct VocabularyEnvironment : testing::Environment {
    void SetUp() override { reset_vocabulary(); }
};
inline testing::Environment* const vocabulary_environment =
    testing::AddGlobalTestEnvironment(new VocabularyEnvironment);

// 19 November 1971, 11:01 at zone 8 west, 122:20W 47:36N (19:01 UT): the
// chart the program starts from.
inline ChartInfo start_chart() {
    ChartInfo c;
    c.month = 11;
    c.day = 19;
    c.year = 1971;
    c.time = 11.01;
    c.zone = 8.0;
    c.longitude = 122.20;
    c.latitude = 47.36;
    return c;
}

// The start chart in another year.
inline ChartInfo start_chart_in(int year) {
    ChartInfo c = start_chart();
    c.year = year;
    return c;
}

// The texts of a cast's warnings (of either kind) in order.
inline std::vector<std::string> cast_warnings(const Cast& cast) {
    std::vector<std::string> texts;
    for (const CastMessage& m : cast.messages)
        if (m.kind == CastMessage::WARNING || m.kind == CastMessage::WARNING_OF_KIND)
            texts.push_back(m.text);
    return texts;
}

// The messages of a cast that are shown (warnings and data-file reports),
// in order; the notes of files missing or damaged are kept for the run.
inline std::vector<CastMessage> shown_messages(const Cast& cast) {
    std::vector<CastMessage> shown;
    for (const CastMessage& m : cast.messages)
        if (m.kind == CastMessage::WARNING || m.kind == CastMessage::WARNING_OF_KIND ||
            m.kind == CastMessage::FILE_REPORT)
            shown.push_back(m);
    return shown;
}

// The files of a cast's messages of one kind, joined by blanks.
inline std::string cast_files(const Cast& cast, CastMessage::Kind kind) {
    std::string files;
    for (const CastMessage& m : cast.messages)
        if (m.kind == kind) files += m.key + " ";
    return files;
}
