// The plain reference models of the tests, timed on the same work as the processor benchmarks:
// 48 kHz stereo, 512-sample blocks, 16 voices whose values change every block.
#include "BlockTiming.h"
#include "reference/ReferenceChain.h"
#include "reference/ReferenceShapers.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
using cvl::bench::blockSize;
using cvl::bench::sampleRate;
// Sixteen buffers of blockSize samples per channel, each given its own VoiceValues, so every voice
// moves differently within a block.
constexpr std::size_t voices = 16;
constexpr int channels = 2;
// The plain delay lines keep every sample ever written; a bounded run keeps their memory small.
constexpr benchmark::IterationCount iterations = 400;

using cvl::reference::ReferenceChain;
using Voices = std::vector<std::vector<float>>;

// Draws five values per voice from the shared generator, each uniform in 0.1 to 0.9. It is called
// once per iteration, so every block brings new values, and the generator seeded with 1 repeats
// the same sequence on each run.
std::vector<ReferenceChain::VoiceValues> moveVoices (std::mt19937& random)
{
    std::uniform_real_distribution<float> unit (0.1f, 0.9f);
    std::vector<ReferenceChain::VoiceValues> values (voices);
    for (auto& v : values)
        v = { unit (random), unit (random), unit (random), unit (random), unit (random) };
    return values;
}

// Time per block of one plain effect (or the chain) over both channels, the input copied into the voices.
template <typename Model, typename Process>
void runReference (benchmark::State& state, Process&& process)
{
    // One model per channel, built with (sampleRate, voices) in channel order. Every Model type
    // here has a constructor of that shape, and BalanceModel relies on the order to number its
    // channels.
    std::vector<Model> models;
    for (int c = 0; c < channels; ++c)
        models.emplace_back (sampleRate, voices);
    std::mt19937 random (1);
    cvl::bench::NoiseBlocks noise (0.25f, 0.01f);
    Voices set (voices, std::vector<float> (blockSize));
    cvl::bench::SectionClock clock (state);
    // Both channels share the block's values, but each refills its voices with noise first, so a
    // channel never processes the other's output. Only the process call sits inside clock.measure,
    // which keeps noise and value generation out of the measured section. DoNotOptimize keeps the
    // processed buffer in use.
    for (auto _ : state)
    {
        const auto values = moveVoices (random);
        for (auto& model : models)
        {
            for (auto& voice : set)
                noise.fill (voice.data(), voice.size());
            clock.measure ([&] { process (model, set, values); });
            benchmark::DoNotOptimize (set.front().data());
        }
        clock.finishIteration();
    }
    cvl::bench::reportRealTimeFactor (state);
}

void referenceWorstCaseChain (benchmark::State& state)
{
    runReference<ReferenceChain> (state, [] (ReferenceChain& chain, Voices& set, const auto& values)
                                  { chain.process (set, values); });
}
// Fixed at 400 iterations, so each plain delay line ends up holding 400 × 512 = 204,800 samples,
// about 4.3 s at 48 kHz.
BENCHMARK (referenceWorstCaseChain)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);

// One plain cascade per voice, designed every block.
struct CascadeModel
{
    std::vector<cvl::reference::VoiceCascade> cascades;
    double rate;
    // Each cascade holds one stage at the model's rate; the benchmarks below replace its design
    // every block before filtering.
    CascadeModel (double fs, std::size_t count) : cascades (count), rate (fs)
    {
        for (auto& cascade : cascades)
        {
            cascade.setStages (1);
            cascade.setSampleRate (fs);
        }
    }
};

void referenceAllpassAlone (benchmark::State& state)
{
    runReference<CascadeModel> (
        state,
        [] (CascadeModel& model, Voices& set, const auto& values)
        {
            for (std::size_t v = 0; v < set.size(); ++v)
            {
                // The voice's value goes through ReferenceChain::toHz, and one all-pass section is
                // designed for it every block for every voice, so the design cost is part of the
                // measured section.
                const auto hz = static_cast<double> (ReferenceChain::toHz (values[v].allpassCutoff));
                model.cascades[v].design ({ cvl::reference::allpassSection (hz, model.rate) });
                for (auto& x : set[v])
                    x = model.cascades[v].process (x);
            }
        });
}
BENCHMARK (referenceAllpassAlone)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);

void referenceFilterAlone (benchmark::State& state)
{
    runReference<CascadeModel> (
        state,
        [] (CascadeModel& model, Voices& set, const auto& values)
        {
            for (std::size_t v = 0; v < set.size(); ++v)
            {
                // As in the all-pass case, but a Butterworth low-pass is designed from
                // filterCutoff every block for every voice.
                const auto hz = static_cast<double> (ReferenceChain::toHz (values[v].filterCutoff));
                model.cascades[v].design (
                    cvl::reference::butterworth (cvl::reference::FilterType::LowPass, hz, model.rate, 1));
                for (auto& x : set[v])
                    x = model.cascades[v].process (x);
            }
        });
}
BENCHMARK (referenceFilterAlone)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);

void referenceDiffuserAlone (benchmark::State& state)
{
    runReference<cvl::reference::ReferenceDiffuser> (
        state,
        [] (cvl::reference::ReferenceDiffuser& diffuser, Voices& set, const auto& values)
        {
            // All 16 voices are set first; the diffuser then processes the whole set in one call
            // rather than voice by voice.
            for (std::size_t v = 0; v < set.size(); ++v)
                diffuser.setVoice (v, values[v].diffuserTime, values[v].diffuserFeedback,
                                   values[v].diffuserMix);
            diffuser.process (set);
        });
}
BENCHMARK (referenceDiffuserAlone)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);

struct DelayModel
{
    std::vector<cvl::reference::ReferenceDelay> lines;
    DelayModel (double fs, std::size_t count)
        : lines (count, cvl::reference::ReferenceDelay (static_cast<float> (fs)))
    {
    }
};

void referenceDelayAlone (benchmark::State& state)
{
    runReference<DelayModel> (state,
                              [] (DelayModel& model, Voices& set, const auto& values)
                              {
                                  for (std::size_t v = 0; v < set.size(); ++v)
                                  {
                                      // The delay takes the same three values as the diffuser
                                      // (time, feedback, mix), so both benchmarks see the same
                                      // parameter movement.
                                      model.lines[v].set ({ values[v].diffuserTime,
                                                            values[v].diffuserFeedback,
                                                            values[v].diffuserMix });
                                      model.lines[v].process (set[v]);
                                  }
                              });
}
BENCHMARK (referenceDelayAlone)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);

// The balance of each voice on its own channel: the model is made per channel, in channel order.
struct BalanceModel
{
    int channel;
    // The static counter numbers the models 0 and 1 in the order runReference constructs them; the
    // modulo keeps the number within the two channels.
    BalanceModel (double, std::size_t) : channel (nextChannel++ % channels) {}
    static inline int nextChannel = 0;
};

void referenceBalanceAlone (benchmark::State& state)
{
    // Reset before each run so the first model is channel 0, whatever earlier runs left in the
    // counter.
    BalanceModel::nextChannel = 0;
    runReference<BalanceModel> (state,
                                [] (BalanceModel& model, Voices& set, const auto& values)
                                {
                                    // The all-pass and filter cutoffs serve as the balance's two
                                    // per-voice values; the call is static, so the model carries
                                    // only its channel.
                                    for (std::size_t v = 0; v < set.size(); ++v)
                                        cvl::reference::ReferenceBalance::process (set[v], model.channel,
                                                                                   values[v].allpassCutoff,
                                                                                   values[v].filterCutoff);
                                });
}
// The balance and the shapers keep no history, so they run as many blocks as the timing needs.
BENCHMARK (referenceBalanceAlone)->UseManualTime()->Unit (benchmark::kMicrosecond);

// One shaper per voice, its amount and mix new every block; the argument is the shape, 0 ... 5 in the
// order of the distortion's types.
struct ShaperModel
{
    std::vector<cvl::reference::ReferenceShaper> shapers;
    std::size_t samples = 0;
    static inline auto shape = cvl::reference::Shape::SoftClip;
    // Every shaper starts with the static shape and 0. The static must be set before runReference
    // constructs the models, which is why the benchmark assigns it first.
    ShaperModel (double, std::size_t count) : shapers (count, { shape, 0.0f }) {}
};

void referenceDistortionAlone (benchmark::State& state)
{
    // The argument, 0 to 5 from DenseRange, becomes the Shape of this run's shapers.
    ShaperModel::shape = static_cast<cvl::reference::Shape> (state.range (0));
    runReference<ShaperModel> (state,
                               [] (ShaperModel& model, Voices& set, const auto& values)
                               {
                                   for (std::size_t v = 0; v < set.size(); ++v)
                                   {
                                       model.shapers[v].a = values[v].diffuserTime;
                                       // The amount comes from diffuserTime and the mix from
                                       // diffuserMix. samples counts what this model processed
                                       // before the block and is the same for every voice.
                                       model.shapers[v].process (set[v], values[v].diffuserMix,
                                                                 model.samples);
                                   }
                                   // Advanced once per block, after all voices, by the block
                                   // length: 512 more per call.
                                   model.samples += set.front().size();
                               });
    state.SetLabel (cvl::bench::distortionTypeNames[static_cast<std::size_t> (state.range (0))]);
}
// Six runs, one per shape, each labelled with its type name.
BENCHMARK (referenceDistortionAlone)->DenseRange (0, 5)->UseManualTime()->Unit (benchmark::kMicrosecond);
} // namespace
