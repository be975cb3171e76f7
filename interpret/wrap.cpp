#include <algorithm>
#include <string>

#include "core/records.h"
#include "core/text_output.h"
#include "interpret/interpretation.h"
#include "interpret/phrase_tables.h"
#include "interpret/report.h"

namespace {

// A pending output line that phrases are added to and that is printed in
// lines of at most text_columns - 1 characters, broken at blanks.  A
// std::string, so it holds a full line plus the longest phrase whatever the
// user puts in the tables or the report files.
struct LineWrapper {
    std::string pending;
    const char* indent;  // put before every continuation line

    static void print_line(const std::string& line) {
        print_text(line);
        print_char('\n');
    }

    // Prints the full lines of the pending text and keeps the rest.
    void print_full_lines() {
        // The limit must exceed the indent, or a continuation line could
        // never make progress.
        const size_t limit = static_cast<size_t>(std::max(settings.text_columns - 1, 3));
        while (pending.size() >= limit) {
            size_t leading = pending.find_first_not_of(' ');
            if (leading == std::string::npos) leading = pending.size();
            size_t cut = pending.rfind(' ', limit);
            if (cut != std::string::npos && cut > leading) {
                print_line(pending.substr(0, cut));
                pending = indent + pending.substr(cut + 1);
            } else if (pending.size() == limit) {
                // One word fills the line exactly: it fits, wait for more text.
                break;
            } else {
                // No space to break at outside the indent: break the word.
                print_line(pending.substr(0, limit));
                pending = indent + pending.substr(limit);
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
