/*
 * Turns the argument list into RenderOptions or a one-line error, and supplies the help text. A
 * cursor walks the arguments once, left to right. Each option that takes a value consumes the next
 * argument, and anything else not starting with a dash is collected as a positional. Numbers must
 * be whole finite decimal texts before any range is checked. Only after all arguments are read
 * does the chosen mode decide whether exactly two positionals (input and output) are required or
 * none are allowed.
 */
#include "RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace cvl::render
{
namespace
{
    // Upper bound for --block-size, 65536 samples; the same constant is printed in the error
    // message.
    constexpr int maximumBlockSize = 1 << 16;

    // The whole text must be a finite decimal number.
    std::optional<double> readNumber (const juce::String& text)
    {
        // The empty check is needed because strtod stops at the start of an empty text, which is
        // also its end, so "" would otherwise pass as 0.
        const auto utf8 = text.trim().toStdString();
        if (utf8.empty())
            return std::nullopt;
        char* end = nullptr;
        // errno is cleared first so that only a range error from this call, such as "1e999",
        // counts. A trailing character, as in "12x", leaves end short of the text's end and is
        // refused, and spelled-out infinity or NaN fails isfinite.
        errno = 0;
        const auto value = std::strtod (utf8.c_str(), &end);
        if (errno != 0 || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            return std::nullopt;
        return value;
    }

    // Walks the arguments by index; next() returns the current one and moves on, so a caller
    // checks atEnd() before taking an option's value.
    struct Cursor
    {
        const juce::StringArray& arguments;
        int index = 0;

        bool atEnd() const { return index >= arguments.size(); }
        juce::String next() { return arguments[index++]; }
    };
} // namespace

juce::String usageText()
{
    return "Usage:\n"
           "  corvane-render [--preset FILE] [--set ID=VALUE]... [--block-size N] [--tempo BPM] [--tail "
           "SECONDS] [--quiet]\n"
           "                 [--raw-timing] INPUT.wav OUTPUT.wav\n"
           "  corvane-render --list-parameters\n"
           "  corvane-render --save-state FILE [--preset FILE] [--set ID=VALUE]...\n"
           "  corvane-render --help\n"
           "\n"
           "Renders a WAV file through the Corvane effect and writes a 32-bit float WAV file.\n"
           "  --preset FILE      apply a state document (a .corvane preset) first\n"
           "  --set ID=VALUE     then set a parameter to a normalised value from 0 to 1\n"
           "  --block-size N     samples per processing block (default 512)\n"
           "  --tempo BPM        give the plug-in a host tempo, starting at beat 0\n"
           "  --tail SECONDS     render this much silence after the input (default 0, at most 3600)\n"
           "  --quiet            show no progress line on a terminal\n"
           "  --raw-timing       keep the plug-in's latency: the output starts late and ends\n"
           "                     that much early (by default it is aligned with the input)\n"
           "  --list-parameters  print every parameter: index, id, name, default, text, kind\n"
           "  --save-state FILE  write the state after the options are applied\n";
}

ParseResult parseCommandLine (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray positional;
    Cursor cursor{ arguments };
    // Every failure returns empty options with its message, so the first bad argument ends
    // parsing.
    const auto fail = [] (const juce::String& message) { return ParseResult{ std::nullopt, message }; };

    while (! cursor.atEnd())
    {
        const auto argument = cursor.next();
        // Checked once here for all value-taking options, so the branches below can call next()
        // without their own end check; a trailing "--tempo" fails with "option --tempo needs an
        // argument".
        const auto needsValue = argument == "--preset" || argument == "--set" || argument == "--block-size" ||
                                argument == "--tempo" || argument == "--tail" || argument == "--save-state";
        if (needsValue && cursor.atEnd())
            return fail ("option " + argument + " needs an argument");

        // Mode options simply overwrite the mode, so whichever of --help, --list-parameters and
        // --save-state comes last wins.
        if (argument == "--help" || argument == "-h")
            options.mode = RenderOptions::Mode::help;
        else if (argument == "--quiet" || argument == "-q")
            options.quiet = true;
        else if (argument == "--raw-timing")
            options.rawTiming = true;
        else if (argument == "--list-parameters")
            options.mode = RenderOptions::Mode::listParameters;
        else if (argument == "--save-state")
        {
            options.mode = RenderOptions::Mode::saveState;
            options.stateFile = cursor.next();
        }
        else if (argument == "--preset")
            options.presetFile = cursor.next();
        else if (argument == "--set")
        {
            const auto assignment = cursor.next();
            // Splits at the first "=", so "mix=0.5" gives identifier "mix" and value 0.5, while
            // "mix=0.5=1" leaves "0.5=1" as the value and is refused as not a number; "mix" alone
            // or "=0.5" is refused before the number is looked at.
            const auto identifier = assignment.upToFirstOccurrenceOf ("=", false, false);
            const auto value = readNumber (assignment.fromFirstOccurrenceOf ("=", false, false));
            if (! assignment.contains ("=") || identifier.isEmpty())
                return fail ("--set expects ID=VALUE, got \"" + assignment + "\"");
            if (! value.has_value() || *value < 0.0 || *value > 1.0)
                return fail ("value for " + identifier + " is not a number from 0 to 1: \"" +
                             assignment.fromFirstOccurrenceOf ("=", false, false) + "\"");
            // Settings keep their command-line order and any duplicates, and the renderer applies
            // them in that order, so a later --set of the same identifier overrides an earlier
            // one.
            options.settings.emplace_back (identifier, static_cast<float> (*value));
        }
        else if (argument == "--block-size")
        {
            const auto text = cursor.next();
            const auto value = readNumber (text);
            // Fractions are refused as well as values out of range: "256" is taken, while "256.5",
            // "0" and "70000" are not.
            if (! value.has_value() || *value < 1.0 || *value > maximumBlockSize ||
                std::floor (*value) != *value)
                return fail ("block size must be a whole number from 1 to " +
                             juce::String (maximumBlockSize) + ", got \"" + text + "\"");
            options.blockSize = static_cast<int> (*value);
        }
        else if (argument == "--tempo")
        {
            const auto text = cursor.next();
            const auto value = readNumber (text);
            // Any positive finite tempo is accepted; there is no upper bound.
            if (! value.has_value() || *value <= 0.0)
                return fail ("tempo must be a positive number of beats per minute, got \"" + text + "\"");
            options.tempo = *value;
        }
        else if (argument == "--tail")
        {
            const auto text = cursor.next();
            const auto value = readNumber (text);
            // The bound comes from RenderOptions::maxTailSeconds and is printed as a whole number
            // in the message.
            if (! value.has_value() || *value < 0.0 || *value > RenderOptions::maxTailSeconds)
                return fail ("tail must be a number of seconds from 0 to " +
                             juce::String (static_cast<int> (RenderOptions::maxTailSeconds)) + ", got \"" +
                             text + "\"");
            options.tailSeconds = *value;
        }
        else if (argument.startsWith ("-") && argument.length() > 1)
            return fail ("unknown option " + argument);
        else
            positional.add (argument);
    }

    // Positionals are checked only after every option is read, so they may come before, between or
    // after options; a lone "-" counts as one, because only longer dash arguments are treated as
    // options.
    if (options.mode == RenderOptions::Mode::render)
    {
        if (positional.size() != 2)
            return fail ("expected INPUT.wav and OUTPUT.wav (see --help)");
        options.inputFile = positional[0];
        options.outputFile = positional[1];
    }
    else if (! positional.isEmpty())
        return fail ("unexpected argument \"" + positional[0] + "\"");

    // error stays empty on success.
    return { options, {} };
}
} // namespace cvl::render
