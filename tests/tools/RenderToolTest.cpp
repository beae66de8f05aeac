/*
 * Tests the render command-line tool from end to end. Each test launches the tool's executable as
 * a child process, writes WAV inputs into a temporary folder and reads back the file the tool
 * writes. runRender collects the exit code and all console text, writeWav and writeFloatWav make
 * test audio, and readWav and readAll read the results back. The cases cover float output with a
 * tail, parameter listing order, state saving and preset round trips, one-line rejection of bad
 * input, finite output for non-finite input in every effect type, and latency alignment checked
 * against an in-process ProcessorHarness run of the same settings.
 */
#include "support/ProcessorHarness.h"
#include "support/SlotTypes.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
// The result of one tool run; output is what the assertions print when they fail, so a failure
// shows the tool's own message.
struct ToolResult
{
    juce::uint32 exitCode;
    juce::String output;
};

// Runs corvane-render with the given arguments; stdout and stderr together.
ToolResult runRender (const juce::StringArray& arguments)
{
    // The executable path comes from the CORVANE_RENDER_EXECUTABLE macro and the test's arguments
    // follow it.
    juce::StringArray command{ CORVANE_RENDER_EXECUTABLE };
    command.addArray (arguments);
    juce::ChildProcess process;
    // If the process cannot start, the result is exit code 255 with a short message, so every test
    // that expects 0 fails and prints it.
    if (! process.start (command))
        return { 255, "could not start" };
    // Reading all output returns once the child's pipe closes; the wait after it is capped at
    // 60000 ms.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return { process.getExitCode(), output };
}

// Writes a 16-bit PCM WAV in which channel c is a sine of amplitude 0.25 stepping 0.01*(c+1)
// radians per sample, so the channels differ from each other.
void writeWav (const juce::File& file, int channels, int samples, double sampleRate)
{
    juce::AudioBuffer<float> audio (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            audio.setSample (c, i, 0.25f * std::sin (0.01f * static_cast<float> (i * (c + 1))));
    // JUCE's file output stream appends to an existing file, so the old file is deleted first to
    // avoid leftover bytes after a new header.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    // The writer takes the released stream; destroying the writer at the end of the function
    // finishes the WAV file.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.release(), sampleRate, static_cast<unsigned> (channels), 16, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, samples);
}

// Returns null when the data is not a readable WAV; the true argument makes JUCE delete the stream
// in that case.
std::unique_ptr<juce::AudioFormatReader> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (file.createInputStream().release(), true));
}
} // namespace

TEST (RenderTool, RendersAFileWithItsTailAsFloatWav)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("in.wav");
    const auto output = folder.child ("out.wav");
    writeWav (input, 2, 10000, 44100.0);

    // Tail 0.5 s at 44100 Hz is 22050 extra samples, checked below; block size 441 is 10 ms at
    // this rate.
    const auto result = runRender ({ "--block-size", "441", "--tempo", "100", "--tail", "0.5",
                                     input.getFullPathName(), output.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0u) << result.output;
    // The processing alone is never slower than the whole run, which also reads and writes the files.
    const auto wallFactor = result.output.fromFirstOccurrenceOf (" s (", false, false).getDoubleValue();
    const auto processingFactor =
        result.output.fromFirstOccurrenceOf ("the processing alone ", false, false).getDoubleValue();
    EXPECT_GT (wallFactor, 0.0) << result.output;
    EXPECT_GE (processingFactor, wallFactor * 0.99) << result.output;

    const auto reader = readWav (output);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    // The output is 32-bit float even though the input was 16-bit.
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    // 10000 input samples plus 0.5 s * 44100 = 22050 tail samples gives 32050.
    EXPECT_EQ (reader->lengthInSamples, 10000 + 22050);
}

TEST (RenderTool, ListsEveryParameterExternalFirst)
{
    // Expects a header row, then one row per registered parameter, each with six tab-separated
    // fields.
    const auto result = runRender ({ "--list-parameters" });
    ASSERT_EQ (result.exitCode, 0u) << result.output;
    juce::StringArray lines;
    lines.addLines (result.output.trimEnd());
    ASSERT_GE (lines.size(), 2);
    EXPECT_EQ (lines[0], "index\tid\tname\tdefault\ttext\tkind");

    CorvaneAudioProcessor processor;
    const auto registered = static_cast<int> (processor.getParameterRegistry().size());
    // One line per registry entry plus the header line.
    EXPECT_EQ (lines.size(), registered + 1);
    // Passes if the exact default Bypass row appears anywhere, or if the first data row is at
    // least marked external.
    EXPECT_TRUE (lines.contains ("0\tBypass\tBypass\t0\tfalse\texternal") ||
                 lines[1].contains ("\texternal"));

    auto seenInternal = false;
    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray fields;
        fields.addTokens (lines[i], "\t", "");
        ASSERT_EQ (fields.size(), 6) << lines[i];
        if (fields[5] == "internal")
        {
            seenInternal = true;
            EXPECT_TRUE (fields[0].isEmpty());
        }
        else
        {
            EXPECT_FALSE (seenInternal) << "external parameters come first";
            EXPECT_EQ (fields[0], juce::String (i - 1));
        }
    }
}

TEST (RenderTool, SavesTheStateAfterTheSettings)
{
    cvl::test::TemporaryFolder folder;
    const auto state = folder.child ("state.corvane");
    // The state is saved after applying --set, and no input or output file is given.
    const auto result = runRender ({ "--save-state", state.getFullPathName(), "--set", "Bypass=1" });
    ASSERT_EQ (result.exitCode, 0u) << result.output;

    // The expected bytes come from an in-process processor with the same single change, so the
    // tool must write exactly what getStateInformation gives.
    CorvaneAudioProcessor processor;
    processor.getBypassParameter()->setValueNotifyingHost (1.0f);
    juce::MemoryBlock expected;
    processor.getStateInformation (expected);
    juce::MemoryBlock written;
    ASSERT_TRUE (state.loadFileAsData (written));
    EXPECT_EQ (written, expected);

    // A saved state applied as a preset comes back out unchanged.
    const auto copy = folder.child ("copy.corvane");
    // Loads the saved file as a preset with no other settings and saves it again; the two files
    // must match as text.
    ASSERT_EQ (
        runRender ({ "--save-state", copy.getFullPathName(), "--preset", state.getFullPathName() }).exitCode,
        0u);
    EXPECT_EQ (copy.loadFileAsString(), state.loadFileAsString());
}

TEST (RenderTool, RejectsBadInputWithOneLineAndNoOutputFile)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("in.wav");
    writeWav (input, 2, 1000, 48000.0);
    const auto wide = folder.child ("wide.wav");
    // 12 channels is more than the tool accepts, and the error message must name the count.
    writeWav (wide, 12, 1000, 48000.0);
    const auto text = folder.child ("text.wav");
    // Text under a .wav name checks that the tool tests the content, not the extension.
    text.replaceWithText ("this is not audio");
    const auto output = folder.child ("out.wav");
    const auto in = input.getFullPathName();
    const auto out = output.getFullPathName();

    struct Case
    {
        const char* what;
        juce::StringArray arguments;
        const char* message;
    };
    // Each case pairs bad arguments with a fragment that the single error line must contain.
    // "--block-size" after the positional arguments checks that a trailing option still asks for
    // its argument.
    const Case cases[] = {
        { "unknown identifier", { "--set", "NoSuchThing=0.5", in, out }, "unknown parameter" },
        { "value not a number", { "--set", "Bypass=loud", in, out }, "not a number" },
        { "value above 1", { "--set", "Bypass=1.5", in, out }, "not a number from 0 to 1" },
        { "missing input", { folder.child ("missing.wav").getFullPathName(), out }, "cannot read input" },
        { "not a WAV file", { text.getFullPathName(), out }, "not a readable WAV" },
        { "too many channels", { wide.getFullPathName(), out }, "12 channels" },
        { "unwritable output",
          { in, folder.child ("no/such/dir/out.wav").getFullPathName() },
          "cannot write output" },
        { "missing option argument", { in, out, "--block-size" }, "needs an argument" },
        { "bad block size", { "--block-size", "0", in, out }, "block size" },
        { "unreadable preset",
          { "--preset", folder.child ("none.corvane").getFullPathName(), in, out },
          "preset" },
    };
    for (const auto& c : cases)
    {
        const auto result = runRender (c.arguments);
        EXPECT_NE (result.exitCode, 0u) << c.what;
        EXPECT_TRUE (result.output.contains (c.message)) << c.what << ": " << result.output;
        // After trimming the trailing newline, indexOfChar gives -1 only if the message is a
        // single line.
        EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << c.what << ": " << result.output;
        // No case may leave out.wav behind or create any part of the no/such/dir path.
        EXPECT_FALSE (output.exists()) << c.what;
        EXPECT_FALSE (folder.child ("no").exists()) << c.what;
    }
}

// Every effect type alone in the first slot, on a float file whose samples include NaN and
// infinities: the render succeeds, keeps its length and holds only finite, non-silent samples.
TEST (RenderTool, RendersThroughEveryEffectTypeWithFiniteOutputForNonFiniteInput)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("hostile.wav");
    // 9600 samples is 0.2 s at the 48000 Hz used below.
    constexpr int length = 9600;
    {
        juce::AudioBuffer<float> audio (2, length);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                audio.setSample (c, i, 0.3f * std::sin (0.02f * static_cast<float> (i * (c + 1))));
        // NaN, +inf and -inf are placed in different channels and at different positions through
        // the file.
        audio.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
        audio.setSample (1, 2000, std::numeric_limits<float>::infinity());
        audio.setSample (0, 5000, -std::numeric_limits<float>::infinity());
        auto stream = input.createOutputStream();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.release(), 48000.0, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, length);
    }

    const auto types = cvl::test::effectTypeNames();
    // Type numbers run from 1 up to the count of names. slotTypeValue turns each into the 0-to-1
    // value that --set accepts, while 0 leaves a slot empty. With slots 2 and 3 cleared,
    // VoiceCount 1 and no tail, the output length equals the input length.
    for (int type = 1; type <= static_cast<int> (types.size()); ++type)
    {
        const auto& name = types[static_cast<std::size_t> (type - 1)];
        const auto output = folder.child (juce::String (name) + ".wav");
        const auto result =
            runRender ({ "--set", "ProcessorType1=" + juce::String (cvl::test::slotTypeValue (type)), "--set",
                         "ProcessorType2=0", "--set", "ProcessorType3=0", "--set", "VoiceCount=1", "--tail",
                         "0", input.getFullPathName(), output.getFullPathName() });
        ASSERT_EQ (result.exitCode, 0u) << name << ": " << result.output;
        const auto reader = readWav (output);
        ASSERT_NE (reader, nullptr) << name;
        ASSERT_EQ (reader->lengthInSamples, length) << name;
        juce::AudioBuffer<float> rendered (2, length);
        // Both channel flags are true, so both channels of the buffer are filled.
        reader->read (&rendered, 0, length, 0, true, true);
        auto energy = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
            {
                const auto x = rendered.getSample (c, i);
                ASSERT_TRUE (std::isfinite (x)) << name << " channel " << c << " sample " << i;
                energy += static_cast<double> (x) * static_cast<double> (x);
            }
        // A sum of squares above 1.0 rules out output that is finite only because it went silent.
        EXPECT_GT (energy, 1.0) << name;
    }
}

namespace
{
// Writes a 32-bit float WAV, so sample values come back exact enough to compare within 1e-6.
void writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
        stream.release(), sampleRate, static_cast<unsigned> (audio.getNumChannels()), 32, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// An unreadable file gives an empty buffer with 0 samples, so the length assertions fail instead
// of reading from a null reader.
juce::AudioBuffer<float> readAll (const juce::File& file)
{
    const auto reader = readWav (file);
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels),
                                    static_cast<int> (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

// With every slot empty the processed sound is the input itself, so where each click lands shows the
// timing alone.
const juce::StringArray transparentSettings{ "--set", "ProcessorType1=0", "--set", "ProcessorType2=0",
                                             "--set", "ProcessorType3=0", "--set", "Mix=1",
                                             "--set", "VoiceCount=0" };
} // namespace

// A click track at 48 kHz: by default every click comes out where it went in and the file keeps the
// input's length plus the tail; --raw-timing keeps the plug-in's latency (479 samples at 48 kHz), so
// every click comes out that late, the file has the same length and the last clicks fall off its end.
TEST (RenderTool, AlignsTheOutputWithTheInputUnlessRawTimingIsAsked)
{
    cvl::test::TemporaryFolder folder;
    constexpr double sampleRate = 48000.0;
    // Clicks land at samples 3, 483, 963 and so on up to 4323, ten in all; a 480-sample tail is
    // 0.01 s at 48 kHz.
    constexpr int length = 4800, clickEvery = 480, tail = 480;
    juce::AudioBuffer<float> clicks (2, length);
    clicks.clear();
    for (int i = 3; i < length; i += clickEvery)
    {
        // Different values on the two channels catch swapped or summed channels.
        clicks.setSample (0, i, 0.5f);
        clicks.setSample (1, i, -0.25f);
    }
    const auto input = folder.child ("clicks.wav");
    writeFloatWav (input, clicks, sampleRate);

    struct Case
    {
        const char* what;
        juce::StringArray options;
        int offset;
    };
    const Case cases[] = {
        { "default", { "--block-size", "512" }, 0 },
        { "default, small odd blocks", { "--block-size", "100" }, 0 },
        { "raw timing", { "--raw-timing", "--block-size", "512" }, 479 },
    };
    for (const auto& c : cases)
    {
        const auto output = folder.child ("out.wav");
        // Copies the shared settings so that each case adds only its own options.
        auto arguments = transparentSettings;
        arguments.addArray (c.options);
        // 480 / 48000 printed with six decimals is "0.010000" seconds, which must come back as
        // exactly 480 tail samples.
        arguments.addArray ({ "--tail", juce::String (tail / sampleRate, 6), input.getFullPathName(),
                              output.getFullPathName() });
        const auto result = runRender (arguments);
        ASSERT_EQ (result.exitCode, 0u) << c.what << ": " << result.output;
        const auto rendered = readAll (output);
        ASSERT_EQ (rendered.getNumSamples(), length + tail) << c.what;
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < rendered.getNumSamples(); ++n)
            {
                const auto source = n - c.offset;
                // The expected sample at n is the input at n - offset, and 0 outside the input.
                // With raw timing, the click at 3 is expected at 482, and every non-click sample
                // must be silent.
                const auto expected = source >= 0 && source < length ? clicks.getSample (ch, source) : 0.0f;
                ASSERT_NEAR (rendered.getSample (ch, n), expected, 1.0e-6f)
                    << c.what << ", channel " << ch << ", sample " << n;
            }
    }
}

// A file shorter than the latency still comes out whole: its 7 samples as the plug-in processes them,
// the same as a host's run of the same input with the latency taken off, where the plug-in's raw timing
// would have given 7 samples of the lookahead's silence.
TEST (RenderTool, AFileShorterThanTheLatencyComesOutProcessed)
{
    cvl::test::TemporaryFolder folder;
    constexpr double sampleRate = 48000.0;
    constexpr int length = 7;
    juce::AudioBuffer<float> samples (2, length);
    // The (n + 1) factor makes the first sample nonzero, so even sample 0 carries signal.
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < length; ++n)
            samples.setSample (
                ch, n, 0.9f * std::sin (0.7f * static_cast<float> (n + 1) * static_cast<float> (ch + 1)));
    const auto input = folder.child ("short.wav");
    const auto output = folder.child ("out.wav");
    writeFloatWav (input, samples, sampleRate);

    // A sound that passes the very first samples on audibly: one hard clipping distortion.
    const std::pair<const char*, float> settings[] = {
        { "ProcessorType1", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Distortion) },
        { "ProcessorType2", 0.0f },
        { "ProcessorType3", 0.0f },
        { "VoiceCount", 0.0f },
        { "DistortionType0_Effect", 0.6f },
        { "DistortionAmount0_Effect", 1.0f },
        { "DistortionMix0_Effect", 1.0f },
    };
    juce::StringArray arguments;
    for (const auto& [identifier, value] : settings)
        arguments.addArray ({ "--set", juce::String (identifier) + "=" + juce::String (value, 6) });
    arguments.addArray ({ input.getFullPathName(), output.getFullPathName() });
    const auto result = runRender (arguments);
    ASSERT_EQ (result.exitCode, 0u) << result.output;
    const auto rendered = readAll (output);
    ASSERT_EQ (rendered.getNumSamples(), length);

    // The starter sound in a host: the input, then silence until the processed input has come out.
    cvl::test::ProcessorHarness host (sampleRate, 512);
    for (const auto& [identifier, value] : settings)
        host.set (identifier, juce::String (value, 6).getFloatValue());
    const auto latency = host.processor().getLatencySamples();
    // Feeding length + latency samples, with zeros after the input, lets the whole processed input
    // come out after the lookahead.
    const auto processed =
        host.process (length + latency, [&samples] (int ch, juce::int64 n)
                      { return n < length ? samples.getSample (ch, static_cast<int> (n)) : 0.0f; });
    auto energy = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < length; ++n)
        {
            // Aligned output sample n must equal host output sample latency + n.
            EXPECT_NEAR (rendered.getSample (ch, n), processed.getSample (ch, latency + n), 1.0e-6f)
                << "channel " << ch << ", sample " << n;
            energy += rendered.getSample (ch, n) * rendered.getSample (ch, n);
        }
    EXPECT_GT (energy, 0.01f) << "the processed input, not silence";

    // Raw timing: the first 7 samples the plug-in gives out, as they are.
    arguments.insert (0, "--raw-timing");
    ASSERT_EQ (runRender (arguments).exitCode, 0u);
    const auto raw = readAll (output);
    ASSERT_EQ (raw.getNumSamples(), length);
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < length; ++n)
            EXPECT_NEAR (raw.getSample (ch, n), processed.getSample (ch, n), 1.0e-6f) << "raw, sample " << n;
}
