#include "exl_events.h"

// Dependencies first.
// clang-format off
#include "Clock.cpp"
#include "ClockTimer.cpp"
#include "ManualClock.cpp"
// clang-format on
