#pragma once
// Prints every text chart whose flag is on, in the fixed order.
void print_text_charts(int progress_search);
