// Cairo and fontconfig, loaded when the first modern picture is drawn: the
// console program, which mostly prints text, starts without them.
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

// Each list names its functions once and is expanded twice, here into the members of CairoLibrary
// and in load() into one dlsym call per name. A name added here must be declared by the headers
// above and exported by the installed library: a single failed lookup makes load() give up the
// whole table, and cairo_library() then returns null.
#define ORRERIUM_CAIRO_FUNCTIONS(F)                                                                            \
    F(cairo_arc) F(cairo_create) F(cairo_destroy) F(cairo_fill) F(cairo_font_options_create)                   \
    F(cairo_font_options_destroy) F(cairo_font_options_set_antialias) F(cairo_font_options_set_hint_metrics)   \
    F(cairo_font_options_set_hint_style) F(cairo_ft_font_face_create_for_pattern) F(cairo_get_current_point)   \
    F(cairo_image_surface_create) F(cairo_image_surface_create_for_data) F(cairo_image_surface_get_data) F(cairo_image_surface_get_height)            \
    F(cairo_image_surface_get_stride) F(cairo_image_surface_get_width) F(cairo_line_to) F(cairo_move_to)       \
    F(cairo_new_sub_path) F(cairo_paint) F(cairo_pdf_surface_create_for_stream) F(cairo_pdf_surface_set_metadata) \
    F(cairo_rectangle) F(cairo_restore) F(cairo_save) F(cairo_scale) F(cairo_set_antialias) F(cairo_set_dash)  \
    F(cairo_set_font_face) F(cairo_set_font_options) F(cairo_set_font_size) F(cairo_set_line_cap)             \
    F(cairo_set_line_join) F(cairo_set_line_width) F(cairo_set_source_rgb) F(cairo_show_text) F(cairo_stroke)  \
    F(cairo_status) F(cairo_surface_destroy) F(cairo_surface_mark_dirty) F(cairo_surface_finish) F(cairo_surface_flush) F(cairo_surface_reference)         \
    F(cairo_surface_status) F(cairo_svg_surface_create_for_stream) F(cairo_svg_surface_set_document_unit)      \
    F(cairo_text_extents) F(cairo_translate)

// Kept apart from the Cairo list because load() looks these names up through the handle of
// libfontconfig.so.1.
#define ORRERIUM_FONTCONFIG_FUNCTIONS(F)                                                                      \
    F(FcCharSetCopy) F(FcCharSetHasChar) F(FcConfigSubstitute) F(FcDefaultSubstitute) F(FcFontMatch)          \
    F(FcNameParse) F(FcPatternDestroy) F(FcPatternGetCharSet) F(FcPatternGetString) F(FcStrCmpIgnoreCase)

// Once load() returns, either every pointer is set or every one is null, so cairo_library() need
// test only cairo_create.
struct CairoLibrary {
// F(cairo_fill) becomes `decltype(&::cairo_fill) cairo_fill = nullptr;`. The `::` picks the
// header's function over the member of the same name, and decltype only takes its type, so nothing
// here has to be linked against the library.
#define ORRERIUM_POINTER(name) decltype(&::name) name = nullptr;
    ORRERIUM_CAIRO_FUNCTIONS(ORRERIUM_POINTER)
    ORRERIUM_FONTCONFIG_FUNCTIONS(ORRERIUM_POINTER)
#undef ORRERIUM_POINTER
};

// The loaded functions, or null when the libraries cannot be loaded.
const CairoLibrary* cairo_library();
