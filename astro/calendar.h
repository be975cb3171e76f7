// Calendar and time: Julian day numbers in both calendars, calendar dates,
// month lengths, weekdays and the current moment.
#pragma once

// Julian day number at 12:00 of the date (Julian calendar before
// 15 October 1582).  The day may lie outside the month: the count continues.
long julian_day_number(int month, int day, int year);

// Month, day and year of the date on which Julian day jd falls.
void calendar_date(double jd, int* month, int* day, int* year);
