#pragma once

#include "RenderError.h"

#include <exl_processor/exl_processor.h>

namespace cvl::render
{
// Reads a WAV file (RIFF or RF64) of 8, 16, 24 or 32-bit integer or 32 or 64-bit float samples,
// block by block. The header is checked before anything is rendered: 1 to 11 channels, a rate of 1 Hz
// to 768 kHz, a known sample format, and a data length that the file really holds (a header that
// claims more is believed only as far as the file goes).
//
// Our own reader rather than the framework's: that one reads no 64-bit float, takes channel counts
// above 32767 and rates from 2^31 as negative numbers, and believes the header's data length.
class WavInput
{
public:
    static constexpr int maxChannels = 11;
    static constexpr double minSampleRate = 1.0;
    static constexpr double maxSampleRate = 768000.0;

    // Throws RenderError naming the file and the reason.
    explicit WavInput (const juce::File& file);

    [[nodiscard]] int getNumChannels() const noexcept { return channels; }
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }
    // The frames the file really holds.
    [[nodiscard]] juce::int64 getLengthInFrames() const noexcept { return frames; }
    // The frames the header claims; more than getLengthInFrames() for a cut-off file.
    [[nodiscard]] juce::int64 getClaimedLengthInFrames() const noexcept { return claimedFrames; }

    // Reads the next frames into the start of each channel of the buffer; silence past the end.
    void read (juce::AudioBuffer<float>& buffer, int numFrames);

private:
    void readHeader();
    [[nodiscard]] RenderError error (const juce::String& reason) const;
    void decode (juce::AudioBuffer<float>& buffer, int numFrames) const;

    juce::File file;
    exl::ReadOnlyFile input;
    int channels = 0;
    double sampleRate = 0.0;
    int bytesPerSample = 0;
    bool isFloat = false;
    juce::int64 dataOffset = 0, frames = 0, claimedFrames = 0, position = 0;
    std::vector<unsigned char> bytes;
};
} // namespace cvl::render
