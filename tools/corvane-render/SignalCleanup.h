#pragma once

#include <juce_core/juce_core.h>

#include <csignal>

namespace cvl::render
{
// Removes the temporary output file when the process is interrupted (SIGINT, SIGTERM, SIGHUP), then
// ends it by the same signal, so that Ctrl-C leaves neither a partial output nor a temporary file and
// the caller still sees the interruption. SIGXFSZ is ignored so that a file-size limit shows as a failed
// write with its reason instead of killing the process.
class SignalCleanup
{
public:
    static void install();

    // The file to remove on a signal; one at a time.
    static void watch (const juce::String& path);
    static void forget();

    // Holds the signals back while a temporary file is created and named to the handler, so that no
    // signal falls between the two.
    class ScopedBlock
    {
    public:
        ScopedBlock();
        ~ScopedBlock();

    private:
        sigset_t previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedBlock)
    };
};
} // namespace cvl::render
