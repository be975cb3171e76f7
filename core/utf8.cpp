#include "core/utf8.h"

int utf8_length(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (int k = 1; k < n; k++)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

unsigned long utf8_character(const std::string& s, std::size_t i, int n) {
    unsigned long u = static_cast<unsigned char>(s[i]) & (n == 1 ? 0x7F : 0x7F >> n);
    for (int k = 1; k < n; k++) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return u;
}
