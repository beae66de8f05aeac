#pragma once

namespace exl
{
// Replaces a file only once its new content is complete and on disk. The content goes to a temporary
// file in the target's folder; every write is checked, and commit flushes it to disk and renames it over
// the target. On any failure (a full disk, a refused permission, a read-only file system, a file-size
// limit) the old file stays as it was, the temporary file is removed and the caller gets the reason.
// Only a regular file, or a link to one, is ever replaced: a FIFO or a device node in the target's place
// is refused. Any thread; one object per file written.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter (const juce::File& target);
    // Removes the temporary file unless the content was committed.
    ~AtomicFileWriter();

    // Creates the temporary file. Fails with the reason.
    [[nodiscard]] juce::Result open();

    // Appends at the current position. After the first failure every call fails; the reason comes back
    // from commit.
    bool write (const void* data, size_t size);
    // Moves the write position, for formats that fill in a header at the end.
    bool setPosition (juce::int64 position);
    [[nodiscard]] juce::int64 getPosition() const noexcept { return position; }

    // The reason of the first failed write, empty while all went well.
    [[nodiscard]] juce::String getFailureReason() const;

    // Flushes the content to disk and puts it in the target's place; on failure discards it.
    [[nodiscard]] juce::Result commit();
    // Removes the temporary file; the target stays as it was.
    void discard() noexcept;

    // The file that is replaced: the target, or the file a link at the target points to.
    [[nodiscard]] const juce::File& getDestination() const noexcept { return destination; }
    // Empty unless a temporary file exists.
    [[nodiscard]] const juce::String& getTemporaryPath() const noexcept { return temporaryPath; }

    // The whole job for content that is already in memory.
    [[nodiscard]] static juce::Result replaceWithData (const juce::File& target, const void* data,
                                                       size_t size);

    // Gives a file a new name in one step that never replaces a file already there, also when one
    // appears between a check and the rename. Fails with the reason.
    [[nodiscard]] static juce::Result renameWithoutReplacing (const juce::File& from, const juce::File& to);

private:
    bool fail (int errorNumber);

    juce::File target, destination;
    juce::String temporaryPath;
    int descriptor = -1;
    juce::int64 position = 0;
    int firstError = 0;

    JUCE_DECLARE_NON_COPYABLE (AtomicFileWriter)
};
} // namespace exl
