/*
 * Turns the pixel canvas into C source for an X11 bitmap, a picture in characters or a Windows
 * BMP, written straight to an open stream. The first two walk the canvas from the top row down in
 * one call. The BMP writer goes from the bottom row up and can be called once per band; it keeps
 * nothing between calls and tells from the canvas's own origin and band size whether the header is
 * due. Bands must therefore come bottom first, or the header would land in the middle of the
 * pixels.
 */
#include "output/bitmap_files.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "output/palette.h"

// For example "out/07-a.b.xbm" loses its directory and last extension to give "07-a.b", then
// becomes "07_a_b" and finally "_07_a_b".
std::string x11_identifier(const std::string& file_name) {
    std::string base = file_name;
    std::size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base.erase(0, slash + 1);
    std::size_t dot = base.find_last_of('.');
    // A dot in first place is kept, so ".xbm" gives "_xbm" rather than an empty name.
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    std::string id;
    for (unsigned char ch : base) id += (std::isalnum(ch) && ch < 128) || ch == '_' ? static_cast<char>(ch) : '_';
    if (id.empty()) return "bitmap";
    if (std::isdigit(static_cast<unsigned char>(id[0]))) id.insert(id.begin(), '_');
    return id;
}

namespace {

bool dark(const Canvas& c, int x, int y, int reversed) {
    int colour = canvas_pixel(c, x, y);
    return reversed ? colour != 15 : colour == 0;
}

// Shifting out the low byte first gives BMP's byte order on any machine; bits above the 32nd are
// dropped.
void put32(FILE* f, unsigned long v) {
    for (int i = 0; i < 4; i++) fputc(static_cast<int>((v >> (8 * i)) & 255), f);
}

void put16(FILE* f, unsigned v) {
    fputc(static_cast<int>(v & 255), f);
    fputc(static_cast<int>((v >> 8) & 255), f);
}

}  // namespace

void write_x11_bitmap(FILE* f, const Canvas& c, const std::string& identifier, char mode, int reversed) {
    const char* name = identifier.c_str();
    fprintf(f, "#define %s_width %d\n", name, c.width);
    fprintf(f, "#define %s_height %d\n", name, c.height);
    fprintf(f, "static %s %s_bits[] = {", mode == 'V' ? "short" : "char", name);
    int bits = mode == 'V' ? 16 : 8;
    int per_line = mode == 'N' ? 12 : mode == 'C' ? 15 : 11;
    const char* prefix = mode == 'N' ? "  " : mode == 'C' ? " " : "";
    long item_count = 0;
    for (int y = 0; y < c.height; y++) {
        for (int x0 = 0; x0 < c.width; x0 += bits) {
            unsigned value = 0;
            // The leftmost pixel takes the lowest bit. With width 10 and 8-bit items, the second
            // item of a row fills only bits 0 and 1 and the rest stay 0.
            for (int k = 0; k < bits && x0 + k < c.width; k++)
                if (dark(c, x0 + k, y, reversed)) value |= 1u << k;
            // Writing the comma before each later item, ahead of any line break, leaves none after
            // the last.
            if (item_count) fputc(',', f);
            if (item_count % per_line == 0) {
                fputc('\n', f);
                fputs(prefix, f);
            }
            if (mode == 'N') fputc(' ', f);
            fprintf(f, mode == 'V' ? "0x%04x" : "0x%02x", value);
            item_count++;
        }
    }
    fputs("};\n", f);
}

void write_ascii_bitmap(FILE* f, const Canvas& c, int color) {
    static const char digits[] = "0123456789abcdef";
    for (int y = 0; y < c.height; y++) {
        for (int x = 0; x < c.width; x++) {
            int colour = canvas_pixel(c, x, y);
            // The colour indexes the digit table directly, so it must lie in 0 to 15.
            fputc(color ? digits[colour] : (colour == 0 ? '#' : '-'), f);
        }
        fputc('\n', f);
    }
}

void write_bmp_band(FILE* f, const Canvas& c, int color) {
    const int w = c.width, h = c.height;
    const int shift = color ? 3 : 5;
    // Rows are padded to whole 4-byte groups: a width of 10 takes 8 bytes in colour and 4 in
    // monochrome.
    const unsigned long row_size = 4ul * (((static_cast<unsigned long>(w) - 1) >> shift) + 1);
    const unsigned long palette_size = color ? 64 : 8;
    int held = canvas_rows_held(c);
    // The last band may reach past the picture's bottom edge; its surplus rows are not written.
    if (c.origin_y + held > h) held = h - c.origin_y;
    if (!c.band_rows || c.band_rows + c.origin_y >= h) {
        fputs("BM", f);
        // The sizes in the header cover the full height, not just this band, since later calls
        // append the other rows.
        put32(f, 54 + palette_size + row_size * static_cast<unsigned long>(h));
        put32(f, 0);
        put32(f, 54 + palette_size);
        put32(f, 40);
        put32(f, static_cast<unsigned long>(w));
        put32(f, static_cast<unsigned long>(h));
        put16(f, 1);
        put16(f, color ? 4 : 1);
        for (int i = 0; i < 6; i++) put32(f, 0);
        if (color) {
            for (const PaletteColour& p : palette) {
                fputc(p.blue, f);
                fputc(p.green, f);
                fputc(p.red, f);
                fputc(0, f);
            }
        } else {
            put32(f, 0);
            put32(f, 0x00FFFFFF);
        }
    }
    if (color) {
        // A 4-bit BMP row holds its pixels as the canvas does (the even x in
        // the high nibble), padded with zeros to whole 32-bit groups.
        std::vector<unsigned char> line(row_size, 0);
        for (int row = held - 1; row >= 0; row--) {
            std::memcpy(line.data(), c.pixels + static_cast<std::size_t>(row) * c.row_bytes,
                        static_cast<std::size_t>(c.row_bytes));
            // With an odd width the last byte's low nibble belongs to no pixel, so it is cleared.
            if (w & 1) line[static_cast<std::size_t>(c.row_bytes) - 1] &= 0xF0;
            fwrite(line.data(), 1, line.size(), f);
        }
        return;
    }
    for (int row = held - 1; row >= 0; row--) {
        unsigned long group = 0;
        int per_group = color ? 8 : 32;
        for (int x = 0; x < w; x++) {
            int colour = canvas_pixel(c, x, row);
            if (color)
                group |= static_cast<unsigned long>(colour) << (((x % 8) ^ 1) * 4);
            else if (colour != 0)
                group |= 1ul << ((x % 32) ^ 7);
            // Pixel 0 sits in bit 7 and pixel 8 in bit 15, so after put32 each byte has its
            // leftmost pixel in the top bit.
            if (x % per_group == per_group - 1) {
                put32(f, group);
                group = 0;
            }
        }
        // A width of 40 leaves 8 pixels over, written as a second, zero-padded group to match the
        // 8-byte row size.
        if (w % per_group) put32(f, group);
    }
}
