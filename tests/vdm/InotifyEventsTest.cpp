/*
 * Builds a byte buffer laid out as the kernel returns inotify records and checks that
 * decodeInotifyEvents yields one event per complete record, in order, with names stripped of their
 * NUL padding. It also checks that a truncated final record and an empty buffer are handled
 * without reading beyond the bytes.
 */
#include <vdm_directory/vdm_directory.h>

#include <gtest/gtest.h>

#include <sys/inotify.h>

namespace
{
// Appends one record as the kernel lays it out: the header, then the name padded with NULs.
void append (std::vector<char>& bytes, int watch, uint32_t mask, uint32_t cookie, const std::string& name,
             uint32_t paddedLength)
{
    inotify_event header{};
    header.wd = watch;
    header.mask = mask;
    header.cookie = cookie;
    header.len = paddedLength;
    const auto* raw = reinterpret_cast<const char*> (&header);
    bytes.insert (bytes.end(), raw, raw + sizeof (header));
    // The name must fit within paddedLength; the rest of the block stays NUL, and len counts the
    // padding as the kernel's does.
    std::vector<char> padded (paddedLength, '\0');
    std::copy (name.begin(), name.end(), padded.begin());
    bytes.insert (bytes.end(), padded.begin(), padded.end());
}
} // namespace

TEST (InotifyEvents, RecordsAreDecodedInOrderWithTheirPaddedNames)
{
    std::vector<char> bytes;
    append (bytes, 3, IN_CREATE, 0, "a.corvane", 16);
    append (bytes, 3, IN_MOVED_FROM, 7, "old", 16);
    append (bytes, 4, IN_MOVED_TO | IN_ISDIR, 7, "new folder", 32);
    append (bytes, 3, IN_DELETE_SELF, 0, "", 0);
    append (bytes, -1, IN_Q_OVERFLOW, 0, "", 0);

    const auto events = vdm::decodeInotifyEvents (bytes);
    ASSERT_EQ (events.size(), 5u);
    EXPECT_EQ (events[0].watch, 3);
    EXPECT_EQ (events[0].name, "a.corvane");
    EXPECT_EQ (events[1].cookie, 7u);
    EXPECT_EQ (events[2].mask, static_cast<uint32_t> (IN_MOVED_TO | IN_ISDIR));
    EXPECT_EQ (events[2].name, "new folder");
    EXPECT_TRUE (events[3].name.empty());
    EXPECT_EQ (events[4].watch, -1);
    EXPECT_EQ (events[4].mask, static_cast<uint32_t> (IN_Q_OVERFLOW));

    // A record cut off at the end is dropped, never read past.
    bytes.resize (bytes.size() - 1);
    // Dropping one byte cuts the final overflow record, which has no name, so only its header
    // falls short and four events remain.
    EXPECT_EQ (vdm::decodeInotifyEvents (bytes).size(), 4u);
    EXPECT_TRUE (vdm::decodeInotifyEvents ({}).empty());
}
