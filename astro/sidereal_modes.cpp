/*
 * Finds the ephemeris library's predefined sidereal modes by folded name or by number, and turns a
 * mode into the offset to add to a tropical longitude.
 */
#include "astro/sidereal_modes.h"

#include <cctype>
#include <cstdlib>

#include "astro/ephemeris.h"
#include "swephexp.h"

namespace {

// Letters and digits of a name, in lower case.
std::string folded(const std::string& text) {
    std::string s;
    for (unsigned char c : text)
        if (std::isalnum(c)) s.push_back(static_cast<char>(std::tolower(c)));
    return s;
}

}  // namespace

int sidereal_mode_count() { return SE_NSIDM_PREDEF; }

std::string sidereal_mode_name(int mode) {
    if (mode < 0 || mode >= SE_NSIDM_PREDEF) return "";
    const char* name = swe_get_ayanamsa_name(mode);
    return name ? name : "";
}

int find_sidereal_mode(const char* text, bool allow_number) {
    if (!text) return -1;
    std::string s = folded(text);
    if (s.empty()) return -1;
    const bool prefixed = s[0] == 'm' && s.size() > 1 &&
                          s.find_first_not_of("0123456789", 1) == std::string::npos;
    if (prefixed || (allow_number && s.find_first_not_of("0123456789") == std::string::npos)) {
        // Limits the length before atoi so the number cannot overflow: "m12" gives 12, five
        // characters or more give -1.
        if (s.size() > 4) return -1;
        const int n = std::atoi(s.c_str() + (prefixed ? 1 : 0));
        return n < SE_NSIDM_PREDEF ? n : -1;
    }
    for (int n = 0; n < SE_NSIDM_PREDEF; n++)
        if (folded(sidereal_mode_name(n)) == s) return n;
    return -1;
}

double sidereal_mode_offset(int mode, double jd_ut) {
    prepare_library_request(jd_ut);
    // The library keeps the mode as global state, so it is set just before the query that depends
    // on it.
    swe_set_sid_mode(mode, 0.0, 0.0);
    double ayanamsa = 0.0;
    char error[AS_MAXCH] = "";
    // A negative result means failure; the call without an error report then supplies the value.
    if (swe_get_ayanamsa_ex_ut(jd_ut, SEFLG_SWIEPH, &ayanamsa, error) < 0)
        ayanamsa = swe_get_ayanamsa_ut(jd_ut);
    return -ayanamsa;
}
