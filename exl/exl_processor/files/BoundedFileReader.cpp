/*
 * Reads a whole file through ReadOnlyFile into one block, refusing it when it is over the limit at
 * open or while being read.
 */
namespace exl
{
juce::Result BoundedFileReader::read (const juce::File& file, juce::MemoryBlock& destination,
                                      size_t limitBytes)
{
    const auto tooLarge =
        juce::Result::fail ("larger than " + juce::String (static_cast<juce::int64> (limitBytes)) + " bytes");
    ReadOnlyFile input;
    if (const auto opened = input.open (file); opened.failed())
        return opened;
    if (input.getSize() > static_cast<juce::int64> (limitBytes))
        return tooLarge;

    // One byte more than the limit tells a file that grew since it was opened.
    juce::MemoryBlock block (limitBytes + 1);
    const auto got = input.read (block.getData(), block.getSize());
    if (got < 0)
        return juce::Result::fail (describeSystemError (input.getLastError()));
    // More than limitBytes read means the file grew after open; example: limit 1048576, 1000 bytes
    // at open, 1048577 read.
    if (got > static_cast<juce::int64> (limitBytes))
        return tooLarge;
    block.setSize (static_cast<size_t> (got));
    destination = std::move (block);
    return juce::Result::ok();
}
} // namespace exl
