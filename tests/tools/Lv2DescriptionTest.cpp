/*
 * Checks correctDspTtl, which rewrites a generated Turtle plug-in description: it turns the
 * normalised scale points of choice parameters into plain values, adds a plug-in class and writes
 * the version's minor and micro numbers. One generated text and one set of facts feed every test,
 * and scalePoints reads the corrected points back for comparison. The tests check the rewritten
 * values, that nothing else changes byte for byte, that a second run changes nothing, and that
 * unusable texts or facts throw DescriptionError.
 */
#include "Lv2Description.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using cvl::lv2::correctDspTtl;
using cvl::lv2::DescriptionError;
using cvl::lv2::DescriptionFacts;

// A description laid out as JUCE 7.0.5's helper writes it: a choice over 0 ... 3 with its scale points
// normalised, a switch, a plain float, the bus group and the plug-in.
const std::string generated = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                              "\n"
                              "plug:FilterType0_Effect\n"
                              "\ta lv2:Parameter ;\n"
                              "\trdfs:label \"FilterType0\" ;\n"
                              "\trdfs:range atom:Float ;\n"
                              "\tlv2:default 2 ;\n"
                              "\tlv2:minimum 0 ;\n"
                              "\tlv2:maximum 3\t ;\n"
                              "\tlv2:portProperty lv2:enumeration ;\n"
                              "\tlv2:scalePoint [\n"
                              "\t\trdfs:label \" Low Pass\" ;\n"
                              "\t\trdf:value 0 ;\n"
                              "\t], [\n"
                              "\t\trdfs:label \" High Pass\" ;\n"
                              "\t\trdf:value 0.333333 ;\n"
                              "\t], [\n"
                              "\t\trdfs:label \" Band Pass\" ;\n"
                              "\t\trdf:value 0.666667 ;\n"
                              "\t], [\n"
                              "\t\trdfs:label \" Band Stop\" ;\n"
                              "\t\trdf:value 1 ;\n"
                              "\t] .\n"
                              "\n"
                              "plug:Enable_Lfo1\n"
                              "\ta lv2:Parameter ;\n"
                              "\trdfs:label \"\" ;\n"
                              "\trdfs:range atom:Float ;\n"
                              "\tlv2:default 1 ;\n"
                              "\tlv2:minimum 0 ;\n"
                              "\tlv2:maximum 1\t ;\n"
                              "\tlv2:portProperty lv2:enumeration , lv2:toggled ;\n"
                              "\tlv2:scalePoint [\n"
                              "\t\trdfs:label \"false\" ;\n"
                              "\t\trdf:value 0 ;\n"
                              "\t], [\n"
                              "\t\trdfs:label \"true\" ;\n"
                              "\t\trdf:value 1 ;\n"
                              "\t] .\n"
                              "\n"
                              "plug:Macro_1\n"
                              "\ta lv2:Parameter ;\n"
                              "\trdfs:label \"Macro 1\" ;\n"
                              "\trdfs:range atom:Float ;\n"
                              "\tlv2:default 0 ;\n"
                              "\tlv2:minimum -1 ;\n"
                              "\tlv2:maximum 1 .\n"
                              "\n"
                              "plug:input_group_1\n"
                              "\ta pg:InputGroup ;\n"
                              "\tlv2:name \"Input\" ;\n"
                              "\tlv2:symbol \"input_group_1\" .\n"
                              "\n"
                              "<urn:halvikaudio:corvane>\n"
                              "\tui:ui <urn:halvikaudio:corvane:UI> ;\n"
                              "\ta lv2:Plugin ;\n"
                              "\tdoap:name \"Corvane\" ;\n"
                              "\tlv2:minorVersion 0 ;\n"
                              "\tlv2:microVersion 0 ;\n"
                              "\tlv2:port [\n"
                              "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
                              "\t\tlv2:default 1.0 ;\n"
                              "\t\tlv2:minimum 0.0 ;\n"
                              "\t\tlv2:maximum 1.0 ;\n"
                              "\t] .\n";

// The class is added after lv2:Plugin, and the second and third numbers of the version become
// minorVersion and microVersion, as the second test checks.
const DescriptionFacts facts{ "lv2:ModulatorPlugin", "3.4.5" };

// The (label, value) pairs of one parameter's scale points, in order.
std::vector<std::pair<std::string, std::string>> scalePoints (const std::string& ttl,
                                                              const std::string& subject)
{
    // The subject followed by a newline matches the line that opens its block; the block ends at
    // the first " ." after it, which closes the last scale point (or, with no points, the last
    // property).
    const auto start = ttl.find (subject + "\n");
    const auto end = ttl.find (" .\n", start);
    const auto block = ttl.substr (start, end - start);
    std::vector<std::pair<std::string, std::string>> points;
    // Each point reads: rdfs:label "<label>" ;\n\t\trdf:value <value> ;
    const std::string labelStart = "rdfs:label \"", valueStart = "\" ;\n\t\trdf:value ";
    // Each pass moves at past what it read, so the next search starts after it and the loop ends.
    for (auto at = block.find (labelStart); at != std::string::npos; at = block.find (labelStart, at))
    {
        const auto labelBegin = at + labelStart.size();
        const auto labelEnd = block.find ('"', labelBegin);
        // A label not followed directly by an rdf:value line is the parameter's own rdfs:label
        // (such as "FilterType0", or the switch's empty one), not a scale point; the search goes
        // on from just after its opening quote.
        if (labelEnd == std::string::npos || block.compare (labelEnd, valueStart.size(), valueStart) != 0)
        {
            at = labelBegin;
            continue;
        }
        const auto valueBegin = labelEnd + valueStart.size();
        // Values end at " ;", so "0.333333 ;" yields "0.333333".
        const auto valueEnd = block.find (" ;", valueBegin);
        points.emplace_back (block.substr (labelBegin, labelEnd - labelBegin),
                             block.substr (valueBegin, valueEnd - valueBegin));
        at = valueEnd;
    }
    return points;
}

TEST (Lv2Description, PutsEachScalePointAtThePlainValueOfItsChoice)
{
    const auto corrected = correctDspTtl (generated, facts);
    using Points = std::vector<std::pair<std::string, std::string>>;
    // Over the range 0 to 3, a normalised point of 0.333333 times 3 gives 1 and 0.666667 gives 2;
    // the switch's range of 0 to 1 leaves its points at 0 and 1.
    EXPECT_EQ (
        scalePoints (corrected, "plug:FilterType0_Effect"),
        (Points{
            { " Low Pass", "0" }, { " High Pass", "1" }, { " Band Pass", "2" }, { " Band Stop", "3" } }));
    EXPECT_EQ (scalePoints (corrected, "plug:Enable_Lfo1"), (Points{ { "false", "0" }, { "true", "1" } }));
}

TEST (Lv2Description, NamesTheClassAndVersionAndLeavesEverythingElse)
{
    const auto corrected = correctDspTtl (generated, facts);
    // Facts "3.4.5" give minorVersion 4 and microVersion 5 in place of the generated zeros.
    EXPECT_NE (corrected.find ("\ta lv2:Plugin , lv2:ModulatorPlugin ;\n"), std::string::npos);
    EXPECT_NE (corrected.find ("\tlv2:minorVersion 4 ;\n\tlv2:microVersion 5 ;\n"), std::string::npos);

    // Undo the intended changes: what remains is the generated text, byte for byte.
    auto restored = corrected;
    // Each find replaces only the first match, so pairs whose short form recurs carry surrounding
    // text: "rdf:value 1 ;" also stands in the switch's true point, so the High Pass and Band Stop
    // pairs name the Band labels around them.
    const std::pair<std::string, std::string> undo[] = {
        { "rdf:value 1 ;\n\t], [\n\t\trdfs:label \" Band",
          "rdf:value 0.333333 ;\n\t], [\n\t\trdfs:label \" Band" },
        { "rdf:value 2 ;", "rdf:value 0.666667 ;" },
        { "Band Stop\" ;\n\t\trdf:value 3 ;", "Band Stop\" ;\n\t\trdf:value 1 ;" },
        { "a lv2:Plugin , lv2:ModulatorPlugin ;", "a lv2:Plugin ;" },
        { "minorVersion 4", "minorVersion 0" },
        { "microVersion 5", "microVersion 0" },
    };
    for (const auto& [from, to] : undo)
    {
        const auto at = restored.find (from);
        // A missing piece means the corrected text took another shape; the assertion stops before
        // replace would get npos.
        ASSERT_NE (at, std::string::npos) << from;
        restored.replace (at, from.size(), to);
    }
    // Any byte changed beyond the six undone edits shows up here.
    EXPECT_EQ (restored, generated);
}

TEST (Lv2Description, GivesTheSameTextWhenRunTwice)
{
    // A second run must not scale already plain points again or add the class twice.
    const auto once = correctDspTtl (generated, facts);
    EXPECT_EQ (correctDspTtl (once, facts), once);
}

TEST (Lv2Description, RefusesTextsAndFactsItCannotCorrect)
{
    // Removes the first occurrence of part; in the generated text the first "\tlv2:minimum 0 ;\n"
    // belongs to the choice, so its scale points lose their range.
    const auto without = [] (std::string text, const std::string& part)
    {
        text.erase (text.find (part), part.size());
        return text;
    };
    struct Case
    {
        const char* label;
        std::string ttl;
        DescriptionFacts facts;
    };
    // Each case breaks one thing the correction needs: a range for the points, the plug-in block
    // (cut at "<urn:"), a version line to rewrite, a version of three numbers, a class under lv2:,
    // or a class free of Turtle punctuation.
    const Case cases[] = {
        { "scale points without a range", without (generated, "\tlv2:minimum 0 ;\n"), facts },
        { "no plug-in", generated.substr (0, generated.find ("<urn:")), facts },
        { "no version line", without (generated, "\tlv2:microVersion 0 ;\n"), facts },
        { "a version of two numbers", generated, { "lv2:ModulatorPlugin", "1.2" } },
        { "a version with text", generated, { "lv2:ModulatorPlugin", "1.2.x" } },
        { "a class outside lv2:", generated, { "ModulatorPlugin", "1.2.3" } },
        { "a class with Turtle punctuation", generated, { "lv2:Modulator ; lv2:Evil", "1.2.3" } },
    };
    // The void cast discards the result, since only the throw matters here.
    for (const auto& c : cases)
        EXPECT_THROW ((void)correctDspTtl (c.ttl, c.facts), DescriptionError) << c.label;
}
} // namespace
