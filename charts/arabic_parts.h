// The Arabic parts chart.
#pragma once

void print_arabic_parts();
