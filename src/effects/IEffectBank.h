#pragma once

#include "effects/VoiceBuffers.h"
#include "modulation/VectorSpaceProcessor.h"

namespace cvl
{
// Every processor of one effect type, one per slot and channel, with the type's parameter set of each
// slot: what the engine keeps of a type whether a slot uses it or not.
// Threads: construction on the message thread; the rest on the audio thread, where only
// setSampleRate (inside prepareToPlay) may allocate.
class IEffectBank
{
public:
    static constexpr std::size_t numSlots = 3;
    static constexpr std::size_t numChannels = 11;

    virtual ~IEffectBank() = default;

    // Points each slot's parameter set at the processors of the first `channels` channels.
    virtual void bind (std::size_t channels) noexcept = 0;
    virtual void setSampleRate (double sampleRate) = 0;

    // The slot's values for the current voice positions, handed to the processors of every channel.
    virtual void calculateValues (std::size_t slot, const VectorSpaceProcessors& spaces) noexcept = 0;
    // The slot's processor of this channel, with the values calculated last.
    virtual void process (std::size_t slot, std::size_t channel, VoiceBuffers& voices) noexcept = 0;
};
} // namespace cvl
