#include <cstring>

namespace exl
{
juce::String describeSystemError (int errorNumber)
{
    // strerror_r in its GNU form may return a static text instead of filling the buffer.
    char buffer[256] = {};
    const char* text = ::strerror_r (errorNumber, buffer, sizeof (buffer));
    return juce::String::fromUTF8 (text != nullptr ? text : buffer);
}
} // namespace exl
