#include <algorithm>
#include <string>

#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "interpret/interpretation.h"
#include "interpret/phrase_tables.h"
#include "interpret/report.h"

namespace {

// A pending output line that phrases are added to and that is printed in
// lines of at most text_columns - 1 columns, broken at blanks.  A
// std::string, so it holds a full line plus the longest phrase whatever the
// user puts in the tables or the report files.
struct LineWrapper {
    std::string pending;
    const char* indent;  // put before every continuation line

    static void print_line(const std::string& line) {
        print_text(line);
        print_char('\n');
    }

    // Prints the full lines of the pending text and keeps the rest.  Lines
    // are measured in display columns, so names in any script wrap where
    // they show.
    void print_full_lines() {
        // The limit must exceed the indent, or a continuation line could
        // never make progress.
        const int limit = std::max(settings.text_columns - 1, 3);
        while (display_width(pending) >= limit) {
            size_t leading = pending.find_first_not_of(' ');
            if (leading == std::string::npos) leading = pending.size();
            // The bytes of the first `limit` columns; a space just after
            // them is still a cut point.
            size_t fits = cut_to_width(pending, limit).size();
            if (fits == 0) fits = static_cast<size_t>(std::max(utf8_length(pending, 0), 1));
            size_t cut = pending.rfind(' ', fits);
            if (cut != std::string::npos && cut > leading) {
                print_line(pending.substr(0, cut));
                pending = indent + pending.substr(cut + 1);
            } else if (display_width(pending) == limit) {
                // One word fills the line exactly: it fits, wait for more text.
                break;
            } else {
                // No space to break at outside the indent: break the word.
                print_line(pending.substr(0, fits));
                pending = indent + pending.substr(fits);
            }
        }
    }

    void add(const char* phrase) {
        if (!*phrase) return;
        if (!pending.empty()) pending += ' ';
        for (const char* p = phrase; *p; p++) {
            unsigned char c = static_cast<unsigned char>(*p);
            // A line end or tab inside a phrase would upset the column count.
            pending += c < 32 ? ' ' : static_cast<char>(c);
        }
        print_full_lines();
    }

    void flush() {
        print_line(pending);
        pending.clear();
    }
};

LineWrapper interpretation_line{"", "  "};
LineWrapper report_line{"", ""};

}  // namespace

void print_wrapped(const char* phrase) {
    if (!phrase)
        interpretation_line.flush();
    else
        interpretation_line.add(phrase);
}

void print_wrapped(const std::string& phrase) {
    print_wrapped(phrase.c_str());
}

void flush_wrapped() {
    interpretation_line.flush();
}

void print_report_wrapped(const char* phrase) {
    if (!phrase)
        report_line.flush();
    else
        report_line.add(phrase);
}

void reset_interpretation() {
    reset_phrase_tables();
    interpretation_line.pending.clear();
    report_line.pending.clear();
}
