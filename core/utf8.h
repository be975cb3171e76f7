// Reading UTF-8 text one character at a time.
#pragma once

#include <cstddef>
#include <string>

// Length of the UTF-8 sequence starting at s[i] (1 to 4), or 0 when the
// bytes there are not one.
int utf8_length(const std::string& s, std::size_t i);

// The character of the sequence of length n (from utf8_length) at s[i].
unsigned long utf8_character(const std::string& s, std::size_t i, int n);
