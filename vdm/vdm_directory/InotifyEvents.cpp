/*
 * Splits the bytes of one read into records. Each record is a fixed inotify_event header followed
 * by header.len bytes of name, and decoding stops at the first record whose header or name would
 * run past the bytes.
 */
#include <sys/inotify.h>

namespace vdm
{
std::vector<InotifyEvent> decodeInotifyEvents (std::span<const char> bytes)
{
    std::vector<InotifyEvent> events;
    for (std::size_t offset = 0; offset + sizeof (inotify_event) <= bytes.size();)
    {
        inotify_event header;
        // The header is copied out because an offset into a char buffer need not be aligned for
        // inotify_event.
        std::memcpy (&header, bytes.data() + offset, sizeof (header));
        const auto end = offset + sizeof (inotify_event) + header.len;
        if (end > bytes.size())
            break;
        InotifyEvent event;
        event.watch = header.wd;
        event.mask = header.mask;
        event.cookie = header.cookie;
        if (header.len > 0)
        {
            // The name is padded with NULs to the record's length.
            const auto* name = bytes.data() + offset + sizeof (inotify_event);
            // strnlen stops at the first NUL padding byte; with no NUL the whole header.len is
            // taken.
            event.name.assign (name, ::strnlen (name, header.len));
        }
        events.push_back (std::move (event));
        offset = end;
    }
    return events;
}
} // namespace vdm
