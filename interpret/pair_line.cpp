/*
 * Prints one aspect, midpoint, sign change or station as a coloured line in the order first
 * object, its sign, the link, second sign, second object. The text colour is switched before each
 * part and the last one stays set, so a caller that wants another has to set it. The code in
 * aspect decides how much of the second half appears.
 */
#include "interpret/pair_line.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

int element_colour_of_sign(int sign) { return element_colours[sign_element(wrap_sign(sign))]; }

namespace {

// "(Ari)", "[Ari]" or "<Ari>" for a direct, retrograde or stationary object.
void print_bracketed_sign(int sign, int direction) {
    const char* name = sign_name[wrap_sign(sign)];
    char open = direction > 0 ? '(' : (direction < 0 ? '[' : '<');
    char close = direction > 0 ? ')' : (direction < 0 ? ']' : '>');
    std::string text(1, open);
    text += three_letters(name);
    text += close;
    if (text.size() > 7) text.resize(7);  // as the line has always cut it
    print_text(text);
}

// The first `max` bytes of s at most.
std::string_view first_bytes(const std::string& s, std::size_t max) {
    // Length counts bytes up to the first NUL. The view points into s, so s has to outlive it.
    return std::string_view(s).substr(0, std::min(max, std::strlen(s.c_str())));
}

}  // namespace

int direction_of(double velocity) { return velocity > 0.0 ? 1 : (velocity < 0.0 ? -1 : 0); }

void print_aspect_line(int object1, int sign1, int direction1, int aspect, int object2, int sign2,
                       int direction2, char mode) {
    set_text_colour(object_display_colour[object1]);
    if (mode == 'T' || mode == 't') print_text("trans ");
    if (mode == 'U' || mode == 'e' || mode == 'u') print_text("progr ");
    // The first object's name in seven columns, right-aligned and cut at seven bytes.
    const std::string_view first = first_bytes(object_name[object1], 7);
    // Pads on the left: "Mars" gets three spaces. first is at most seven bytes, so the subtraction
    // cannot wrap.
    std::string name(7 - first.size(), ' ');
    name += first;
    print_text(name);

    set_text_colour(element_colour_of_sign(sign1));
    print_char(' ');
    print_bracketed_sign(sign1, direction1);

    // Codes below 1 take colour 15 and never index the table; numbers above ASPECT_LAST fall back
    // to entry 0.
    set_text_colour(aspect < 1 ? 15 : aspect_colours[aspect > ASPECT_LAST ? 0 : aspect]);
    print_char(' ');
    if (aspect == -1) {
        print_text("-->");
    } else if (aspect == -2) {
        print_text(object2 ? "S/R" : "S/D");
    } else if (aspect >= 1 && aspect <= ASPECT_LAST) {
        print_text(aspect_abbrev[aspect]);
    } else {
        print_text(mode == 'm' ? "&" : "with");
    }
    if (aspect != -2) print_char(' ');
    if (mode == 'A') print_text("with ");

    // Here object2 is a sign number, not an object, so the line ends before it could index
    // object_name.
    if (aspect == -1) {
        set_text_colour(element_colour_of_sign(object2));
        print_text(sign_name[wrap_sign(object2)]);
        return;
    }
    // A station stops here as well, its object2 being only a flag.
    if (aspect < 0) return;
    set_text_colour(element_colour_of_sign(sign2));
    if (mode == 'T' || mode == 'U' || mode == 't' || mode == 'u') print_text("natal ");
    print_bracketed_sign(sign2, direction2);
    print_char(' ');
    set_text_colour(object_display_colour[object2]);
    const std::string second(first_bytes(object_name[object2], 10));
    print_text(second);
    // Fills the name to ten columns, "Mars" by six spaces, so that what the caller adds lines up.
    if (strchr("ADMTUam", mode)) print_repeat(' ', 10 - static_cast<int>(second.size()));
}

