// corvane-render against hostile WAV headers, outputs that are not regular files, interruptions and full
// file systems: a clear message naming the file and exit status 1 (2 for a refused option), or a correct
// output; never a crash, a partial or temporary file left, or success on a failure.

#include "support/FileSystemFaults.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
using cvl::test::entryNames;

struct Run
{
    int status = -1; // as waitpid gives it
    juce::String output;

    [[nodiscard]] int exitCode() const { return WIFEXITED (status) ? WEXITSTATUS (status) : -1; }
    [[nodiscard]] int signal() const { return WIFSIGNALED (status) ? WTERMSIG (status) : 0; }
};

// Runs the renderer with stdout and stderr in one pipe, optionally under a file-size limit (with SIGXFSZ
// at its default, so that only the renderer's own handling keeps it alive) and with a callback that
// runs while the renderer does.
Run runRender (const juce::StringArray& arguments, rlim_t fileSizeLimit = RLIM_INFINITY,
               const std::function<void (pid_t)>& whileRunning = {})
{
    std::vector<std::string> texts{ CORVANE_RENDER_EXECUTABLE };
    for (const auto& argument : arguments)
        texts.push_back (argument.toStdString());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back (text.data());
    argv.push_back (nullptr);

    int channel[2];
    if (::pipe (channel) != 0)
        return {};
    const auto child = ::fork();
    if (child == 0)
    {
        ::dup2 (channel[1], STDOUT_FILENO);
        ::dup2 (channel[1], STDERR_FILENO);
        ::close (channel[0]);
        ::close (channel[1]);
        ::signal (SIGXFSZ, SIG_DFL);
        if (fileSizeLimit != RLIM_INFINITY)
        {
            rlimit limit{ fileSizeLimit, fileSizeLimit };
            ::setrlimit (RLIMIT_FSIZE, &limit);
        }
        ::execv (argv[0], argv.data());
        ::_exit (127);
    }
    ::close (channel[1]);
    if (whileRunning)
        whileRunning (child);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read (channel[0], buffer, sizeof (buffer))) > 0;)
        output.append (buffer, static_cast<size_t> (n));
    ::close (channel[0]);
    Run run;
    ::waitpid (child, &run.status, 0);
    run.output = juce::String::fromUTF8 (output.data(), static_cast<int> (output.size()));
    return run;
}

// Our own WAV synthesis, with every header field open to lies.
struct WavSpec
{
    int format = 1; // 1 integer, 3 float, 0xfffe extensible
    juce::uint32 channels = 2;
    juce::uint32 rate = 48000;
    int bits = 16;
    int frames = 4800;
    std::optional<juce::uint32> claimedDataBytes; // what the data chunk says; the real size otherwise
    int extensibleFormat = 1;
};

double testSignal (int channel, int frame)
{
    return 0.6 * std::sin (0.013 * frame * (channel + 1)) + 0.3 * std::sin (0.0021 * frame);
}

// The value a sample of the given WAV format carries for testSignal, as a float; an independent reading of
// the integer formats: full scale is 2^(bits-1), 8-bit samples are offset by 128.
double quantised (const WavSpec& spec, int channel, int frame)
{
    const auto value = testSignal (channel, frame);
    const auto isFloat = spec.format == 3 || (spec.format == 0xfffe && spec.extensibleFormat == 3);
    if (isFloat)
        return spec.bits == 32 ? static_cast<double> (static_cast<float> (value)) : value;
    const auto scale = std::ldexp (1.0, spec.bits - 1);
    return std::round (value * scale) / scale;
}

juce::MemoryBlock synthesiseWav (const WavSpec& spec)
{
    juce::MemoryOutputStream data;
    const auto bytes = spec.bits / 8;
    const auto isFloat = spec.format == 3 || (spec.format == 0xfffe && spec.extensibleFormat == 3);
    const auto writtenChannels = std::min<juce::uint32> (spec.channels, 16);
    for (int i = 0; i < spec.frames; ++i)
        for (juce::uint32 c = 0; c < writtenChannels; ++c)
        {
            const auto value = quantised (spec, static_cast<int> (c), i);
            if (isFloat && bytes == 4)
                data.writeFloat (static_cast<float> (value));
            else if (isFloat)
                data.writeDouble (value);
            else
            {
                const auto q =
                    static_cast<juce::int64> (std::llround (value * std::ldexp (1.0, spec.bits - 1)));
                for (int b = 0; b < bytes; ++b)
                    data.writeByte (static_cast<char> (bytes == 1 ? (q + 128) : (q >> (8 * b)) & 0xff));
            }
        }

    const auto extensible = spec.format == 0xfffe;
    juce::MemoryOutputStream fmt;
    fmt.writeShort (static_cast<short> (spec.format));
    fmt.writeShort (static_cast<short> (spec.channels));
    fmt.writeInt (static_cast<int> (spec.rate));
    fmt.writeInt (static_cast<int> (spec.rate * spec.channels * static_cast<juce::uint32> (bytes)));
    fmt.writeShort (static_cast<short> (spec.channels * static_cast<juce::uint32> (bytes)));
    fmt.writeShort (static_cast<short> (spec.bits));
    if (extensible)
    {
        fmt.writeShort (22);
        fmt.writeShort (static_cast<short> (spec.bits));
        fmt.writeInt (0);
        fmt.writeShort (static_cast<short> (spec.extensibleFormat));
        const unsigned char tail[] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
        fmt.write (tail, sizeof (tail));
    }

    juce::MemoryOutputStream file;
    file.write ("RIFF", 4);
    file.writeInt (static_cast<int> (4 + 8 + fmt.getDataSize() + 8 + data.getDataSize()));
    file.write ("WAVE", 4);
    file.write ("fmt ", 4);
    file.writeInt (static_cast<int> (fmt.getDataSize()));
    file << fmt.getMemoryBlock();
    file.write ("data", 4);
    file.writeInt (
        static_cast<int> (spec.claimedDataBytes.value_or (static_cast<juce::uint32> (data.getDataSize()))));
    file << data.getMemoryBlock();
    return file.getMemoryBlock();
}

void writeWav (const juce::File& file, const WavSpec& spec)
{
    const auto block = synthesiseWav (spec);
    ASSERT_TRUE (file.replaceWithData (block.getData(), block.getSize()));
}

std::unique_ptr<juce::AudioFormatReader> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (file.createInputStream().release(), true));
}

bool isFifo (const juce::File& file)
{
    struct stat status
    {
    };
    return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode);
}
} // namespace

// Bypassed, the output holds the input's samples: every sample format is read as its own definition
// says, 64-bit float included.
TEST (RenderFiles, ReadsEverySampleFormatExactly)
{
    cvl::test::TemporaryFolder folder;
    struct Case
    {
        const char* what;
        int format, bits, extensibleFormat;
        double tolerance;
    };
    const Case cases[] = {
        { "8-bit integer", 1, 8, 1, 0.0 },           { "16-bit integer", 1, 16, 1, 0.0 },
        { "24-bit integer", 1, 24, 1, 0.0 },         { "32-bit integer", 1, 32, 1, 1.0e-7 },
        { "32-bit float", 3, 32, 1, 0.0 },           { "64-bit float", 3, 64, 1, 1.0e-7 },
        { "extensible 24-bit", 0xfffe, 24, 1, 0.0 }, { "extensible 64-bit float", 0xfffe, 64, 3, 1.0e-7 }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WavSpec spec;
        spec.format = c.format;
        spec.bits = c.bits;
        spec.extensibleFormat = c.extensibleFormat;
        const auto input = folder.child ("in.wav");
        const auto output = folder.child ("out.wav");
        writeWav (input, spec);
        const auto run =
            runRender ({ "--set", "Bypass=1", input.getFullPathName(), output.getFullPathName() });
        ASSERT_EQ (run.exitCode(), 0) << run.output;

        const auto reader = readWav (output);
        ASSERT_NE (reader, nullptr);
        ASSERT_EQ (reader->lengthInSamples, spec.frames);
        juce::AudioBuffer<float> rendered (2, spec.frames);
        reader->read (&rendered, 0, spec.frames, 0, true, true);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < spec.frames; ++i)
                ASSERT_NEAR (rendered.getSample (ch, i), quantised (spec, ch, i), c.tolerance)
                    << "channel " << ch << " frame " << i;
    }
}

TEST (RenderFiles, HostileHeadersAreRefusedClearlyOrRenderedAsFarAsTheFileGoes)
{
    cvl::test::TemporaryFolder folder;
    const auto output = folder.child ("out.wav");
    struct Case
    {
        const char* what;
        std::function<void (WavSpec&)> change;
        const char* message;
    };
    const Case cases[] = {
        { "a rate of 2^31-1 Hz", [] (WavSpec& s) { s.rate = 2147483647u; }, "2147483647 Hz" },
        { "a rate of several MHz", [] (WavSpec& s) { s.rate = 5000000; }, "5000000 Hz" },
        { "a rate of 0 Hz", [] (WavSpec& s) { s.rate = 0; }, "0 Hz" },
        { "65535 channels", [] (WavSpec& s) { s.channels = 65535; }, "65535 channels" },
        { "no channels", [] (WavSpec& s) { s.channels = 0; }, "0 channels" },
        { "12-bit samples", [] (WavSpec& s) { s.bits = 12; }, "unsupported sample format" },
        { "16-bit float", [] (WavSpec& s) { s.format = 3; }, "unsupported sample format" },
        { "a compressed format", [] (WavSpec& s) { s.format = 2; }, "unsupported sample format" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WavSpec spec;
        c.change (spec);
        const auto input = folder.child ("hostile.wav");
        writeWav (input, spec);
        const auto run = runRender ({ input.getFullPathName(), output.getFullPathName() });
        EXPECT_EQ (run.exitCode(), 1) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_TRUE (run.output.contains (input.getFullPathName())) << run.output;
        EXPECT_FALSE (output.exists());
        EXPECT_EQ (entryNames (folder.get()), juce::StringArray ("hostile.wav"));
    }

    // A data chunk that claims 4 GB in a small file: rendered as far as the file goes, with a warning.
    WavSpec spec;
    spec.claimedDataBytes = 0xfffffff0u;
    const auto input = folder.child ("short.wav");
    writeWav (input, spec);
    const auto run = runRender ({ input.getFullPathName(), output.getFullPathName() });
    ASSERT_EQ (run.exitCode(), 0) << run.output;
    EXPECT_TRUE (run.output.contains ("warning")) << run.output;
    EXPECT_TRUE (run.output.contains (input.getFullPathName())) << run.output;
    const auto reader = readWav (output);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, spec.frames);
}

TEST (RenderFiles, OptionsOutOfBoundsAreRefusedBeforeAnythingIsWritten)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("in.wav");
    writeWav (input, WavSpec{});
    const auto output = folder.child ("out.wav");
    for (const auto* tail : { "1e15", "3600.5", "-1", "inf", "nan" })
    {
        SCOPED_TRACE (tail);
        const auto run = runRender ({ "--tail", tail, input.getFullPathName(), output.getFullPathName() });
        EXPECT_EQ (run.exitCode(), 2) << run.output;
        EXPECT_TRUE (run.output.contains ("tail must be a number of seconds from 0 to 3600")) << run.output;
        EXPECT_FALSE (output.exists());
    }
}

// A FIFO or a device at the output path is refused without blocking and stays what it was.
TEST (RenderFiles, AnOutputThatIsNotARegularFileIsRefused)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("in.wav");
    writeWav (input, WavSpec{});
    const auto fifo = folder.child ("fifo.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto deviceLink = folder.child ("null.wav");
    ASSERT_EQ (::symlink ("/dev/null", deviceLink.getFullPathName().toRawUTF8()), 0);
    const auto state = folder.child ("state-fifo");
    ASSERT_EQ (::mkfifo (state.getFullPathName().toRawUTF8(), 0644), 0);
    const auto before = entryNames (folder.get());

    const juce::StringArray runs[] = { { input.getFullPathName(), fifo.getFullPathName() },
                                       { input.getFullPathName(), deviceLink.getFullPathName() },
                                       { input.getFullPathName(), "/dev/null" },
                                       { "--save-state", state.getFullPathName() } };
    for (const auto& arguments : runs)
    {
        SCOPED_TRACE (arguments.joinIntoString (" "));
        const auto run = runRender (arguments);
        EXPECT_EQ (run.exitCode(), 1) << run.output;
        EXPECT_TRUE (run.output.contains ("not a regular file")) << run.output;
        EXPECT_TRUE (run.output.contains (arguments[arguments.size() - 1])) << run.output;
    }
    EXPECT_TRUE (isFifo (fifo));
    EXPECT_TRUE (isFifo (state));
    EXPECT_TRUE (deviceLink.isSymbolicLink());
    EXPECT_EQ (entryNames (folder.get()), before);
}

// SIGINT, SIGTERM or SIGHUP in the middle of a render: the renderer ends by that signal, its temporary
// file is gone and the previous output is untouched.
TEST (RenderFiles, AnInterruptedRenderLeavesNoTemporaryFileAndTheOldOutput)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("in.wav");
    writeWav (input, WavSpec{});
    const auto output = folder.child ("out.wav");
    ASSERT_TRUE (output.replaceWithText ("previous output"));
    const auto before = entryNames (folder.get());

    for (const auto signal : { SIGINT, SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (signal);
        auto sawTemporary = false;
        // An hour of tail is far longer than the test waits.
        const auto run =
            runRender ({ "--tail", "3600", input.getFullPathName(), output.getFullPathName() }, RLIM_INFINITY,
                       [&] (pid_t child)
                       {
                           const auto end = juce::Time::getMillisecondCounter() + 60000;
                           while (! sawTemporary && juce::Time::getMillisecondCounter() < end)
                           {
                               sawTemporary = entryNames (folder.get()).size() > before.size();
                               if (! sawTemporary)
                                   juce::Thread::sleep (10);
                           }
                           // Let it write for a moment, so that the temporary file holds audio.
                           juce::Thread::sleep (200);
                           ::kill (child, signal);
                       });
        EXPECT_TRUE (sawTemporary);
        EXPECT_EQ (run.signal(), signal) << run.output;
        EXPECT_EQ (output.loadFileAsString(), "previous output");
        EXPECT_EQ (entryNames (folder.get()), before);
    }
}

// A file-size limit stops the output part way, as a full disk does: the render fails with the reason,
// and the old output and no temporary file remain. The same for a saved state.
TEST (RenderFiles, AFullFileSystemFailsWithTheReasonAndKeepsTheOldFile)
{
    cvl::test::TemporaryFolder folder;
    const auto input = folder.child ("in.wav");
    WavSpec spec;
    spec.frames = 48000; // 384 KB of float output
    writeWav (input, spec);
    const auto output = folder.child ("out.wav");
    ASSERT_TRUE (output.replaceWithText ("previous output"));
    const auto state = folder.child ("state.corvane");
    ASSERT_TRUE (state.replaceWithText ("previous state"));
    const auto before = entryNames (folder.get());

    struct Case
    {
        juce::StringArray arguments;
        juce::File target;
        const char* old;
    };
    const Case cases[] = {
        { { input.getFullPathName(), output.getFullPathName() }, output, "previous output" },
        { { "--save-state", state.getFullPathName() }, state, "previous state" }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target.getFileName());
        const auto run = runRender (c.arguments, 16384);
        EXPECT_EQ (run.exitCode(), 1) << run.output;
        EXPECT_TRUE (run.output.contains ("File too large")) << run.output;
        EXPECT_TRUE (run.output.contains (c.target.getFullPathName())) << run.output;
        EXPECT_FALSE (run.output.contains ("rendered")) << run.output;
        EXPECT_EQ (c.target.loadFileAsString(), c.old);
        EXPECT_EQ (entryNames (folder.get()), before);
    }

    // A real full disk, where this process may mount a small tmpfs.
    cvl::test::ScopedTmpfs tmpfs (folder.child ("small"), "64k");
    if (tmpfs.isMounted())
    {
        const auto full = folder.child ("small/out.wav");
        const auto run = runRender ({ input.getFullPathName(), full.getFullPathName() });
        EXPECT_EQ (run.exitCode(), 1) << run.output;
        EXPECT_TRUE (run.output.contains ("No space left on device")) << run.output;
        EXPECT_TRUE (entryNames (folder.child ("small")).isEmpty());
    }
}

// On a terminal (a pseudo-terminal from script(1) here) a render that takes a while shows one updating
// line with the real-time factor; --quiet shows nothing, and neither does a pipe (every other test).
TEST (RenderFiles, ShowsProgressOnATerminalOnlyWhenNotQuiet)
{
    if (! juce::File ("/usr/bin/script").existsAsFile() || ! juce::File ("/usr/bin/timeout").existsAsFile())
        GTEST_SKIP() << "script(1) and timeout(1) are needed for a terminal";
    // Eight channels at 192 kHz: an hour of tail takes far longer than the six seconds waited, also on a
    // fast machine.
    WavSpec spec;
    spec.channels = 8;
    spec.rate = 192000;

    // Both runs at once, each in its own folder, so that the test waits the six seconds only once.
    struct Run
    {
        bool quiet = false;
        cvl::test::TemporaryFolder folder;
        juce::ChildProcess process;
    };
    Run runs[2];
    runs[1].quiet = true;
    for (auto& run : runs)
    {
        const auto input = run.folder.child ("in.wav");
        writeWav (input, spec);
        // Interrupted after six seconds of an hour-long tail; the progress line shows after two.
        const auto command = "timeout -s INT 6 '" + juce::String (CORVANE_RENDER_EXECUTABLE) +
                             "' --tail 3600 " + (run.quiet ? "--quiet " : "") + "'" +
                             input.getFullPathName() + "' '" +
                             run.folder.child ("out.wav").getFullPathName() + "'";
        ASSERT_TRUE (
            run.process.start (juce::StringArray{ "/usr/bin/script", "-qfec", command, "/dev/null" }));
    }
    for (auto& run : runs)
    {
        SCOPED_TRACE (run.quiet ? "quiet" : "not quiet");
        const auto text = run.process.readAllProcessOutput();
        run.process.waitForProcessToFinish (60000);
        EXPECT_EQ (text.contains ("x real time"), ! run.quiet) << text;
        EXPECT_EQ (text.contains ("\rrendering out.wav: "), ! run.quiet) << text;
        EXPECT_FALSE (run.folder.child ("out.wav").exists());
        EXPECT_EQ (entryNames (run.folder.get()), juce::StringArray ("in.wav"));
    }
}
