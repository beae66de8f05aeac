#pragma once

#include "RenderError.h"

#include <exl_processor/exl_processor.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace cvl::render
{
// The rendered 32-bit float WAV file, written through the safe writer: it takes the target's place only
// when complete and on disk; a failed or interrupted render leaves the old file (if any) as it was and
// no temporary file. Anything at the target that is not a regular file is refused.
class WavOutput
{
public:
    // Throws RenderError naming the file and the reason.
    WavOutput (const juce::File& target, double sampleRate, int channels);
    ~WavOutput();

    // Writes frames [startFrame, startFrame + numFrames) of the buffer; nothing when numFrames is 0.
    void write (const juce::AudioBuffer<float>& buffer, int startFrame, int numFrames);
    // Completes the header, flushes to disk and renames; throws on failure.
    void commit();

private:
    [[nodiscard]] RenderError error (const juce::String& reason) const;

    juce::File target;
    exl::AtomicFileWriter file;
    std::unique_ptr<juce::AudioFormatWriter> writer;

    JUCE_DECLARE_NON_COPYABLE (WavOutput)
};

// Writes bytes (a saved state) through the safe writer; throws RenderError naming the file and reason.
void writeFileSafely (const juce::File& target, const juce::MemoryBlock& content, const juce::String& what);
} // namespace cvl::render
