#pragma once

namespace exl
{
// The system's own words for an errno value ("No space left on device", "Read-only file system"), so
// that a message names the reason a user can act on.
[[nodiscard]] juce::String describeSystemError (int errorNumber);
} // namespace exl
