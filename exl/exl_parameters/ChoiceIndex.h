#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace exl
{
// The one rule by which a value selects a choice, shared by the audio, the text a host shows and the
// editor, so that all three always name the same choice: the nearest index, halves away from zero.
// (juce::roundToInt rounds halves to even, which split 2.5 between "2" in one place and "3" in another.)
// Any thread; never allocates.

// A value in the choice range (0 ... count - 1). Not a number gives -1, which names no choice.
[[nodiscard]] inline int choiceIndexFromRangeValue (float rangeValue) noexcept
{
    if (std::isnan (rangeValue))
        return -1;
    constexpr auto limit = 1.0e6f; // far beyond any list, and inside what lround can return
    return static_cast<int> (std::lround (std::clamp (rangeValue, -limit, limit)));
}

// A normalised value (0 ... 1; values outside are clamped) mapped through the choice range first,
// exactly as the processor's change dispatch maps it before the audio sees it.
[[nodiscard]] inline int choiceIndexFromNormalised (const juce::NormalisableRange<float>& range,
                                                    float normalised) noexcept
{
    return choiceIndexFromRangeValue (range.convertFrom0to1 (std::clamp (normalised, 0.0f, 1.0f)));
}

// The same for a list of `count` choices over the range 0 ... count - 1 with interval 1.
[[nodiscard]] inline int choiceIndexFromNormalised (float normalised, int count) noexcept
{
    return choiceIndexFromNormalised (
        juce::NormalisableRange<float> (0.0f, static_cast<float> (std::max (count - 1, 0)), 1.0f),
        normalised);
}
} // namespace exl
