// Each effect on its own, without the processor around it: the slot's parameter set computes every
// voice's values (the voices move every block) and the processors of both channels process the voices.
// This is the same work the plain models of ReferenceBench.cpp do, so the two compare like for like.
#include "BlockTiming.h"
#include "effects/AllpassProcessor.h"
#include "effects/BalanceProcessor.h"
#include "effects/DelayProcessor.h"
#include "effects/DiffuserProcessor.h"
#include "effects/DistortionProcessor.h"
#include "effects/FilterProcessor.h"
#include "effects/VoiceSet.h"
#include "support/DirectorAccess.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
using cvl::bench::blockSize;
using cvl::bench::sampleRate;
constexpr std::size_t channels = 2;

template <typename Processor>
struct Kernel
{
    cvl::ParameterDirector director;
    typename Processor::Parameters parameters{ 0, director };
    std::array<Processor, channels> processors{};
    cvl::VectorSpaceProcessors spaces{};
    // One set of voice buffers for both channels, as the engine has.
    cvl::test::VoiceSet set;
    std::mt19937 random{ 1 };
    cvl::bench::NoiseBlocks noise{ 0.25f, 0.01f };

    explicit Kernel (std::size_t voices) : set (voices, blockSize)
    {
        for (std::size_t c = 0; c < channels; ++c)
        {
            // As the engine's banks do: an effect that works per channel learns its channel.
            if constexpr (requires (Processor & p) { p.setChannel (0); })
                processors[c].setChannel (static_cast<int> (c));
            processors[c].setSampleRate (sampleRate);
        }
        parameters.setProcessors (processors);
        // Every per-voice value has a base in the middle and all six amounts, so each voice differs.
        std::uniform_real_distribution<float> amount (-0.3f, 0.3f);
        for (auto& options : director.external.getFloatOptions())
            options.changeCallback (0.5f);
        for (auto& options : director.internal.getFloatOptions())
            options.changeCallback (amount (random));
        for (auto& space : spaces)
            space.voiceCount = voices;
    }

    void choose (const char* identifier, float value) { cvl::test::change (director, identifier, value); }

    void moveVoices()
    {
        std::uniform_real_distribution<float> unit (-1.0f, 1.0f);
        for (auto& space : spaces)
            for (std::size_t v = 0; v < cvl::maxVoices; ++v)
            {
                space.transformed.x[v] = unit (random);
                space.transformed.y[v] = unit (random);
            }
    }

    void fill()
    {
        for (auto& voice : set.buffers)
            noise.fill (voice.data(), voice.size());
    }

    // Each channel's voices are filled just before they are processed, as the engine copies a channel
    // into the voices just before its slots run, and as the plain models are timed.
    // Voices held still keep the places they were given first.
    void run (benchmark::State& state, bool moving = true)
    {
        cvl::bench::SectionClock clock (state);
        moveVoices();
        for (auto _ : state)
        {
            if (moving)
                moveVoices();
            clock.measure ([this] { parameters.calculateValues (spaces); });
            for (std::size_t c = 0; c < channels; ++c)
            {
                fill();
                clock.measure (
                    [this, c]
                    {
                        auto view = set.view();
                        processors[c].process (view);
                    });
                benchmark::DoNotOptimize (set.buffers.front().data());
            }
            clock.finishIteration();
        }
        cvl::bench::reportRealTimeFactor (state);
    }
};

std::size_t voicesOf (const benchmark::State& state) { return static_cast<std::size_t> (state.range (0)); }

// One section each, low pass for the filter: the designs the plain models of the references run.
void effectKernelAllpass (benchmark::State& state)
{
    Kernel<cvl::AllpassProcessor> kernel (voicesOf (state));
    kernel.choose ("AllpassOrder0_Effect", 0.0f);
    kernel.run (state);
}
BENCHMARK (effectKernelAllpass)->Arg (4)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelBalance (benchmark::State& state)
{
    Kernel<cvl::BalanceProcessor> kernel (voicesOf (state));
    kernel.run (state);
}
BENCHMARK (effectKernelBalance)->Arg (4)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelDelay (benchmark::State& state)
{
    Kernel<cvl::DelayProcessor> kernel (voicesOf (state));
    kernel.run (state);
}
BENCHMARK (effectKernelDelay)->Arg (4)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelDiffuser (benchmark::State& state)
{
    Kernel<cvl::DiffuserProcessor> kernel (voicesOf (state));
    kernel.run (state);
}
BENCHMARK (effectKernelDiffuser)->Arg (4)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

// Moving against held still, with every delay kept long: each time amount small, so no voice's delay
// comes near the 16 samples under which the lines leave their vector-at-a-time path. The Diffuser's
// third case takes the base time down so that the amounts take several voices under 16 samples.
enum class Motion
{
    moving,
    still,
    movingWithShortDelays
};

template <typename Processor>
void runDelayLines (benchmark::State& state, const juce::String& effect, Motion motion)
{
    Kernel<Processor> kernel (voicesOf (state));
    const auto time = effect + "DelayTime0_Effect";
    for (int space = 1; space <= 3; ++space)
        for (const auto* axis : { "X", "Y" })
        {
            const auto amount = time + "_VectorSpace" + juce::String (space) + axis;
            kernel.choose (amount.toRawUTF8(), space % 2 == 0 ? -0.05f : 0.05f);
        }
    kernel.choose (time.toRawUTF8(), motion == Motion::movingWithShortDelays ? 0.0f : 0.5f);
    kernel.run (state, motion != Motion::still);
}

void effectKernelDelayMoving (benchmark::State& state)
{
    runDelayLines<cvl::DelayProcessor> (state, "", Motion::moving);
}
BENCHMARK (effectKernelDelayMoving)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelDelayStill (benchmark::State& state)
{
    runDelayLines<cvl::DelayProcessor> (state, "", Motion::still);
}
BENCHMARK (effectKernelDelayStill)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelDiffuserMoving (benchmark::State& state)
{
    runDelayLines<cvl::DiffuserProcessor> (state, "Diffuser", Motion::moving);
}
BENCHMARK (effectKernelDiffuserMoving)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelDiffuserStill (benchmark::State& state)
{
    runDelayLines<cvl::DiffuserProcessor> (state, "Diffuser", Motion::still);
}
BENCHMARK (effectKernelDiffuserStill)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

void effectKernelDiffuserShort (benchmark::State& state)
{
    runDelayLines<cvl::DiffuserProcessor> (state, "Diffuser", Motion::movingWithShortDelays);
}
BENCHMARK (effectKernelDiffuserShort)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);

// The second argument is the distortion type: 0 Bitcrush ... 5 Rectify.
void effectKernelDistortion (benchmark::State& state)
{
    Kernel<cvl::DistortionProcessor> kernel (voicesOf (state));
    const auto type = static_cast<int> (state.range (1));
    kernel.choose ("DistortionType0_Effect", static_cast<float> (type));
    kernel.run (state);
    state.SetLabel (cvl::bench::distortionTypeNames[static_cast<std::size_t> (type)]);
}
BENCHMARK (effectKernelDistortion)
    ->ArgsProduct ({ { 4, 16 }, { 0, 1, 2, 3, 4, 5 } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

void effectKernelFilter (benchmark::State& state)
{
    Kernel<cvl::FilterProcessor> kernel (voicesOf (state));
    kernel.choose ("FilterType0_Effect", 0.0f);
    kernel.choose ("FilterOrder0_Effect", 0.0f);
    kernel.run (state);
}
BENCHMARK (effectKernelFilter)->Arg (4)->Arg (16)->UseManualTime()->Unit (benchmark::kMicrosecond);
} // namespace
