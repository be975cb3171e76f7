// The aspect list (_a, with the _a0 summary) and the midpoint list (_m,
// with the _m0 summary and the _ma aspects to midpoints).
#pragma once

void print_aspect_list();
void print_midpoint_list();
