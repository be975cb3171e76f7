#pragma once
// Shows every help screen whose flag is on; returns 1 when it printed anything.
int show_help_screens();
