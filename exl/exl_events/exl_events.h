/*
  BEGIN_JUCE_MODULE_DECLARATION
    ID:                 exl_events
    vendor:             halvikaudio
    version:            1.0.0
    name:               Clocks and timers
    description:        A clock that timer-driven classes take, so that tests can move time by hand.
    license:            GPL-3.0-or-later
    dependencies:       juce_events
    minimumCppStandard: 20
  END_JUCE_MODULE_DECLARATION
*/
#pragma once

#include <juce_events/juce_events.h>

// Dependencies first.
// clang-format off
#include "Clock.h"
#include "ClockTimer.h"
#include "ManualClock.h"
// clang-format on
