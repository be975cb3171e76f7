#include "core/atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file_search.h"
#include "core/text_output.h"

namespace {

constexpr const char* ATLAS_FILE = "atlas.tsv";
// Candidates shown for an ambiguous name; the rest are counted.
constexpr size_t SHOWN_CANDIDATES = 12;

std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trimmed(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

// A line of the atlas is a place of some hundred bytes; a longer one is
// damage, read to its end and given back empty, never held whole.
constexpr size_t ATLAS_LINE_LIMIT = 1 << 16;

// Reads one line without its end (LF or CR LF); false at the end of file.
bool read_line(FILE* f, std::string& line) {
    line.clear();
    int c;
    bool any = false, too_long = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < ATLAS_LINE_LIMIT)
            line += static_cast<char>(c);
        else
            too_long = true;
    }
    if (too_long) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

std::string key_of(const std::string& line) { return line.substr(0, line.find('\t')); }

bool parse_place(const std::string& line, AtlasPlace* place) {
    std::vector<std::string> field;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        field.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (field.size() != 8) return false;
    char* end = nullptr;
    place->name = field[1];
    place->division = field[2];
    place->country = field[3];
    place->latitude = std::strtod(field[4].c_str(), &end);
    if (*end) return false;
    place->longitude = std::strtod(field[5].c_str(), &end);
    if (*end) return false;
    place->zone = field[6];
    place->population = std::strtol(field[7].c_str(), &end, 10);
    return !*end;
}

// Offset of the first line at or after `offset` (offset itself when it
// starts the data or follows a line end).
long line_start_at_or_after(FILE* f, long offset, long data_start) {
    if (offset <= data_start) return data_start;
    std::fseek(f, offset - 1, SEEK_SET);
    int c;
    while ((c = std::getc(f)) != EOF && c != '\n') {
    }
    return std::ftell(f);
}

// All lines of the atlas whose key is `key`, found by halving the sorted
// file: no more than a few dozen short reads for one look-up.
bool lines_with_key(FILE* f, const std::string& key, std::vector<std::string>* lines) {
    std::string line;
    long data_start = 0;
    while (true) {
        long here = std::ftell(f);
        if (!read_line(f, line)) return true;  // no data at all
        if (line.empty() || line[0] != '#') {
            data_start = here;
            break;
        }
    }
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    // Every line that starts before lo has a smaller key; the first line
    // whose key is not smaller starts in [lo, hi) or is the first line at
    // or after hi.
    long lo = data_start, hi = size;
    while (lo < hi) {
        const long mid = lo + (hi - lo) / 2;
        const long p = line_start_at_or_after(f, mid, data_start);
        if (p >= hi) {
            hi = mid;
            continue;
        }
        std::fseek(f, p, SEEK_SET);
        read_line(f, line);
        if (key_of(line) < key)
            lo = std::ftell(f);
        else
            hi = mid;
    }
    std::fseek(f, lo, SEEK_SET);
    while (read_line(f, line) && key_of(line) == key) lines->push_back(line);
    return !std::ferror(f);
}

bool qualifier_matches(const std::string& qualifier, const std::string& code) {
    return !code.empty() && ascii_lower(qualifier) == ascii_lower(code);
}

}  // namespace

int find_place(const char* query, AtlasPlace* place, std::vector<AtlasPlace>* candidates) {
    candidates->clear();
    std::vector<std::string> parts;
    std::string text = query ? query : "";
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() > 3 || parts[0].empty()) return ATLAS_UNKNOWN;

    FILE* f = open_data_file(ATLAS_FILE, 2);
    if (!f) return ATLAS_NO_FILE;
    std::vector<std::string> lines;
    const bool read = lines_with_key(f, ascii_lower(parts[0]), &lines);
    std::fclose(f);
    if (!read) return ATLAS_NO_FILE;

    for (const std::string& line : lines) {
        AtlasPlace p;
        if (!parse_place(line, &p)) continue;
        bool ok = true;
        if (parts.size() == 2)
            ok = qualifier_matches(parts[1], p.country) || qualifier_matches(parts[1], p.division);
        else if (parts.size() == 3)
            ok = qualifier_matches(parts[1], p.division) && qualifier_matches(parts[2], p.country);
        if (ok) candidates->push_back(p);
    }
    if (candidates->empty()) return ATLAS_UNKNOWN;
    // The file lists the most populous first; towns that share their name,
    // division and country cannot be told apart by a query, so the largest
    // stands for them.
    const AtlasPlace& first = candidates->front();
    const bool one_town = std::all_of(candidates->begin(), candidates->end(), [&](const AtlasPlace& p) {
        return p.division == first.division && p.country == first.country;
    });
    if (!one_town) return ATLAS_AMBIGUOUS;
    *place = first;
    candidates->clear();
    return ATLAS_FOUND;
}

std::string place_label(const AtlasPlace& place, bool with_code) {
    std::string label = place.name;
    const bool letters = !place.division.empty() &&
                         std::all_of(place.division.begin(), place.division.end(),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    if (!place.division.empty() && (letters || with_code)) label += ", " + place.division;
    return label + ", " + place.country;
}

std::string place_error_text(const char* query, int result, const std::vector<AtlasPlace>& candidates) {
    const char* q = query ? query : "";
    if (result == ATLAS_NO_FILE)
        return string_printf("The atlas file '%s' could not be read. Looked in: %s.", ATLAS_FILE,
                             searched_directories_text().c_str());
    if (result == ATLAS_UNKNOWN)
        return string_printf("The place '%s' is not in the atlas.", q);
    std::string text = string_printf("The place '%s' is ambiguous; give one of:", q);
    for (size_t i = 0; i < candidates.size() && i < SHOWN_CANDIDATES; i++) {
        const AtlasPlace& p = candidates[i];
        text += string_printf("\n  \"%s\" (%.2f%c %.2f%c, %s, population %ld)",
                              place_label(p, true).c_str(), std::abs(p.latitude),
                              p.latitude < 0 ? 'S' : 'N', std::abs(p.longitude),
                              p.longitude < 0 ? 'W' : 'E', p.zone.c_str(), p.population);
    }
    if (candidates.size() > SHOWN_CANDIDATES)
        text += string_printf("\n  and %zu more.", candidates.size() - SHOWN_CANDIDATES);
    return text;
}
