#pragma once

namespace exl
{
// Reads a whole small file (a preset, a state) into memory, with a size limit far above anything
// real, so that a huge or endless file costs no more than the limit. Only regular files are read.
class BoundedFileReader
{
public:
    // A full state is about 39 KB.
    static constexpr size_t defaultLimitBytes = 1 << 20;

    // Fails with the reason: the system's words, "not a regular file" or "larger than ... bytes".
    [[nodiscard]] static juce::Result read (const juce::File& file, juce::MemoryBlock& destination,
                                            size_t limitBytes = defaultLimitBytes);
};
} // namespace exl
