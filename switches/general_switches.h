// The general switches, grouped by what they change.  Each handler takes
// the switch context and returns the count of further items it consumed,
// SWITCH_FAILED after showing an error, or SWITCH_DENIED when a deny flag
// refused it.
#pragma once

#include "switches/switch_context.h"

// Chart kinds: v w g a m Z S l j L K d D E e t T P I.
int chart_kind_switch(SwitchContext& c);

// Chart data and files: n z q i o > r y.
int chart_data_switch(SwitchContext& c);

// What is included and how the chart is computed: R C u U A b c s h p x
// 1 2 3 f G J 9 F + -.
int chart_option_switch(SwitchContext& c);

// Help, prompts, macros, deny flags and text output: H Q M 0 k.
int control_switch(SwitchContext& c);

// Helpers shared by the groups.

// Reads an optional integer argument: taken when the next item reads as a
// nonzero number of the kind.  Returns true and stores it when taken.
bool optional_int(const SwitchContext& c, int kind, int* value);

// Checks the letters after the switch letter against `allowed`: true when
// every one of them is in it.
bool modifiers_in(const SwitchContext& c, const char* allowed);

// Upper bound of the fields that count years or items (16-bit in stored files).
constexpr int COUNT_LIMIT = 32767;
