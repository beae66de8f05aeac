#include "BlockTiming.h"
#include "effects/EffectTypes.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
using cvl::bench::blockSizeInt;
using cvl::bench::sampleRate;

// Normalised values for the slot-type and choice parameters.
constexpr float typeValue (int type)
{
    return static_cast<float> (type) / static_cast<float> (cvl::numSlotTypeChoices - 1);
}

void setParameter (CorvaneAudioProcessor& processor, const juce::String& id, float value)
{
    if (auto* parameter = processor.findParameter (juce::Identifier (id)))
        parameter->setValueNotifyingHost (value);
}

// Every per-voice parameter of every slot gets all six poly amounts, different per modulator, so
// each voice has its own values.
void modulateEverything (CorvaneAudioProcessor& processor)
{
    juce::Random random (9);
    for (auto* parameter : processor.getParameterRegistry().getOrderedParameters())
    {
        const auto id = parameter->getIdentifier().toString();
        if (id.contains ("_Effect_VectorSpace") || id.contains ("_Lfo") || id.contains ("Transform"))
            parameter->setValueNotifyingHost (0.5f + (random.nextFloat() - 0.5f) * 0.6f);
    }
}

void setSlots (CorvaneAudioProcessor& processor, int type1, int type2, int type3)
{
    setParameter (processor, "ProcessorType1", typeValue (type1));
    setParameter (processor, "ProcessorType2", typeValue (type2));
    setParameter (processor, "ProcessorType3", typeValue (type3));
}

// Time per stereo block at 48 kHz (512 samples unless told); "rt_factor" is audio time over processing
// time.
template <typename Setup>
void runBlocks (benchmark::State& state, Setup&& setup, int samplesPerBlock = blockSizeInt)
{
    CorvaneAudioProcessor processor;
    setup (processor);
    processor.setRateAndBufferSizeDetails (sampleRate, samplesPerBlock);
    processor.prepareToPlay (sampleRate, samplesPerBlock);
    juce::AudioBuffer<float> buffer (2, samplesPerBlock);
    juce::MidiBuffer midi;
    cvl::bench::NoiseBlocks noise (0.25f, 0.01f);
    cvl::bench::SectionClock clock (state);
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            noise.fill (buffer.getWritePointer (c), static_cast<std::size_t> (samplesPerBlock));
        clock.measure ([&] { processor.processBlock (buffer, midi); });
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        clock.finishIteration();
    }
    cvl::bench::reportRealTimeFactor (state, static_cast<std::size_t> (samplesPerBlock));
}

void starterState (benchmark::State& state)
{
    runBlocks (state, [] (CorvaneAudioProcessor&) {});
}
BENCHMARK (starterState)->UseManualTime()->Unit (benchmark::kMicrosecond);

// The starter sound with its three slots emptied: what remains is the work around the effects, the
// parameter dispatch, the modulation, the copies into the four voices, the mix and the limiter.
void starterStateAroundTheEffects (benchmark::State& state)
{
    runBlocks (state, [] (CorvaneAudioProcessor& processor) { setSlots (processor, 0, 0, 0); });
}
BENCHMARK (starterStateAroundTheEffects)->UseManualTime()->Unit (benchmark::kMicrosecond);

// One effect in slot 1, the other slots empty, 16 voices, every amount non-zero.
void effectAlone (benchmark::State& state)
{
    const auto type = static_cast<int> (state.range (0));
    runBlocks (state,
               [type] (CorvaneAudioProcessor& processor)
               {
                   modulateEverything (processor);
                   setParameter (processor, "VoiceCount", 1.0f);
                   setSlots (processor, type, 0, 0);
               });
    state.SetLabel (std::string (cvl::effectTypes()[static_cast<std::size_t> (type - 1)].name));
}
// Every type of the effect table.
BENCHMARK (effectAlone)
    ->DenseRange (1, static_cast<int> (cvl::numEffectTypes))
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

// Allpass with 4 stages, Diffuser, band-pass Filter at 24 dB/octave; every amount non-zero, every
// transform enabled and the LFOs running.
void setUpWorstCase (CorvaneAudioProcessor& processor, int voices)
{
    modulateEverything (processor);
    setParameter (processor, "VoiceCount", static_cast<float> (voices - 1) / 15.0f);
    setSlots (processor, static_cast<int> (cvl::IEffectProcessor::Type::Allpass),
              static_cast<int> (cvl::IEffectProcessor::Type::Diffuser),
              static_cast<int> (cvl::IEffectProcessor::Type::Filter));
    setParameter (processor, "AllpassOrder0_Effect", 1.0f);
    setParameter (processor, "FilterType2_Effect", 2.0f / 3.0f);
    setParameter (processor, "FilterOrder2_Effect", 1.0f);
    for (int k = 1; k <= 3; ++k)
        for (int t = 1; t <= 4; ++t)
        {
            const auto suffix = "_VectorSpace" + juce::String (k) + "Transform" + juce::String (t);
            setParameter (processor, "Enable" + suffix, 1.0f);
            setParameter (processor, "Type" + suffix, static_cast<float> (1 + (k + t) % 7) / 7.0f);
        }
}

// The worst case at 16 voices.
void worstCase (benchmark::State& state)
{
    runBlocks (state, [] (CorvaneAudioProcessor& processor) { setUpWorstCase (processor, 16); });
}
BENCHMARK (worstCase)->UseManualTime()->Unit (benchmark::kMicrosecond);

// How the worst case's cost grows with the voices (16 is the benchmark above).
void worstCaseVoices (benchmark::State& state)
{
    const auto voices = static_cast<int> (state.range (0));
    runBlocks (state, [voices] (CorvaneAudioProcessor& processor) { setUpWorstCase (processor, voices); });
}
BENCHMARK (worstCaseVoices)
    ->Arg (1)
    ->Arg (2)
    ->Arg (4)
    ->Arg (8)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

// How the cost per block grows with the block's length; the goals compare the cost per second of audio.
void starterStateBlocks (benchmark::State& state)
{
    runBlocks (
        state, [] (CorvaneAudioProcessor&) {}, static_cast<int> (state.range (0)));
}
BENCHMARK (starterStateBlocks)
    ->Arg (32)
    ->Arg (128)
    ->Arg (512)
    ->Arg (2048)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

void worstCaseBlocks (benchmark::State& state)
{
    runBlocks (
        state, [] (CorvaneAudioProcessor& processor) { setUpWorstCase (processor, 16); },
        static_cast<int> (state.range (0)));
}
BENCHMARK (worstCaseBlocks)
    ->Arg (32)
    ->Arg (128)
    ->Arg (512)
    ->Arg (2048)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

void processorConstruction (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<CorvaneAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}
BENCHMARK (processorConstruction)->Unit (benchmark::kMillisecond);

void setStateOfAFullState (benchmark::State& state)
{
    CorvaneAudioProcessor source;
    modulateEverything (source);
    juce::MemoryBlock data;
    source.getStateInformation (data);
    CorvaneAudioProcessor target;
    for (auto _ : state)
        target.setStateInformation (data.getData(), static_cast<int> (data.getSize()));
}
BENCHMARK (setStateOfAFullState)->Unit (benchmark::kMillisecond);
} // namespace
