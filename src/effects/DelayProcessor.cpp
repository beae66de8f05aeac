#include "DelayProcessor.h"

#include "effects/EffectParameterId.h"
#include "parameters/ParameterTextFunctions.h"

namespace cvl
{
namespace
{
    constexpr float msPerSecond = 1000.0f;
    constexpr float secondsPerMs = 0.001f;
} // namespace

const juce::String DelayProcessor::Parameters::Name{ "Delay" };
const juce::String DelayProcessor::Parameters::DelayTime{ "Time" };
const juce::String DelayProcessor::Parameters::Feedback{ "Feedback" };
const juce::String DelayProcessor::Parameters::Mix{ "Mix" };

void DelayProcessor::setSampleRate (double sampleRate)
{
    const auto rate = static_cast<float> (sampleRate);
    msPerSample = msPerSecond / rate;
    minimumDelay = 1.0f;
    delaySpan = rate / msPerSecond * maxDelayMs;
    lineLengthBasis = rate / msPerSecond * lineLengthMs;
    // Existing history is kept across preparations; new room is silent; write indices stay.
    lines.resize (static_cast<std::size_t> (juce::nextPowerOfTwo (static_cast<int> (lineLengthBasis))));

    for (std::size_t v = 0; v < maxVoices; ++v)
    {
        sampleRates[v] = rate;
        rampTime[v] = initialRampTimeMs;
        lanes.step[v] = rampStep (v);
    }
}

float DelayProcessor::rampStep (std::size_t voice) const noexcept
{
    return std::abs (lanes.target[voice] - lanes.current[voice]) /
           (sampleRates[voice] * secondsPerMs * rampTime[voice]);
}

void DelayProcessor::setVoice (std::size_t voice, float newTime, float newFeedback, float newMix) noexcept
{
    const auto newTarget = newTime * delaySpan + minimumDelay;
    if (newTarget != lanes.target[voice] || std::isnan (lanes.target[voice]))
    {
        lanes.target[voice] = newTarget;
        lanes.step[voice] = rampStep (voice);
    }
    lanes.feedback[voice] = newFeedback;
    lanes.mix[voice] = newMix;
}

DelayProcessor::DelayParameters DelayProcessor::getVoice (std::size_t voice) const
{
    DelayParameters state;
    state.writeIndex = lanes.writeIndex[voice];
    state.mask = lines.empty() ? 0 : lines.getMask();
    state.line = lines.empty() ? std::vector<float>() : lines.copyOf (voice);
    state.sampleRate = sampleRates[voice];
    state.currentDelay = lanes.current[voice];
    state.targetDelay = lanes.target[voice];
    state.step = lanes.step[voice];
    state.rampTime = rampTime[voice];
    state.feedback = lanes.feedback[voice];
    state.mix = lanes.mix[voice];
    return state;
}

namespace
{
    // Each voice writes its input plus the fed-back delayed sample. While no delay moves and none is
    // shorter than a vector, each voice runs on its own, a vector of samples at a time; otherwise the
    // voices run side by side, a sample at a time. At the register width of the instruction set.
    struct RunVoices
    {
        template <typename Isa>
        [[gnu::always_inline]] static void run (VoiceDelayLines& lines, LineLanes& lanes,
                                                VoiceBuffers& voices,
                                                lineKernel::WrittenPeaks& peaks) noexcept
        {
            constexpr auto native = Isa::floatLanes;
            if (lineKernel::holdsStill (lanes, voices.numVoices, native))
            {
                for (std::size_t v = 0; v < voices.numVoices; ++v)
                {
                    const auto feedback = lanes.feedback[v];
                    lineKernel::runSteady<native> (
                        lines.base() + lines.offsetOf (v), lines.getMask(), lanes.writeIndex[v],
                        lanes.current[v], lanes.mix[v], voices[v], voices.numSamples,
                        peaks[v], [&](const auto& x, const auto& delayed) __attribute__ ((always_inline)) {
                            return x + feedback * delayed;
                        });
                }
                return;
            }

            lineKernel::withLayout<native> (
                voices.numVoices, [&]<std::size_t N, std::size_t Groups>() __attribute__ ((always_inline)) {
                    using Floats = typename exl::dsp::Lanes<N>::Floats;
                    std::array<Floats, Groups> feedbacks;
                    for (std::size_t g = 0; g < Groups; ++g)
                        feedbacks[g] = exl::dsp::loadLanes<Floats> (lanes.feedback.data() + g * N);
                    lineKernel::run<N, Groups> (
                        lines, lanes, voices, 0, voices.numSamples, peaks,
                        [&](const auto& x, const auto& delayed, auto& written)
                            __attribute__ ((always_inline)) {
                                for (std::size_t g = 0; g < Groups; ++g)
                                    written[g] = x[g] + feedbacks[g] * delayed[g];
                            });
                });
        }
    };
} // namespace

void DelayProcessor::process (VoiceBuffers& voices) noexcept
{
    // An empty sub-block has no duration to ramp over, and unprepared lines have nothing to read:
    // either leaves every voice as it is.
    const auto numVoices = std::min (voices.numVoices, maxVoices);
    if (voices.numSamples == 0 || numVoices == 0 || lines.empty())
        return;

    VoiceBuffers active = voices;
    active.numVoices = numVoices;
    lineKernel::WrittenPeaks peaks{};
    exl::dsp::runKernel<RunVoices> (lines, lanes, active, peaks);
    // A line that has run away (or holds what is not a number) would sound that way for good: it
    // starts again from silence before the next sub-block.
    for (std::size_t v = 0; v < numVoices; ++v)
        if (lineKernel::hasRunAway (peaks[v]))
            lines.clear (v);

    // The next target is reached over one sub-block of this length.
    for (std::size_t v = 0; v < numVoices; ++v)
    {
        rampTime[v] = msPerSample * static_cast<float> (voices.numSamples);
        lanes.step[v] = rampStep (v);
    }
}

} // namespace cvl
