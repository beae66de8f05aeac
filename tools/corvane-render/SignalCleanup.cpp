/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that unlinks the watched path, if there is
 * one, and then ends the process by the same signal. The path lives in a fixed buffer that watch
 * and forget change only while ScopedBlock holds those signals back.
 */
#include "SignalCleanup.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace cvl::render
{
namespace
{
    constexpr int cleanedSignals[] = { SIGINT, SIGTERM, SIGHUP };
    constexpr size_t maxPathBytes = 4096;

    // Written only while the signals are blocked, read only by the handler.
    char watchedPath[maxPathBytes] = {};

    // Restores the default action and raises again, so the process still ends by that signal after
    // the file is removed.
    void onSignal (int signal)
    {
        if (watchedPath[0] != 0)
            ::unlink (watchedPath);
        ::signal (signal, SIG_DFL);
        ::raise (signal);
    }

    sigset_t cleanedSet()
    {
        sigset_t set;
        sigemptyset (&set);
        for (const auto signal : cleanedSignals)
            sigaddset (&set, signal);
        return set;
    }
} // namespace

void SignalCleanup::install()
{
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    // All three signals are blocked while the handler runs, so a second one cannot interrupt the
    // unlink.
    action.sa_mask = cleanedSet();
    for (const auto signal : cleanedSignals)
        ::sigaction (signal, &action, nullptr);
    ::signal (SIGXFSZ, SIG_IGN);
}

void SignalCleanup::watch (const juce::String& path)
{
    const ScopedBlock block;
    const auto* text = path.toRawUTF8();
    // Longer paths are cut to 4095 bytes so that the terminating zero always fits.
    const auto length = std::min (std::strlen (text), maxPathBytes - 1);
    std::memcpy (watchedPath, text, length);
    watchedPath[length] = 0;
}

void SignalCleanup::forget()
{
    const ScopedBlock block;
    watchedPath[0] = 0;
}

SignalCleanup::ScopedBlock::ScopedBlock()
{
    const auto set = cleanedSet();
    ::pthread_sigmask (SIG_BLOCK, &set, &previous);
}

SignalCleanup::ScopedBlock::~ScopedBlock() { ::pthread_sigmask (SIG_SETMASK, &previous, nullptr); }
} // namespace cvl::render
