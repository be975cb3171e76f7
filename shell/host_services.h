// Printing, the clipboard copies and the desktop wallpaper: each runs the
// window's paint against another target (the printer, a private temporary
// file, the wallpaper bitmap).
#pragma once

// Command 40175: the print dialog, then the chart painted onto the page
// with the abort dialog open.  Returns 1 when printed or cancelled in the
// dialog, 0 on failure.
int print_chart();
// Command 40176: the printer setup; the choice stays for the next print.
void printer_setup();
// The abort step while printing: handles the waiting events (the abort
// dialog's among them) and returns 1 to go on, 0 once printing was
// cancelled.  Returns 1 when no abort dialog is open.
int abort_procedure();

// Commands 40049 (bitmap), 40050 (metafile), 40051 (PostScript) and 40052
// (text): the chart is written into a private temporary file and its
// contents put on the clipboard.  The graphics copies do nothing while
// file output is denied.  Returns 1 when the clipboard was set.
int copy_to_clipboard(int command);

// Commands 40201 (centred) and 40202 (tiled): the chart as a bitmap under
// the user's data directory, set as the desktop background where the
// desktop offers a documented way.  Returns 1 when the file was written.
int set_wallpaper(int command);

// Runs the paint once into the file targets the settings name, then turns
// the targets off again.  Returns 1 when the paint ran (not nested in
// another paint).
int paint_into_file();
