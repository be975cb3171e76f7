#include "core/atlas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "core/file_search.h"
#include "core/text_fold.h"
#include "core/text_output.h"

namespace {

constexpr const char* ATLAS_FILE = "atlas.bin";
constexpr char MAGIC[] = "ORRATLS1";
// Candidates shown for an ambiguous name; the rest are counted.
constexpr size_t SHOWN_CANDIDATES = 12;
// Others named by the note on a bare name taken as its largest place.
constexpr size_t SHOWN_IN_NOTE = 3;
// A bare name is taken as its largest place when the next has less than a
// tenth of its people.
constexpr long DOMINANCE = 10;

std::string trimmed(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The atlas file open for one look-up, read in small pieces where they are
// needed (a look-up touches a few dozen bytes of the directories and one or
// two blocks); every read is checked against the file's size, so a damaged
// file gives "unreadable", never a crash.
class AtlasFile {
public:
    explicit AtlasFile(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0) ok_ = read_header();
    }
    ~AtlasFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    AtlasFile(const AtlasFile&) = delete;
    AtlasFile& operator=(const AtlasFile&) = delete;

    bool ok() const { return ok_; }
    uint32_t name_blocks() const { return name_blocks_; }

    // The first key of name block i.
    bool first_key(uint32_t i, std::string_view* key) const {
        const uint32_t at = index_u32(12ull * i);
        if (i >= name_blocks_ || at >= pool_size_) return false;
        const std::string_view pool = std::string_view(index(), index_size_).substr(12ull * name_blocks_ + at);
        const size_t nul = pool.find('\0');
        if (nul == std::string_view::npos) return false;
        *key = pool.substr(0, nul);
        return true;
    }
    bool name_block(uint32_t i, std::string* text) const {
        return i < name_blocks_ && inflate_block(index_u32(12ull * i + 4), index_u32(12ull * i + 8), text);
    }
    // The line of place number n.
    bool place_line(uint32_t n, std::string* line) {
        if (n >= places_) return false;
        const uint32_t block = n / per_block_;
        if (block != cached_block_) {
            unsigned char entry[8];
            if (!read(place_directory_ + 8ull * block, entry, 8) || !inflate_block(le32(entry), le32(entry + 4), &cached_text_))
                return false;
            cached_block_ = block;
        }
        std::string_view rest(cached_text_);
        for (uint32_t k = n % per_block_; k > 0; k--) {
            const size_t end = rest.find('\n');
            if (end == std::string_view::npos) return false;
            rest.remove_prefix(end + 1);
        }
        *line = std::string(rest.substr(0, rest.find('\n')));
        return true;
    }

private:
    // A read past the end of the file comes back short: a damaged file.
    bool read(uint64_t at, void* out, size_t n) const {
        return at <= size_ && n <= size_ - at && ::pread(fd_, out, n, static_cast<off_t>(at)) == static_cast<ssize_t>(n);
    }
    static uint32_t le32(const unsigned char* b) {
        return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
               static_cast<uint32_t>(b[3]) << 24;
    }
    // A number of the index (read whole by read_header); the caller keeps
    // `at` inside the name directory.
    uint32_t index_u32(uint64_t at) const { return le32(reinterpret_cast<const unsigned char*>(index() + at)); }
    bool read_header() {
        // The magic, the notice, the counts, the name directory and the key
        // pool come first: one read takes the first 64 kilobytes (the whole
        // index of the atlas as made), a second the rest of a larger index.
        // The search for a key halves them in memory.
        constexpr size_t FIRST_READ = 65536;
        std::unique_ptr<char[]> head(new char[FIRST_READ]);
        const ssize_t got_bytes = ::pread(fd_, head.get(), FIRST_READ, 0);
        if (got_bytes <= 0) return false;
        const size_t got = static_cast<size_t>(got_bytes);
        // Until the counts are known, reads stay within what the file gave.
        size_ = got < FIRST_READ ? got : UINT64_MAX;
        const unsigned char* h = reinterpret_cast<const unsigned char*>(head.get());
        const uint64_t magic = sizeof MAGIC - 1;
        if (got < magic + 4 || std::memcmp(h, MAGIC, magic) != 0) return false;
        const uint64_t counts = magic + 4 + le32(h + magic);
        if (counts + 24 > got) return false;
        name_blocks_ = le32(h + counts);
        places_ = le32(h + counts + 4);
        per_block_ = le32(h + counts + 8);
        place_blocks_ = le32(h + counts + 12);
        const uint32_t first_block = le32(h + counts + 20);
        if (per_block_ == 0 || name_blocks_ == 0) return false;
        const uint64_t name_directory = counts + 16;
        const uint64_t pool = name_directory + 12ull * name_blocks_;
        if (first_block < pool + 8ull * place_blocks_ || first_block > size_) return false;
        place_directory_ = first_block - 8ull * place_blocks_;
        pool_size_ = place_directory_ - pool;
        index_size_ = place_directory_ - name_directory;
        // No atlas has an index of more than a few megabytes.
        if (pool_size_ == 0 || index_size_ > (1u << 26)) return false;
        if (place_directory_ <= got) {
            // The index is inside the first read: keep that buffer.
            index_ = std::move(head);
            index_offset_ = name_directory;
        } else {
            index_.reset(new char[index_size_]);
            index_offset_ = 0;
            if (!read(name_directory, index_.get(), index_size_)) return false;
        }
        // The blocks end the file: reads of them are checked by pread's
        // count (the size stays unknown, and so unbounded here).
        return index()[index_size_ - 1] == '\0' && static_cast<uint64_t>(place_blocks_) * per_block_ >= places_;
    }
    const char* index() const { return index_.get() + index_offset_; }
    // A block is raw deflate data of a few kilobytes.
    bool inflate_block(uint32_t offset, uint32_t size, std::string* text) const {
        // No block is larger than a few kilobytes packed.
        if (size > (1u << 20)) return false;
        std::string packed(size, '\0');
        if (!read(offset, packed.data(), size)) return false;
        z_stream z{};
        if (::inflateInit2(&z, -15) != Z_OK) return false;
        z.next_in = reinterpret_cast<Bytef*>(packed.data());
        z.avail_in = size;
        text->clear();
        unsigned char buffer[16384];
        int status = Z_OK;
        // More than a few megabytes from one block is a damaged file.
        while (status == Z_OK && text->size() < (1u << 22)) {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            status = ::inflate(&z, Z_NO_FLUSH);
            text->append(reinterpret_cast<const char*>(buffer), sizeof buffer - z.avail_out);
            if (status == Z_BUF_ERROR && z.avail_in == 0) break;
        }
        ::inflateEnd(&z);
        return status == Z_STREAM_END;
    }

    int fd_ = -1;
    uint64_t size_ = 0;
    bool ok_ = false;
    uint32_t name_blocks_ = 0, places_ = 0, per_block_ = 0, place_blocks_ = 0;
    uint64_t place_directory_ = 0, pool_size_ = 0;
    std::unique_ptr<char[]> index_;  // holds the name directory, then the key pool
    uint64_t index_offset_ = 0;      // where they start in it
    uint64_t index_size_ = 0;
    uint32_t cached_block_ = UINT32_MAX;
    std::string cached_text_;
};

// The numbers of the places with this folded key, in the file's order
// (largest first).  A key's lines may run on into the next blocks.
bool places_with_key(const AtlasFile& atlas, const std::string& key, std::vector<uint32_t>* numbers) {
    // The last block whose first key is smaller than the key holds its
    // first line, or the key starts the block after it.
    uint32_t lo = 0, hi = atlas.name_blocks();
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        std::string_view first;
        if (!atlas.first_key(mid, &first)) return false;
        if (first < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    std::string text;
    for (uint32_t b = lo > 0 ? lo - 1 : 0; b < atlas.name_blocks(); b++) {
        std::string_view first;
        if (!atlas.first_key(b, &first)) return false;
        if (first > key) break;
        if (!atlas.name_block(b, &text)) return false;
        for (std::string_view line : split(text, '\n')) {
            const size_t tab = line.find('\t');
            if (tab == std::string_view::npos || line.substr(0, tab) != key) continue;
            numbers->push_back(static_cast<uint32_t>(std::strtoul(std::string(line.substr(tab + 1)).c_str(), nullptr, 10)));
        }
    }
    return true;
}

bool parse_place(const std::string& line, AtlasPlace* place) {
    const std::vector<std::string_view> field = split(line, '\t');
    if (field.size() != 9) return false;
    place->name = field[0];
    place->division = field[1];
    place->division_name = field[2];
    place->country = field[3];
    place->country_name = field[4];
    char* end = nullptr;
    const std::string lat(field[5]), lon(field[6]), pop(field[8]);
    place->latitude = std::strtod(lat.c_str(), &end);
    if (*end || lat.empty()) return false;
    place->longitude = std::strtod(lon.c_str(), &end);
    if (*end || lon.empty()) return false;
    place->zone = field[7];
    place->population = std::strtol(pop.c_str(), &end, 10);
    return !*end;
}

bool same_folded(const std::string& qualifier, const std::string& name) {
    return !name.empty() && qualifier == fold_place_name(name);
}

bool is_division(const std::string& q, const AtlasPlace& p) { return same_folded(q, p.division) || same_folded(q, p.division_name); }
bool is_country(const std::string& q, const AtlasPlace& p) { return same_folded(q, p.country) || same_folded(q, p.country_name); }

bool same_town_group(const AtlasPlace& a, const AtlasPlace& b) {
    return a.division == b.division && a.country == b.country;
}

}  // namespace

namespace {

// The places of one reading of the query: a name and up to two qualifiers.
int places_named(AtlasFile& atlas, const std::string& name, const std::vector<std::string>& qualifiers,
                 std::vector<AtlasPlace>* candidates) {
    std::vector<uint32_t> numbers;
    if (!places_with_key(atlas, name, &numbers)) return ATLAS_NO_FILE;
    std::set<std::string> labels;
    for (uint32_t n : numbers) {
        std::string line;
        AtlasPlace p;
        if (!atlas.place_line(n, &line)) return ATLAS_NO_FILE;
        if (!parse_place(line, &p)) continue;
        bool ok = true;
        if (qualifiers.size() == 1)
            ok = is_country(qualifiers[0], p) || is_division(qualifiers[0], p);
        else if (qualifiers.size() == 2)
            ok = is_division(qualifiers[0], p) && is_country(qualifiers[1], p);
        // Places that one label names alike cannot be chosen apart: the
        // largest (the first) stands for them.
        if (ok && labels.insert(place_label(p, true)).second) candidates->push_back(p);
    }
    return candidates->empty() ? ATLAS_UNKNOWN : ATLAS_FOUND;
}

}  // namespace

namespace {

int look_up_place(const char* query, AtlasPlace* place, std::vector<AtlasPlace>* candidates);

// The answers of the look-ups made while a DataFileMemo is alive (a batch
// asks for the same towns again and again), by query.
struct PlaceAnswer {
    int result = ATLAS_UNKNOWN;
    AtlasPlace place;  // when found
    std::vector<AtlasPlace> candidates;
};
std::mutex place_memo_mutex;
long place_memo_scope = 0;
std::map<std::string, PlaceAnswer> place_memo;

}  // namespace

int find_place(const char* query, AtlasPlace* place, std::vector<AtlasPlace>* candidates) {
    const long scope = data_file_memo_scope();
    const std::string key = query ? query : "";
    if (scope) {
        std::lock_guard<std::mutex> lock(place_memo_mutex);
        if (place_memo_scope != scope) {
            place_memo.clear();
            place_memo_scope = scope;
        }
        const auto known = place_memo.find(key);
        if (known != place_memo.end()) {
            if (known->second.result == ATLAS_FOUND) *place = known->second.place;
            *candidates = known->second.candidates;
            return known->second.result;
        }
    }
    const int result = look_up_place(query, place, candidates);
    if (scope) {
        std::lock_guard<std::mutex> lock(place_memo_mutex);
        if (place_memo_scope == scope) {
            PlaceAnswer& answer = place_memo[key];
            answer.result = result;
            if (result == ATLAS_FOUND) answer.place = *place;
            answer.candidates = *candidates;
        }
    }
    return result;
}

namespace {

int look_up_place(const char* query, AtlasPlace* place, std::vector<AtlasPlace>* candidates) {
    candidates->clear();
    std::vector<std::string> parts;
    for (std::string_view part : split(query ? query : "", ',')) parts.push_back(trimmed(std::string(part)));

    const std::string path = find_data_file(ATLAS_FILE);
    if (path.empty()) return ATLAS_NO_FILE;
    AtlasFile atlas(path);
    if (!atlas.ok()) return ATLAS_NO_FILE;
    // A name may hold commas ("Washington, D.C."): the last one or two
    // parts are taken as qualifiers first, then fewer.
    size_t qualifier_count = std::min<size_t>(2, parts.size() - 1);
    for (;; qualifier_count--) {
        std::string name;
        for (size_t i = 0; i + qualifier_count < parts.size(); i++) name += (i ? ", " : "") + parts[i];
        std::vector<std::string> qualifiers;
        for (size_t i = parts.size() - qualifier_count; i < parts.size(); i++)
            qualifiers.push_back(fold_place_name(parts[i]));
        const std::string key = fold_place_name(name);
        bool usable = !key.empty();
        for (const std::string& q : qualifiers) usable = usable && !q.empty();
        if (usable) {
            const int result = places_named(atlas, key, qualifiers, candidates);
            if (result == ATLAS_NO_FILE) return result;
            if (result == ATLAS_FOUND) break;
        }
        if (qualifier_count == 0) return ATLAS_UNKNOWN;
    }
    // A qualified name is a label as the lists show it: a place of that
    // very name comes before places that have it as another name (Saint
    // Paris, OH was once New Paris; "New Paris, OH" is New Paris).
    if (qualifier_count > 0) {
        std::vector<AtlasPlace> named;
        std::string wanted;
        for (size_t i = 0; i + qualifier_count < parts.size(); i++) wanted += (i ? ", " : "") + parts[i];
        wanted = fold_place_name(wanted);
        for (const AtlasPlace& p : *candidates)
            if (fold_place_name(p.name) == wanted) named.push_back(p);
        if (!named.empty()) *candidates = named;
    }
    // The file lists the most populous first; places that share their
    // division and country cannot be told apart by a qualifier, so the
    // largest stands for them.
    const AtlasPlace first = candidates->front();
    std::vector<AtlasPlace> others;
    for (const AtlasPlace& p : *candidates)
        if (!same_town_group(p, first)) others.push_back(p);
    if (others.empty()) {
        *place = first;
        candidates->clear();
        return ATLAS_FOUND;
    }
    if (qualifier_count == 0 && first.population > 0 && first.population >= DOMINANCE * others.front().population) {
        *place = first;
        *candidates = others;
        return ATLAS_FOUND;
    }
    return ATLAS_AMBIGUOUS;
}

}  // namespace

std::string place_label(const AtlasPlace& place, bool with_code) {
    std::string label = place.name;
    const bool letters = !place.division.empty() &&
                         std::all_of(place.division.begin(), place.division.end(),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    if (letters)
        label += ", " + place.division;
    else if (!place.division_name.empty())
        label += ", " + place.division_name;
    else if (!place.division.empty() && with_code)
        label += ", " + place.division;
    return label + ", " + place.country;
}

namespace {

std::string candidate_line(const AtlasPlace& p) {
    return string_printf("\n  \"%s\" (%.2f%c %.2f%c, %s, population %ld)", place_label(p, true).c_str(),
                         std::abs(p.latitude), p.latitude < 0 ? 'S' : 'N', std::abs(p.longitude),
                         p.longitude < 0 ? 'W' : 'E', p.zone.c_str(), p.population);
}

std::string candidate_lines(const std::vector<AtlasPlace>& candidates, size_t shown) {
    std::string text;
    for (size_t i = 0; i < candidates.size() && i < shown; i++) text += candidate_line(candidates[i]);
    if (candidates.size() > shown) text += string_printf("\n  and %zu more.", candidates.size() - shown);
    return text;
}

}  // namespace

std::string place_error_text(const char* query, int result, const std::vector<AtlasPlace>& candidates) {
    const char* q = query ? query : "";
    if (result == ATLAS_NO_FILE)
        return string_printf("The atlas file '%s' could not be read. Looked in: %s.", ATLAS_FILE,
                             searched_directories_text().c_str());
    if (result == ATLAS_UNKNOWN)
        return string_printf("The place '%s' is not in the atlas.", q);
    return string_printf("The place '%s' is ambiguous; give one of:", q) + candidate_lines(candidates, SHOWN_CANDIDATES);
}

std::string place_taken_note(const char* query, const AtlasPlace& place, const std::vector<AtlasPlace>& others) {
    return string_printf("The place '%s' is taken as \"%s\" (population %ld), the largest of that name; for "
                         "another, give it as one of:",
                         query ? query : "", place_label(place, true).c_str(), place.population) +
           candidate_lines(others, SHOWN_IN_NOTE);
}
