/*
 * Drives one Corvane processor the way a host would. The constructor applies a preset file and
 * then the --set values, after which one of three jobs runs: listing parameters, saving the state,
 * or rendering. Rendering reads the input block by block through WavInput, gives the processor
 * buses of the input's width and optionally a FixedTempoPlayHead, calls processBlock, then writes
 * each block to WavOutput while updating a ProgressLine. It ends by logging the speed against real
 * time. The output is committed only after the last block, so a RenderError thrown along the way
 * leaves commit uncalled.
 */
#include "Renderer.h"

#include "ProgressLine.h"
#include "WavInput.h"
#include "WavOutput.h"

#include "processor/PluginProcessor.h"

#include <exl_processor/exl_processor.h>

#include <ctime>

namespace cvl::render
{
namespace
{
    // The calling thread's processor time in seconds: what processing itself costs, unlike the wall
    // clock, which also counts reading and writing the files and whatever else runs on the machine.
    double threadCpuSeconds()
    {
        timespec now{};
        ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        // Seconds plus nanoseconds as one double; only differences between two readings are used.
        return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) * 1.0e-9;
    }

    exl::PluginProcessor& asPluginProcessor (juce::AudioProcessor& processor)
    {
        // A reference dynamic_cast throws std::bad_cast if the processor is not an
        // exl::PluginProcessor; it cannot return null.
        return dynamic_cast<exl::PluginProcessor&> (processor);
    }
} // namespace

juce::File resolvePath (const juce::String& path)
{
    // Relative paths are taken from the current directory, while getChildFile keeps an absolute
    // path as it is.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> FixedTempoPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (tempo);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds (static_cast<double> (samplePosition) / rate);
    // Beats are seconds times beats per second: at 48000 Hz and 120 BPM, sample 48000 is 1 s and
    // PPQ 2.0.
    info.setPpqPosition (static_cast<double> (samplePosition) / rate * tempo / 60.0);
    info.setIsPlaying (true);
    return info;
}

Renderer::Renderer (const RenderOptions& optionsToUse)
    : options (optionsToUse), processor (std::make_unique<CorvaneAudioProcessor>())
{
    // Done in the constructor so that every job, including --save-state and --list-parameters,
    // sees the preset and the settings.
    applyPresetAndSettings();
}

Renderer::~Renderer() = default;

void Renderer::applyPresetAndSettings()
{
    // The preset goes first so that --set values override what it holds.
    if (options.presetFile.isNotEmpty())
    {
        const auto file = resolvePath (options.presetFile);
        juce::MemoryBlock data;
        if (const auto read = exl::BoundedFileReader::read (file, data); read.failed())
            throw RenderError{ "cannot read preset file " + file.getFullPathName() + ": " +
                               read.getErrorMessage() };
        processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
    }

    auto& plugin = asPluginProcessor (*processor);
    for (const auto& [identifier, value] : options.settings)
    {
        auto* parameter = plugin.findParameter (juce::Identifier (identifier));
        // The parser checks identifiers only for form, so an unknown one is caught here and aborts
        // before any job runs.
        if (parameter == nullptr)
            throw RenderError{ "unknown parameter identifier " + identifier };
        // Wrapped in a change gesture, as a host making one edit would do.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }
}

void Renderer::listParameters (juce::OutputStream& out)
{
    auto& plugin = asPluginProcessor (*processor);
    const auto line = [&out] (const juce::String& index, const exl::Parameter& parameter, const char* kind)
    {
        const auto defaultValue = parameter.getDefaultValue();
        out << index << "\t" << parameter.getIdentifier().toString() << "\t" << parameter.getName (1024)
            << "\t" << exl::StateDocument::formatValue (defaultValue) << "\t"
            << parameter.getText (defaultValue, 1024) << "\t" << kind << "\n";
    };

    out << "index\tid\tname\tdefault\ttext\tkind\n";
    // Remembers the parameters the host list showed, so the registry pass below prints only the
    // ones it has not.
    std::set<const exl::Parameter*> external;
    for (auto* hostParameter : processor->getParameters())
        if (auto* parameter = dynamic_cast<const exl::Parameter*> (hostParameter))
        {
            external.insert (parameter);
            line (juce::String (parameter->getParameterIndex()), *parameter, "external");
        }
    // Registry parameters missing from the host list come after, in registry order, with an empty
    // index column and kind "internal".
    for (const auto* parameter : plugin.getParameterRegistry().getOrderedParameters())
        if (external.count (parameter) == 0)
            line ({}, *parameter, "internal");
}

void Renderer::saveState()
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // The state includes the preset and settings applied in the constructor; no audio is processed
    // first.
    writeFileSafely (resolvePath (options.stateFile), state, "state file");
}

void Renderer::render (juce::OutputStream& log)
{
    const auto inputFile = resolvePath (options.inputFile);
    WavInput input (inputFile);
    const auto channels = input.getNumChannels();
    const auto sampleRate = input.getSampleRate();
    // A cut-off file is rendered as far as it goes, never padded to the length its header claims.
    if (input.getClaimedLengthInFrames() > input.getLengthInFrames())
        log << "corvane-render: warning: input " << inputFile.getFullPathName()
            << " is shorter than its header says (" << juce::String (input.getLengthInFrames()) << " of "
            << juce::String (input.getClaimedLengthInFrames()) << " frames); rendering what it holds\n";

    const auto inputLength = input.getLengthInFrames();
    // The tail is rounded to whole frames: 1.5 s at 44100 Hz gives 66150 frames.
    const auto tailLength = static_cast<juce::int64> (std::llround (options.tailSeconds * sampleRate));
    const auto totalLength = inputLength + tailLength;

    WavOutput output (resolvePath (options.outputFile), sampleRate, channels);

    // Input and output buses both use the canonical layout for the input's channel count; a
    // processor that refuses it ends the render with a RenderError.
    const auto layout = juce::AudioChannelSet::canonicalChannelSet (channels);
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    if (! processor->setBusesLayout (buses))
        throw RenderError{ "the plug-in refuses a layout of " + juce::String (channels) + " channels" };

    // Owned here and handed to the processor as a raw pointer; it is detached after the loop,
    // before this method's end destroys it.
    std::unique_ptr<FixedTempoPlayHead> playHead;
    if (options.tempo.has_value())
    {
        playHead = std::make_unique<FixedTempoPlayHead> (*options.tempo, sampleRate);
        processor->setPlayHead (playHead.get());
    }

    // Rate and block size are set to the same values that prepareToPlay then receives.
    processor->setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    processor->prepareToPlay (sampleRate, options.blockSize);

    // Aligned with the input unless asked otherwise: the plug-in is fed its latency's worth of silence
    // beyond the end, and as much is dropped from the start, so the output holds exactly the input
    // (and tail) as processed, however short the input is.
    const auto latency =
        options.rawTiming ? 0 : static_cast<juce::int64> (std::max (0, processor->getLatencySamples()));
    // Example: 1000 input frames, no tail and a latency of 64 give 1064 frames processed. The
    // first 64 output frames are dropped, leaving 1000. The extra 64 input frames are silence,
    // because WavInput::read supplies silence past the end.
    const auto processedLength = totalLength + latency;

    juce::AudioBuffer<float> block (channels, options.blockSize);
    juce::MidiBuffer midi;
    ProgressLine progress (log, resolvePath (options.outputFile).getFileName(), processedLength, sampleRate,
                           ProgressLine::wantedOnStandardError (options.quiet));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    auto processingSeconds = 0.0;

    // Blocks are full size except the last: with a block size of 512 and 1064 frames, the blocks
    // are 512, 512 and 40.
    for (juce::int64 position = 0; position < processedLength; position += options.blockSize)
    {
        const auto length =
            static_cast<int> (std::min<juce::int64> (options.blockSize, processedLength - position));
        // Resizes for a shorter last block without reallocating; the read then overwrites the
        // contents.
        block.setSize (channels, length, false, false, true);
        input.read (block, length);
        const auto processingStarted = threadCpuSeconds();
        processor->processBlock (block, midi);
        // Only processBlock is timed, in thread CPU time, for the second speed figure.
        processingSeconds += threadCpuSeconds() - processingStarted;
        // The play head moves after the block, so each block sees its own start position.
        if (playHead != nullptr)
            playHead->advance (length);
        // Drops the part of this block that still lies within the latency. With a latency of 64,
        // the first block is written from frame 64 on and later blocks are written whole. With raw
        // timing the latency is 0 and nothing is dropped.
        const auto skipped = static_cast<int> (std::clamp<juce::int64> (latency - position, 0, length));
        output.write (block, skipped, length - skipped);
        progress.update (position + length);
    }

    // The play head is cleared after releaseResources and before playHead is destroyed at the end
    // of this method.
    processor->releaseResources();
    processor->setPlayHead (nullptr);
    // The progress line is cleared before the summary is written to the same stream.
    progress.finish();
    output.commit();

    const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    // Audio time counts the input and the tail but not the latency padding.
    const auto audioSeconds = static_cast<double> (totalLength) / sampleRate;
    // Speed is a multiple of real time, and a zero duration gives 0 instead of a division by zero:
    // 60 s of audio in 2 s is 30x.
    const auto factor = [audioSeconds] (double seconds)
    { return seconds > 0.0 ? audioSeconds / seconds : 0.0; };
    log << "rendered " << juce::String (audioSeconds, 3) << " s of audio in " << juce::String (wallSeconds, 3)
        << " s (" << juce::String (factor (wallSeconds), 1) << "x real time; the processing alone "
        << juce::String (factor (processingSeconds), 1) << "x, in processor time)\n";
}
} // namespace cvl::render
