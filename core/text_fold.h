// Place names compared as people type them: "Zurich" finds Zürich, "new
// york" New York, "St Petersburg" St. Petersburg.  Each character is
// decomposed, stripped of accents and case-folded by a table made from the
// Unicode character database; then hyphens count as blanks, full stops and
// apostrophes are dropped, and runs of blanks become one.  The atlas
// generator (scripts/make_atlas.py) folds its keys the same way.
#pragma once

#include <string>
#include <string_view>

std::string fold_place_name(std::string_view text);
