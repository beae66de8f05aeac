/*
 * Parses a RIFF or RF64 WAV header chunk by chunk until the data chunk is found. It checks the
 * format, rate and channel count, then leaves the file at the first sample. Each later read pulls
 * interleaved bytes for up to the requested frames, decodes every sample to a float, and clears
 * what lies past the real end. frames holds the frames the file really contains and shrinks if a
 * read comes up short; position counts the frames handed out so far.
 */
#include "WavInput.h"

#include <array>
#include <cstring>

namespace cvl::render
{
namespace
{
    // Bounds the chunk walk so that a file of endless small chunks ends in an error instead of a
    // long scan.
    constexpr int maxChunksBeforeData = 4096;
    // In RF64 this value in the data chunk's 32-bit size means the real size is in the ds64 chunk.
    constexpr juce::uint32 unknownSize = 0xffffffffu;
    constexpr int pcmFormat = 1;
    constexpr int floatFormat = 3;
    constexpr int extensibleFormat = 0xfffe;
    // The part of an extensible format's sub-format GUID after its leading format code.
    constexpr std::array<unsigned char, 14> subFormatTail{ 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                           0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

    // WAV fields are little-endian and are assembled byte by byte, so the host's byte order does
    // not matter.
    juce::uint32 le32 (const unsigned char* p)
    {
        return static_cast<juce::uint32> (p[0]) | static_cast<juce::uint32> (p[1]) << 8 |
               static_cast<juce::uint32> (p[2]) << 16 | static_cast<juce::uint32> (p[3]) << 24;
    }
    int le16 (const unsigned char* p) { return p[0] | p[1] << 8; }
    juce::uint64 le64 (const unsigned char* p)
    {
        return static_cast<juce::uint64> (le32 (p)) | static_cast<juce::uint64> (le32 (p + 4)) << 32;
    }
    bool is (const unsigned char* p, const char* id) { return std::memcmp (p, id, 4) == 0; }

    float sampleAt (const unsigned char* p, int bytesPerSample, bool isFloat)
    {
        // Float samples are copied bit for bit from their little-endian pattern; 64-bit ones are
        // narrowed to float.
        if (isFloat && bytesPerSample == 4)
        {
            float value;
            const auto bits = le32 (p);
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }
        if (isFloat)
        {
            double value;
            const auto bits = le64 (p);
            std::memcpy (&value, &bits, sizeof (value));
            return static_cast<float> (value);
        }
        switch (bytesPerSample)
        {
            case 1:
                // 8-bit samples are unsigned around 128: 0 gives -1.0, 128 gives 0.0 and 255 gives
                // 127/128.
                return static_cast<float> (static_cast<int> (p[0]) - 128) / 128.0f;
            case 2:
                return static_cast<float> (static_cast<juce::int16> (le16 (p))) / 32768.0f;
            case 3:
            {
                // The three bytes at the top of a 32-bit word, shifted down with their sign.
                const auto word = static_cast<juce::uint32> (p[0]) << 8 |
                                  static_cast<juce::uint32> (p[1]) << 16 |
                                  static_cast<juce::uint32> (p[2]) << 24;
                // Putting the bytes at the top of the word and shifting back carries the sign:
                // bytes 00 00 80 give 0x80000000, which shifts to -8388608, or -1.0.
                return static_cast<float> (static_cast<juce::int32> (word) >> 8) / 8388608.0f;
            }
            default:
                // 32-bit integers are divided in double, where every value is exact, before being
                // narrowed to float.
                return static_cast<float> (static_cast<double> (static_cast<juce::int32> (le32 (p))) /
                                           2147483648.0);
        }
    }
} // namespace

WavInput::WavInput (const juce::File& fileToRead) : file (fileToRead)
{
    if (const auto opened = input.open (file); opened.failed())
        throw RenderError{ "cannot read input file " + file.getFullPathName() + ": " +
                           opened.getErrorMessage() };
    readHeader();
}

RenderError WavInput::error (const juce::String& reason) const
{
    return { "input " + file.getFullPathName() + ": " + reason };
}

void WavInput::readHeader()
{
    // Built once and thrown for every check that finds the file is not a WAV at all.
    const auto notWav = RenderError{ "input is not a readable WAV file: " + file.getFullPathName() };
    std::array<unsigned char, 12> riff{};
    if (input.read (riff.data(), riff.size()) != static_cast<juce::int64> (riff.size()) ||
        ! (is (riff.data(), "RIFF") || is (riff.data(), "RF64")) || ! is (riff.data() + 8, "WAVE"))
        throw notWav;
    const auto isRF64 = is (riff.data(), "RF64");

    const auto fileSize = input.getSize();
    juce::int64 offset = static_cast<juce::int64> (riff.size());
    juce::uint64 rf64DataSize = 0;
    bool haveFormat = false;
    int format = 0, bitsPerSample = 0;
    juce::uint32 channelCount = 0, rate = 0;

    for (int chunk = 0;; ++chunk)
    {
        std::array<unsigned char, 8> header{};
        // Running off the file before a data chunk reports missing audio if a format chunk was
        // seen, and otherwise reports that the file is not a WAV.
        if (chunk >= maxChunksBeforeData || ! input.seek (offset) ||
            input.read (header.data(), header.size()) != static_cast<juce::int64> (header.size()))
            throw haveFormat ? error ("no audio data") : notWav;
        const auto size = le32 (header.data() + 4);
        const auto body = offset + static_cast<juce::int64> (header.size());

        // A ds64 chunk is read only in an RF64 file; anywhere else it is skipped like any unknown
        // chunk.
        if (is (header.data(), "ds64") && isRF64)
        {
            std::array<unsigned char, 24> ds64{};
            if (size < ds64.size() ||
                input.read (ds64.data(), ds64.size()) != static_cast<juce::int64> (ds64.size()))
                throw notWav;
            // The 64-bit data size follows the 64-bit RIFF size in the ds64 body.
            rf64DataSize = le64 (ds64.data() + 8);
        }
        else if (is (header.data(), "fmt "))
        {
            std::array<unsigned char, 40> fmt{};
            // Reads at most 40 bytes, and a shorter chunk must still hold the 16 basic bytes; the
            // rest of a longer chunk is skipped by the offset step at the end of the loop.
            const auto wanted = std::min<juce::uint32> (size, static_cast<juce::uint32> (fmt.size()));
            if (size < 16 || input.read (fmt.data(), wanted) != static_cast<juce::int64> (wanted))
                throw notWav;
            format = le16 (fmt.data());
            channelCount = static_cast<juce::uint32> (le16 (fmt.data() + 2));
            rate = le32 (fmt.data() + 4);
            bitsPerSample = le16 (fmt.data() + 14);
            if (format == extensibleFormat)
            {
                // An extensible format needs all 40 bytes. Its real format code is taken from the
                // start of the sub-format, and the rest of the sub-format must equal
                // subFormatTail.
                if (size < fmt.size() ||
                    std::memcmp (fmt.data() + 26, subFormatTail.data(), subFormatTail.size()) != 0)
                    throw error ("unsupported extensible sample format");
                format = le16 (fmt.data() + 24);
            }
            haveFormat = true;
        }
        else if (is (header.data(), "data"))
        {
            // The format must come before the data, because sizes are derived from it here and the
            // walk ends at the data chunk.
            if (! haveFormat)
                throw error ("no format chunk before the audio data");
            dataOffset = body;
            const auto claimedBytes =
                isRF64 && size == unknownSize ? rf64DataSize : static_cast<juce::uint64> (size);
            // Counts what the file holds after the data header, clamped to at least 0, so a
            // cut-off file gives fewer frames than the header claims.
            const auto availableBytes =
                static_cast<juce::uint64> (std::max<juce::int64> (0, fileSize - body));

            if (channelCount < 1 || channelCount > static_cast<juce::uint32> (maxChannels))
                throw RenderError{ "input has " + juce::String (static_cast<int> (channelCount)) +
                                   " channels; 1 to 11 are supported: " + file.getFullPathName() };
            if (rate < minSampleRate || rate > maxSampleRate)
                throw error ("sample rate of " + juce::String (static_cast<juce::int64> (rate)) +
                             " Hz; 1 Hz to 768000 Hz are supported");
            const auto integer = format == pcmFormat && (bitsPerSample == 8 || bitsPerSample == 16 ||
                                                         bitsPerSample == 24 || bitsPerSample == 32);
            const auto floating = format == floatFormat && (bitsPerSample == 32 || bitsPerSample == 64);
            if (! integer && ! floating)
                throw error ("unsupported sample format (format " + juce::String (format) + ", " +
                             juce::String (bitsPerSample) +
                             " bits); 8, 16, 24 or 32-bit integer and 32 or 64-bit float are read");

            channels = static_cast<int> (channelCount);
            sampleRate = static_cast<double> (rate);
            bytesPerSample = bitsPerSample / 8;
            isFloat = floating;
            // Example: stereo 24-bit is 6 bytes per frame, so a claimed 600 bytes of which only
            // 300 exist gives claimedFrames 100 and frames 50.
            const auto bytesPerFrame = static_cast<juce::uint64> (channels * bytesPerSample);
            claimedFrames = static_cast<juce::int64> (claimedBytes / bytesPerFrame);
            frames = static_cast<juce::int64> (std::min (claimedBytes, availableBytes) / bytesPerFrame);
            // Leaves the file at the first sample, where read starts.
            if (! input.seek (dataOffset))
                throw error (exl::describeSystemError (input.getLastError()));
            return;
        }
        // Chunks are padded to an even length: a 17-byte body is followed by one pad byte, so the
        // next header is 18 bytes after the body starts.
        offset = body + static_cast<juce::int64> (size) + static_cast<juce::int64> (size & 1);
    }
}

void WavInput::read (juce::AudioBuffer<float>& buffer, int numFrames)
{
    jassert (buffer.getNumChannels() >= channels && buffer.getNumSamples() >= numFrames);
    // Example: with frames 1000, position 900 and 512 requested, 100 frames are read and frames
    // 100 to 511 of the buffer are cleared.
    const auto available = static_cast<int> (std::clamp<juce::int64> (frames - position, 0, numFrames));
    const auto bytesPerFrame = static_cast<size_t> (channels * bytesPerSample);
    bytes.resize (static_cast<size_t> (available) * bytesPerFrame);
    if (available > 0)
    {
        const auto got = input.read (bytes.data(), bytes.size());
        if (got < 0)
            throw error (exl::describeSystemError (input.getLastError()));
        // A file cut while it is read ends here, as one that was short from the start.
        if (got < static_cast<juce::int64> (bytes.size()))
        {
            // frames is cut to the whole frames that arrived, so later calls read nothing more;
            // the missing bytes of this block are zero-filled before decoding.
            frames = position + got / static_cast<juce::int64> (bytesPerFrame);
            std::fill (bytes.begin() + got, bytes.end(), 0);
        }
    }
    decode (buffer, available);
    // Frames past the available ones are cleared in every file channel, so a finished or short
    // file yields silence.
    for (int c = 0; c < channels; ++c)
        buffer.clear (c, available, numFrames - available);
    position += available;
}

void WavInput::decode (juce::AudioBuffer<float>& buffer, int numFrames) const
{
    const auto* frame = bytes.data();
    // Bytes are interleaved, one sample per channel in each frame, so the pointer steps one sample
    // at a time across the channels and then on to the next frame.
    for (int i = 0; i < numFrames; ++i)
        for (int c = 0; c < channels; ++c, frame += bytesPerSample)
            buffer.setSample (c, i, sampleAt (frame, bytesPerSample, isFloat));
}
} // namespace cvl::render
