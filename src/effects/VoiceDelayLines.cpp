/*
 * Resizes, silences and copies the voice delay lines kept in one vector, where voice v's line
 * starts at v * stride and the stride is the length plus one cache line of padding.
 */
#include "VoiceDelayLines.h"

#include <algorithm>

namespace cvl
{
void VoiceDelayLines::resize (std::size_t newLength)
{
    if (newLength == length)
        return;
    const auto newStride = newLength + padding;
    // One stride more than the voices is for the sink, which is never copied and so always starts
    // silent.
    std::vector<float> resized ((maxVoices + 1) * newStride, 0.0f);
    // Shrinking keeps each line's first newLength samples; growing keeps them all.
    const auto kept = std::min (length, newLength);
    for (std::size_t voice = 0; voice < maxVoices; ++voice)
        std::copy_n (samples.begin() + static_cast<std::ptrdiff_t> (voice * stride), kept,
                     resized.begin() + static_cast<std::ptrdiff_t> (voice * newStride));
    samples = std::move (resized);
    length = newLength;
    stride = newStride;
}

void VoiceDelayLines::clear (std::size_t voice) noexcept
{
    std::fill_n (samples.begin() + static_cast<std::ptrdiff_t> (voice * stride), length, 0.0f);
}

std::vector<float> VoiceDelayLines::copyOf (std::size_t voice) const
{
    const auto first = samples.begin() + static_cast<std::ptrdiff_t> (voice * stride);
    return { first, first + static_cast<std::ptrdiff_t> (length) };
}
} // namespace cvl
