#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// What every part of the safety limiter agrees on about its input and its levels.
namespace exl::dsp::limiter
{
// Samples enter at most this far from zero (+90 dBFS), and NaN enters as silence: a huge value cannot
// overflow the power, and neighbours in the delay line cannot interpolate to infinity or NaN. Nothing
// that loud passes the ceiling anyway.
constexpr float inputLimit = 32768.0f;
constexpr float silenceDb = -3.4028235e38f;

[[nodiscard]] inline float bounded (float x) noexcept
{
    return x == x ? juce::jlimit (-inputLimit, inputLimit, x) : 0.0f;
}

[[nodiscard]] inline float toDecibels (float linear) noexcept
{
    return linear == 0.0f ? silenceDb : 20.0f * std::log10 (std::abs (linear));
}
} // namespace exl::dsp::limiter
