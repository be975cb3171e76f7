// The 48 macros: command lines stored with _M0 and run with _M, the macro
// keys and the macro menu.
#pragma once

#include <array>
#include <string>

constexpr int MACRO_COUNT = 48;

// Macro runs one command line may cause, its macros running each other
// included; one more is an error that stops the line.
constexpr int MACRO_RUN_LIMIT = 10000;

// Macro texts 1..48 (index 0 unused); empty when not defined.
extern std::array<std::string, MACRO_COUNT + 1> macro_text;

// The key that runs macro n as menus show it: F1..F12, preceded by
// "Shift+", "Ctrl+" or "Alt+" for the second, third and fourth twelve.
std::string macro_key_name(int n);

// Runs macro n (1..48) through the command-line runner and returns its
// result; an undefined macro does nothing and succeeds.
int run_macro(int n);

// Starts the count of macro runs again: an outermost command line begins.
void begin_macro_count();

// Empties the macro table.
void reset_macros();
