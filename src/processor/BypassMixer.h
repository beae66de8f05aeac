#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace cvl
{
// Bypass that keeps time. The processed path comes out `latency` samples late (the safety limiter's
// lookahead), so the input is held back by as much before it is passed on dry; a switch fades between
// the two over a few milliseconds. The fade is planned against the input and applied `latency` samples
// later at the output, where the processed version of that same input comes out, so toggling never moves
// the audio.
// Threads: prepare on the audio thread inside prepareToPlay (allocates); the rest on the audio thread,
// never allocating.
class BypassMixer
{
public:
    static constexpr double fadeMilliseconds = 5.0;

    // Room for sub-blocks of up to maximumBlockSize samples on up to `channels` channels and for a
    // latency of up to maximumLatency samples. Forgets the past: the next sub-block starts in its
    // bypass state without a fade.
    void prepare (int channels, int maximumBlockSize, int maximumLatency, double sampleRate);

    // Records a sub-block of input (at most the prepared block size) and plans the processed path's
    // share of each of its samples, moving toward 0 while bypassed and toward 1 otherwise.
    void pushInput (const juce::AudioBuffer<float>& input, bool bypassed) noexcept;

    // Mixes the processed sub-block, in place, with the input recorded `latency` samples earlier, each
    // sample with the share planned for that input. Channels beyond the prepared count stay processed.
    void mixOutput (juce::AudioBuffer<float>& processed, int latency) const noexcept;

    [[nodiscard]] int getFadeLength() const noexcept { return fadeLength; }

private:
    [[nodiscard]] std::size_t ringIndex (std::size_t position) const noexcept { return position & mask; }

    std::vector<std::vector<float>> dry;
    // The processed path's share, by input sample.
    std::vector<float> wetShare;
    std::size_t mask = 0;
    std::size_t writePosition = 0;
    std::size_t blockStart = 0;
    int maximumLatency = 0;
    int fadeLength = 1;
    float share = 1.0f;
    bool startWithoutFade = true;
};
} // namespace cvl
