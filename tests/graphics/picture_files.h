// Test helpers for graphics files: choosing a file kind, running the
// graphics pass, and reading a file back through a real decoder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "graphics/graphics_pass.h"
#include "core/graphics_settings.h"
#include "output/palette.h"
#include "output_capture.h"

// A decoded picture, 8-bit RGB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Palette index of the pixel, or -1 when it is no palette colour.
    int colour(int x, int y) const {
        std::array<int, 3> c = at(x, y);
        for (int i = 0; i < 16; i++)
            if (palette[i].red == c[0] && palette[i].green == c[1] && palette[i].blue == c[2]) return i;
        return -1;
    }
};

// Reads `path` with the decoder for `kind` (png, bmp, xbm, svg, eps, ps,
// wmf).  Fails the test, rather than skipping it, when the decoder is
// missing or rejects the file.
inline bool decode_picture(const std::string& kind, const std::string& path, Picture& picture) {
    const std::string out = path + ".ppm";
    std::string command = std::string("/usr/bin/python3 '") + ORRERIUM_TEST_DATA_DIR + "/../tools/decode_picture.py' " +
                          kind + " '" + path + "' '" + out + "'";
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "decoder failed: " << command;
    if (status != 0) return false;
    std::string data = read_file(out);
    std::remove(out.c_str());
    int maxval = 0, used = 0;
    if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &picture.width, &picture.height, &maxval, &used) != 3) return false;
    picture.rgb.assign(data.begin() + used + 1, data.end());
    return picture.rgb.size() == static_cast<std::size_t>(picture.width) * picture.height * 3;
}

// Chooses the file kind as the switches would: "bmp", "png", "xbm-N",
// "xbm-C", "xbm-V", "ascii", "eps", "ps", "wmf", "svg" in the classic style;
// "modern-png", "modern-svg" and "pdf" in the modern style.
inline void choose_file_kind(std::string kind) {
    GraphicsSettings& g = graphics_settings;
    g.bitmap_file = g.postscript = g.metafile = g.svg = g.pdf = 0;
    g.style = kind.rfind("modern-", 0) == 0 || kind == "pdf" ? 0 : 1;
    if (g.style == 0 && kind != "pdf") kind = kind.substr(7);
    if (kind == "pdf") g.pdf = 1;
    else if (kind == "eps") g.postscript = 2;
    else if (kind == "ps") g.postscript = 1;
    else if (kind == "wmf") g.metafile = 1;
    else if (kind == "svg") g.svg = 1;
    else {
        g.bitmap_file = 1;
        g.bitmap_mode = kind == "png" ? 'P' : kind == "ascii" ? 'A' : kind == "bmp" ? 'B' : kind.back();
    }
}

// Runs the graphics pass of `draw` into a file of `kind`, width x height.
inline int draw_to_file(const std::string& kind, const std::string& path, int width, int height, void (*draw)()) {
    choose_file_kind(kind);
    graphics_settings.width = width;
    graphics_settings.height = height;
    graphics_state.output_name = path;
    return run_graphics_pass(draw);
}

// A fresh program state for each test, with the object colours derived
// as a run derives them.
class GraphicsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all();
        derive_object_colours();
        // These tests draw the classic style unless they choose the modern.
        graphics_settings.style = 1;
    }
    void TearDown() override {
        for (const std::string& f : files) std::remove(f.c_str());
        reset_all();
    }
    std::string file(const std::string& name) {
        files.push_back(temp_path(name));
        return files.back();
    }
    std::vector<std::string> files;
};
