#pragma once

namespace exl
{
// A stream over an AtomicFileWriter for code that writes through juce::OutputStream (an audio format
// writer, which also moves back to fill in its header). The writer stays with the caller, who commits
// it once the stream's user is done.
class AtomicFileOutputStream final : public juce::OutputStream
{
public:
    explicit AtomicFileOutputStream (AtomicFileWriter& writerToUse) : writer (writerToUse) {}

    void flush() override {}
    bool setPosition (juce::int64 newPosition) override { return writer.setPosition (newPosition); }
    juce::int64 getPosition() override { return writer.getPosition(); }
    bool write (const void* data, size_t numBytes) override { return writer.write (data, numBytes); }

private:
    AtomicFileWriter& writer;

    JUCE_DECLARE_NON_COPYABLE (AtomicFileOutputStream)
};
} // namespace exl
