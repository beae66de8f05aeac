#pragma once

#include "modulation/Modulators.h"

#include <cstdint>
#include <vector>

namespace cvl
{
// The delay lines of the 16 voice slots of one processor, in one block of memory, for kernels that
// run the voices as vector lanes: a lane reaches its line at an offset from one base. Each line starts
// one cache line past a whole number of line lengths, so that the voices' positions, which move in
// step, do not all fall into the same cache sets (with power-of-two lines they would, and the cache
// would evict what the next sample needs). One more cache line at the end takes the writes of lanes
// that have no voice. Threads: resize inside prepareToPlay; the rest on the audio thread.
class VoiceDelayLines
{
public:
    // Every line becomes `length` samples long (a power of two); existing samples keep their places and
    // the new ones are silent.
    void resize (std::size_t length);

    [[nodiscard]] bool empty() const noexcept { return length == 0; }
    [[nodiscard]] std::size_t getLength() const noexcept { return length; }
    [[nodiscard]] std::uint32_t getMask() const noexcept { return static_cast<std::uint32_t> (length - 1); }

    // Where a voice's line starts, counted from base(); the sink is where lanes without a voice write.
    [[nodiscard]] std::uint32_t offsetOf (std::size_t voice) const noexcept
    {
        return static_cast<std::uint32_t> (voice * stride);
    }
    [[nodiscard]] std::uint32_t sinkOffset() const noexcept { return offsetOf (maxVoices); }
    [[nodiscard]] float* base() noexcept { return samples.data(); }

    [[nodiscard]] std::vector<float> copyOf (std::size_t voice) const;
    // Silences one voice's line (audio thread: a line that has run away starts again).
    void clear (std::size_t voice) noexcept;

private:
    // One cache line, in samples.
    static constexpr std::size_t padding = 16;

    std::vector<float> samples;
    std::size_t length = 0;
    std::size_t stride = 0;
};
} // namespace cvl
