#pragma once

namespace vdm
{
// One record read from an inotify descriptor. For a queue overflow the watch is negative and the mask
// holds IN_Q_OVERFLOW.
struct InotifyEvent
{
    int watch = -1;
    uint32_t mask = 0;
    uint32_t cookie = 0;
    std::string name; // empty for events about the watched folder itself
};

// The records of one read, in order; a record cut off at the end of the bytes is dropped (the kernel
// never cuts one).
[[nodiscard]] std::vector<InotifyEvent> decodeInotifyEvents (std::span<const char> bytes);
} // namespace vdm
