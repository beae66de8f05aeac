#pragma once

namespace exl
{
// An open regular file for reading. Opening never blocks and never touches anything but a regular file
// (or a link to one): a FIFO, a device node or a folder in its place is refused with a reason, so that a
// preset folder or a command line cannot make the caller wait on a pipe or read /dev/zero for ever.
class ReadOnlyFile
{
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile (ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator= (ReadOnlyFile&& other) noexcept;
    ReadOnlyFile (const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator= (const ReadOnlyFile&) = delete;

    // Fails with the system's reason, or "not a regular file".
    [[nodiscard]] juce::Result open (const juce::File& file);

    // Reads up to size bytes from the current position; fewer only at the end of the file. -1 and the
    // reason in lastError on failure.
    [[nodiscard]] juce::int64 read (void* destination, size_t size);
    [[nodiscard]] bool seek (juce::int64 position);

    [[nodiscard]] bool isOpen() const noexcept { return descriptor >= 0; }
    // The size when the file was opened.
    [[nodiscard]] juce::int64 getSize() const noexcept { return size; }
    [[nodiscard]] int getLastError() const noexcept { return lastError; }

private:
    void close() noexcept;

    int descriptor = -1;
    juce::int64 size = 0;
    int lastError = 0;
};
} // namespace exl
