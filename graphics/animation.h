// One step of the animation: the chart moves on in time.
#pragma once

// On the world map and the globes (chart modes 11..13) the map turns by
// `amount` degrees.  Otherwise kind 10 sets the current chart to the present moment; kinds 1..9 add
// `amount` seconds, minutes, hours, days, months, years, decades,
// centuries or millennia to it (any other kind counts as days), carrying
// into the larger units as a calendar does.  A negative amount steps back.
// The next run casts the moved chart.
void animation_step(int kind, int amount);
