// Each effect on its own, without the processor around it: the slot's parameter set computes every
// voice's values (the voices move every block) and the processors of both channels process the voices.
// This is the same work the plain models of ReferenceBench.cpp do, so the two compare like for like.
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
constexpr double sampleRate = 48000.0;
constexpr std::size_t blockSize = 512;
constexpr std::size_t channels = 2;

template <typename Processor>
struct Kernel
{
    cvl::ParameterDirector director;
    typename Processor::Parameters parameters{ 0, director };
    std::array<Processor, channels> processors{};
    cvl::VectorSpaceProcessors spaces{};
    std::vector<cvl::test::VoiceSet> sets;
    std::mt19937 random{ 1 };

    explicit Kernel (std::size_t voices) : sets (channels, cvl::test::VoiceSet (voices, blockSize))
    {
        for (std::size_t c = 0; c < channels; ++c)
        {
            if constexpr (std::is_same_v<Processor, cvl::BalanceProcessor>)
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

    void moveVoicesAndFill()
    {
        std::uniform_real_distribution<float> unit (-1.0f, 1.0f);
        for (auto& space : spaces)
            for (std::size_t v = 0; v < cvl::maxVoices; ++v)
            {
                space.transformed.x[v] = unit (random);
                space.transformed.y[v] = unit (random);
            }
        for (auto& set : sets)
        {
            const auto x = 0.25f * unit (random);
            for (auto& voice : set.buffers)
                for (auto& sample : voice)
                    sample = x + 0.01f * unit (random);
        }
    }

    void run (benchmark::State& state)
    {
        for (auto _ : state)
        {
            state.PauseTiming();
            moveVoicesAndFill();
            state.ResumeTiming();
            parameters.calculateValues (spaces);
            for (std::size_t c = 0; c < channels; ++c)
            {
                auto view = sets[c].view();
                processors[c].process (view);
                benchmark::DoNotOptimize (sets[c].buffers.front().data());
            }
        }
        state.counters["rt_factor"] = benchmark::Counter (static_cast<double> (blockSize) / sampleRate,
                                                          benchmark::Counter::kIsIterationInvariantRate);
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
BENCHMARK (effectKernelAllpass)->Arg (4)->Arg (16)->Unit (benchmark::kMicrosecond);

void effectKernelBalance (benchmark::State& state)
{
    Kernel<cvl::BalanceProcessor> kernel (voicesOf (state));
    kernel.run (state);
}
BENCHMARK (effectKernelBalance)->Arg (4)->Arg (16)->Unit (benchmark::kMicrosecond);

void effectKernelDelay (benchmark::State& state)
{
    Kernel<cvl::DelayProcessor> kernel (voicesOf (state));
    kernel.run (state);
}
BENCHMARK (effectKernelDelay)->Arg (4)->Arg (16)->Unit (benchmark::kMicrosecond);

void effectKernelDiffuser (benchmark::State& state)
{
    Kernel<cvl::DiffuserProcessor> kernel (voicesOf (state));
    kernel.run (state);
}
BENCHMARK (effectKernelDiffuser)->Arg (4)->Arg (16)->Unit (benchmark::kMicrosecond);

// The second argument is the distortion type: 0 Bitcrush ... 5 Rectify.
void effectKernelDistortion (benchmark::State& state)
{
    Kernel<cvl::DistortionProcessor> kernel (voicesOf (state));
    const auto type = static_cast<int> (state.range (1));
    kernel.choose ("DistortionType0_Effect", static_cast<float> (type));
    kernel.run (state);
    static const char* names[] = { "Bitcrush", "SampleAndHold", "SoftClip", "HardClip", "Sine", "Rectify" };
    state.SetLabel (names[type]);
}
BENCHMARK (effectKernelDistortion)
    ->ArgsProduct ({ { 4, 16 }, { 0, 1, 2, 3, 4, 5 } })
    ->Unit (benchmark::kMicrosecond);

void effectKernelFilter (benchmark::State& state)
{
    Kernel<cvl::FilterProcessor> kernel (voicesOf (state));
    kernel.choose ("FilterType0_Effect", 0.0f);
    kernel.choose ("FilterOrder0_Effect", 0.0f);
    kernel.run (state);
}
BENCHMARK (effectKernelFilter)->Arg (4)->Arg (16)->Unit (benchmark::kMicrosecond);
} // namespace
