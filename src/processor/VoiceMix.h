#pragma once

#include "effects/VoiceBuffers.h"

#include <cstddef>

namespace cvl
{
// samples[i] = dryGain dry + mix (the voices' sum) reciprocal, the voices added in voice order, a
// non-finite dry sample or result as 0. Audio thread.
void mixVoicesInto (float* samples, std::size_t numSamples, const VoiceBuffers& buffers, float reciprocal,
                    float dryGain, float mix) noexcept;
} // namespace cvl
