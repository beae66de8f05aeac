/*
 * Writes a rendered 32-bit float WAV through an atomic file writer whose temporary path is
 * registered with SignalCleanup while it exists. The constructor opens and registers the file.
 * write streams frames through a JUCE WAV writer that sits on the writer's output stream. commit,
 * or the destructor, first releases the WAV writer, then commits or discards the file, then
 * unregisters it. writeFileSafely follows the same open, write, commit, forget order for a memory
 * block.
 */
#include "WavOutput.h"

#include "SignalCleanup.h"

namespace cvl::render
{
namespace
{
    constexpr int outputBitsPerSample = 32; // float

    // The safe writer's temporary file is removed on a signal as long as it exists.
    juce::Result openWatched (exl::AtomicFileWriter& file)
    {
        const SignalCleanup::ScopedBlock block;
        // Opening and registering happen inside the same ScopedBlock, and the path is registered
        // only after a successful open, so a failed open leaves nothing watched.
        auto opened = file.open();
        if (opened.wasOk())
            SignalCleanup::watch (file.getTemporaryPath());
        return opened;
    }
} // namespace

WavOutput::WavOutput (const juce::File& targetFile, double sampleRate, int channels)
    : target (targetFile), file (targetFile)
{
    // A throw here leaves the constructor, so the destructor does not run; openWatched registered
    // nothing in that case.
    if (const auto opened = openWatched (file); opened.failed())
        throw error (opened.getErrorMessage());
    juce::WavAudioFormat wav;
    // The WAV bytes go through the atomic writer's own stream, so the target is untouched until
    // commit.
    writer.reset (wav.createWriterFor (new exl::AtomicFileOutputStream (file), sampleRate,
                                       static_cast<unsigned int> (channels), outputBitsPerSample, {}, 0));
    if (writer == nullptr)
        throw error ("the WAV writer refused the format");
}

WavOutput::~WavOutput()
{
    // The WAV writer goes first: releasing it writes its last bytes through the stream into file,
    // which must still be open at that point.
    writer.reset();
    // After a successful commit this runs on an already committed writer; after a failed render it
    // drops the temporary file.
    file.discard();
    SignalCleanup::forget();
}

RenderError WavOutput::error (const juce::String& reason) const
{
    // For example, "cannot write output file /out/a.wav: disk full".
    return { "cannot write output file " + target.getFullPathName() + ": " + reason };
}

void WavOutput::write (const juce::AudioBuffer<float>& buffer, int startFrame, int numFrames)
{
    // A count of 0 never reaches the writer; a false return is explained by the file's recorded
    // failure when it has one.
    if (numFrames > 0 && ! writer->writeFromAudioSampleBuffer (buffer, startFrame, numFrames))
    {
        const auto reason = file.getFailureReason();
        throw error (reason.isNotEmpty() ? reason : juce::String ("the WAV writer failed"));
    }
}

void WavOutput::commit()
{
    // The header is completed as the writer goes; its writes are checked by the file like all others.
    writer.reset();
    const SignalCleanup::ScopedBlock block;
    const auto committed = file.commit();
    // Forgotten whether or not the commit worked, so a later signal does not act on a path that is
    // gone or renamed.
    SignalCleanup::forget();
    if (committed.failed())
        throw error (committed.getErrorMessage());
}

void writeFileSafely (const juce::File& target, const juce::MemoryBlock& content, const juce::String& what)
{
    exl::AtomicFileWriter file (target);
    auto result = openWatched (file);
    if (result.wasOk())
    {
        file.write (content.getData(), content.getSize());
        const SignalCleanup::ScopedBlock block;
        result = file.commit();
        SignalCleanup::forget();
    }
    else
        SignalCleanup::forget();
    if (result.failed())
        throw RenderError{ "cannot write " + what + " " + target.getFullPathName() + ": " +
                           result.getErrorMessage() };
}
} // namespace cvl::render
