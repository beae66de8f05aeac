/*
 * Corrects a Turtle description by reading it as blocks separated by blank lines, with each block
 * split into lines. Each block is classed by its first line and corrected in place, and all lines
 * are joined back. In blocks whose subject starts with "plug:", the scale-point rdf:value numbers
 * are recomputed from their position over lv2:minimum..lv2:maximum. The one block starting with
 * "<" gets its plug-in class and its minor and micro version numbers. Each line keeps its newline
 * and whatever follows the replaced number, so untouched bytes come back unchanged.
 */
#include "Lv2Description.h"

#include <charconv>
#include <optional>
#include <vector>

namespace cvl::lv2
{
namespace
{
    // JUCE's generator writes one subject per block, blocks separated by an empty line, and one
    // property per line in a parameter's block. A simple reader of that layout suffices here; the
    // corrected file is read back by lilv in the tests and by every host.
    std::vector<std::string> splitBlocks (const std::string& text)
    {
        std::vector<std::string> blocks;
        std::size_t start = 0;
        while (start < text.size())
        {
            // Each block keeps its blank line: "a\n\nb" gives "a\n\n" and "b", so concatenating
            // the blocks rebuilds the text exactly.
            const auto end = text.find ("\n\n", start);
            if (end == std::string::npos)
            {
                blocks.push_back (text.substr (start));
                break;
            }
            blocks.push_back (text.substr (start, end + 2 - start));
            start = end + 2;
        }
        return blocks;
    }

    std::vector<std::string> splitLines (const std::string& block)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < block.size())
        {
            const auto end = block.find ('\n', start);
            // A final line without a newline is kept whole.
            const auto stop = end == std::string::npos ? block.size() : end + 1;
            lines.push_back (block.substr (start, stop - start));
            start = stop;
        }
        return lines;
    }

    bool startsWith (const std::string& text, const std::string& prefix)
    {
        // A text shorter than the prefix compares unequal, so it never matches.
        return text.compare (0, prefix.size(), prefix) == 0;
    }

    std::optional<double> numberAfter (const std::string& line, const std::string& prefix)
    {
        if (! startsWith (line, prefix))
            return std::nullopt;
        const auto* first = line.data() + prefix.size();
        double value = 0.0;
        // from_chars reads only the leading number and stops at the next character: "\tlv2:minimum
        // 0.5 ;\n" gives 0.5. A leading space or "+" fails and yields nullopt.
        const auto [end, error] = std::from_chars (first, line.data() + line.size(), value);
        if (error != std::errc{} || end == first)
            return std::nullopt;
        return value;
    }

    std::string formatNumber (double value)
    {
        char buffer[64];
        // to_chars writes the shortest text that reads back as the same double: 2.0 becomes "2"
        // and 0.25 becomes "0.25".
        const auto [end, error] = std::to_chars (buffer, buffer + sizeof (buffer), value);
        if (error != std::errc{})
            throw DescriptionError ("cannot write the number " + std::to_string (value));
        return std::string (buffer, end);
    }

    std::string subjectOf (const std::vector<std::string>& lines)
    {
        if (lines.empty())
            return {};
        auto subject = lines.front();
        // Trailing newline and spaces go: "plug:gain \n" becomes "plug:gain".
        while (! subject.empty() && (subject.back() == '\n' || subject.back() == ' '))
            subject.pop_back();
        return subject;
    }

    constexpr const char* valuePrefix = "\t\trdf:value ";

    // Returns whether the block had scale points.
    bool correctScalePoints (std::vector<std::string>& lines)
    {
        std::optional<double> minimum, maximum;
        std::vector<std::size_t> valueLines;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // If a property is repeated, the last one wins; the value lines are recorded by index
            // so they can be rewritten in place.
            if (const auto low = numberAfter (lines[i], "\tlv2:minimum "))
                minimum = low;
            else if (const auto high = numberAfter (lines[i], "\tlv2:maximum "))
                maximum = high;
            else if (startsWith (lines[i], valuePrefix))
                valueLines.push_back (i);
        }
        // A block without scale points is left as it was.
        if (valueLines.empty())
            return false;

        const auto subject = subjectOf (lines);
        if (! minimum || ! maximum || *maximum <= *minimum)
            throw DescriptionError (subject + ": scale points without a range");
        if (valueLines.size() < 2)
            throw DescriptionError (subject + ": a single scale point");

        // The generator writes scale point i of n at i / (n - 1); on a linear range that stands for
        // minimum + i / (n - 1) * (maximum - minimum), the value the wrapper turns back into the choice.
        const auto last = static_cast<double> (valueLines.size() - 1);
        for (std::size_t k = 0; k < valueLines.size(); ++k)
        {
            auto& line = lines[valueLines[k]];
            // The search for the space starts after the prefix, so everything from the space after
            // the old number onward (" ;\n" and the like) is kept.
            const auto rest = line.find (' ', std::string (valuePrefix).size());
            if (rest == std::string::npos)
                throw DescriptionError (subject + ": a scale point value without its terminator");
            // The value is computed from k, never read from the line, so a second run writes the
            // same number. Example: minimum 0, maximum 3, four points gives last = 3 and values 0,
            // 1, 2, 3; minimum -1, maximum 1, three points gives -1, 0, 1.
            const auto plain = *minimum + static_cast<double> (k) / last * (*maximum - *minimum);
            line = valuePrefix + formatNumber (plain) + line.substr (rest);
        }
        return true;
    }

    void replaceNumber (std::vector<std::string>& lines, const std::string& prefix, int value,
                        const std::string& subject)
    {
        for (auto& line : lines)
            if (startsWith (line, prefix))
            {
                const auto rest = line.find (' ', prefix.size());
                if (rest == std::string::npos)
                    throw DescriptionError (subject + ": " + prefix + " without its terminator");
                // Only the first line with the prefix is replaced; the function returns right
                // after it.
                line = prefix + std::to_string (value) + line.substr (rest);
                return;
            }
        throw DescriptionError (subject + ": no" + prefix);
    }

    std::pair<int, int> minorAndMicro (const std::string& version)
    {
        int numbers[3] = {};
        const auto* position = version.data();
        const auto* end = version.data() + version.size();
        for (int i = 0; i < 3; ++i)
        {
            const auto [next, error] = std::from_chars (position, end, numbers[i]);
            const auto separatorOk = i == 2 ? next == end : (next != end && *next == '.');
            if (error != std::errc{} || next == position || ! separatorOk || numbers[i] < 0)
                throw DescriptionError ("the version \"" + version + "\" is not major.minor.micro");
            position = next + (i == 2 ? 0 : 1);
        }
        // "1.2.3" gives {2, 3}; the major number is checked but dropped.
        return { numbers[1], numbers[2] };
    }

    void correctPlugin (std::vector<std::string>& lines, const DescriptionFacts& facts)
    {
        const auto subject = subjectOf (lines);
        auto classed = false;
        for (auto& line : lines)
            if (startsWith (line, "\ta lv2:Plugin"))
            {
                // The whole line is rewritten, so an already corrected line ("\ta lv2:Plugin ,
                // lv2:X ;") still matches the prefix and comes out identical.
                line = "\ta lv2:Plugin , " + facts.pluginClass + " ;\n";
                classed = true;
                break;
            }
        if (! classed)
            throw DescriptionError (subject + ": no \"a lv2:Plugin\" line");
        const auto [minor, micro] = minorAndMicro (facts.version);
        replaceNumber (lines, "\tlv2:minorVersion ", minor, subject);
        replaceNumber (lines, "\tlv2:microVersion ", micro, subject);
    }
} // namespace

std::string correctDspTtl (const std::string& ttl, const DescriptionFacts& facts)
{
    // The class is pasted into a Turtle statement, so a space, ";", "," or "." in it would end or
    // split that statement; it must also carry the "lv2:" prefix.
    if (! startsWith (facts.pluginClass, "lv2:") ||
        facts.pluginClass.find_first_of (" ;,.\n") != std::string::npos)
        throw DescriptionError ("the class \"" + facts.pluginClass + "\" is not an lv2: name");

    std::string result;
    result.reserve (ttl.size());
    auto pluginBlocks = 0;
    for (const auto& block : splitBlocks (ttl))
    {
        auto lines = splitLines (block);
        const auto subject = subjectOf (lines);
        // Blocks that are neither "plug:" subjects nor "<...>" subjects, such as prefix
        // declarations, are copied unchanged.
        if (startsWith (subject, "plug:"))
            correctScalePoints (lines);
        else if (startsWith (subject, "<"))
        {
            correctPlugin (lines, facts);
            ++pluginBlocks;
        }
        for (const auto& line : lines)
            result += line;
    }
    // Zero or several "<" blocks both count as a layout this code does not know.
    if (pluginBlocks != 1)
        throw DescriptionError ("expected one plug-in description, found " + std::to_string (pluginBlocks));
    return result;
}
} // namespace cvl::lv2
