// Text from users and files is UTF-8; the program's own special characters
// (the degree sign and the box lines of core/text_output.h) are single bytes
// that never occur in valid UTF-8, so the two can never be taken for each
// other.  These helpers decode, clean and measure such mixed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Whether byte c is one of the program's own special characters.
bool is_program_byte(unsigned char c);

// One step of decoding at s[pos]: the character and the bytes it takes (at
// least 1).  A program byte gives its code-page value with `program` set; a
// byte that starts no valid UTF-8 sequence gives U+FFFD and takes one byte.
struct DecodedChar {
    char32_t code = 0;
    int length = 1;
    bool program = false;
};
DecodedChar decode_char(std::string_view s, size_t pos);

// The length of a valid UTF-8 sequence starting with lead byte c (2..4), or
// 0 when c starts none.  `second_ok` tells whether byte b may follow c.
int utf8_sequence_length(unsigned char c);
bool utf8_second_byte_ok(unsigned char lead, unsigned char b);

// Display columns of one character: 0 for combining marks and controls, 2
// for wide East Asian characters, 1 otherwise.
int char_width(char32_t c);

// Whether c is a control character that must not reach a terminal: C0 other
// than tab and newline, DEL, and the C1 controls U+0080..U+009F.
bool is_control_char(char32_t c);

// Display columns of a text.
int display_width(std::string_view s);

// The text cut to at most `width` columns (never inside a character) and
// padded with blanks to exactly `width`.
std::string fit_width(std::string_view s, int width);
// The text cut to at most `width` columns, not padded.
std::string cut_to_width(std::string_view s, int width);

// Text from a user or a file as the program keeps it: valid UTF-8 passes,
// each invalid byte (program bytes included) becomes U+FFFD, and control
// characters are dropped (a tab is kept).
std::string clean_user_text(std::string_view s);

// Appends the UTF-8 form of c.
void append_utf8(std::string& out, char32_t c);

// Length of the valid UTF-8 sequence starting at s[i] (1 to 4), or 0 when
// the bytes there are not one (a program character among them).
int utf8_length(std::string_view s, std::size_t i);

// The character of the sequence of length n (from utf8_length) at s[i].
unsigned long utf8_character(const std::string& s, std::size_t i, int n);
