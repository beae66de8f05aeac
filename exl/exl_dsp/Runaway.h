#pragma once

#include <cmath>

namespace exl::dsp
{
// A level that no state of a stable section or of a delay line fed with a signal ever reaches
// (+160 dBFS): a state beyond it, or one that is not finite, has run away, and its owner starts it
// again from silence rather than let the slot stay dead. Owners check once per voice and sub-block.
inline constexpr float runawayLevel = 1.0e8f;

[[nodiscard]] inline bool hasRunAway (double state) noexcept
{
    return ! (std::abs (state) <= static_cast<double> (runawayLevel));
}
} // namespace exl::dsp
