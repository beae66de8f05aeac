/*
 * Implements the latency-matched bypass with power-of-two rings. pushInput writes each sub-block's
 * dry input and its planned wet share into the rings. mixOutput reads both back, latency samples
 * behind the same block start. The calls must alternate per sub-block with the push first, since
 * mixOutput reads the blockStart set by the latest push.
 */
#include "BypassMixer.h"

namespace cvl
{
void BypassMixer::prepare (int channels, int maximumBlockSize, int maximumLatencyToUse, double sampleRate)
{
    maximumLatency = std::max (maximumLatencyToUse, 0);
    // The ring holds a block plus the latency, rounded up to a power of two so positions wrap with
    // a mask. A block of 512 and a latency of 64 need 576, which gives size 1024 and mask 1023.
    const auto needed = static_cast<std::size_t> (std::max (maximumBlockSize, 1) + maximumLatency);
    std::size_t size = 1;
    while (size < needed)
        size <<= 1;
    mask = size - 1;

    dry.resize (static_cast<std::size_t> (std::max (channels, 0)));
    for (auto& ring : dry)
        ring.assign (size, 0.0f);
    wetShare.assign (size, 1.0f);
    writePosition = 0;
    blockStart = 0;
    // The fade length is at least one sample: 5 ms at 48000 Hz is 240 samples, so each sample
    // moves the share by 1/240.
    fadeLength = std::max (1, juce::roundToInt (sampleRate * fadeMilliseconds / 1000.0));
    startWithoutFade = true;
}

void BypassMixer::pushInput (const juce::AudioBuffer<float>& input, bool bypassed) noexcept
{
    const auto target = bypassed ? 0.0f : 1.0f;
    if (wetShare.empty())
        return;

    const auto numSamples = input.getNumSamples();
    jassert (static_cast<std::size_t> (numSamples + maximumLatency) <= wetShare.size());
    if (startWithoutFade)
    {
        // Nothing was heard yet: the output starts in the state asked for, the past included.
        share = target;
        std::fill (wetShare.begin(), wetShare.end(), share);
        startWithoutFade = false;
    }

    blockStart = writePosition;
    const auto step = 1.0f / static_cast<float> (fadeLength);
    for (int i = 0; i < numSamples; ++i)
    {
        // The share ramps linearly and stops exactly at its target, so a fade interrupted midway
        // turns back from where it stands.
        share = target > share ? std::min (target, share + step) : std::max (target, share - step);
        wetShare[ringIndex (blockStart + static_cast<std::size_t> (i))] = share;
    }

    const auto channels = std::min (static_cast<int> (dry.size()), input.getNumChannels());
    for (int c = 0; c < channels; ++c)
    {
        auto& ring = dry[static_cast<std::size_t> (c)];
        const auto* samples = input.getReadPointer (c);
        for (int i = 0; i < numSamples; ++i)
            ring[ringIndex (blockStart + static_cast<std::size_t> (i))] = samples[i];
    }
    // writePosition only grows. Because the size is a power of two, masking keeps indices
    // consistent even when the unsigned count wraps.
    writePosition = blockStart + static_cast<std::size_t> (numSamples);
}

void BypassMixer::mixOutput (juce::AudioBuffer<float>& processed, int latency) const noexcept
{
    if (wetShare.empty())
        return;

    const auto numSamples = processed.getNumSamples();
    // The ring is unsigned: going back by the latency wraps around inside it.
    const auto readStart =
        blockStart + wetShare.size() - static_cast<std::size_t> (std::clamp (latency, 0, maximumLatency));

    // When every sample's share is 1 the processed block is left as it is, which is the path taken
    // outside bypass and fades.
    auto allProcessed = true;
    for (int i = 0; i < numSamples && allProcessed; ++i)
        allProcessed = wetShare[ringIndex (readStart + static_cast<std::size_t> (i))] >= 1.0f;
    if (allProcessed)
        return;

    const auto channels = std::min (static_cast<int> (dry.size()), processed.getNumChannels());
    for (int c = 0; c < channels; ++c)
    {
        const auto& ring = dry[static_cast<std::size_t> (c)];
        auto* samples = processed.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto position = ringIndex (readStart + static_cast<std::size_t> (i));
            const auto wet = wetShare[position];
            // Shares of exactly 0 and 1 pass one side untouched, whatever the other holds.
            if (wet <= 0.0f)
                samples[i] = ring[position];
            else if (wet < 1.0f)
                samples[i] = wet * samples[i] + (1.0f - wet) * ring[position];
        }
    }
}
} // namespace cvl
