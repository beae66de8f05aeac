// corvane-lv2-description: corrects, in place, the dsp.ttl that JUCE's LV2 helper wrote into a bundle.
//   corvane-lv2-description --class lv2:ModulatorPlugin --version 1.2.3 BUNDLE/dsp.ttl
// Run after the helper, as a step of the LV2 build.
#include "Lv2Description.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
int usage()
{
    std::cerr << "usage: corvane-lv2-description --class lv2:Class --version MAJOR.MINOR.MICRO DSP_TTL\n";
    return 2;
}
} // namespace

int main (int argc, char* argv[])
{
    cvl::lv2::DescriptionFacts facts;
    std::filesystem::path path;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if ((argument == "--class" || argument == "--version") && i + 1 < argc)
            (argument == "--class" ? facts.pluginClass : facts.version) = argv[++i];
        else if (path.empty() && ! argument.starts_with ("--"))
            path = argument;
        else
            return usage();
    }
    if (path.empty() || facts.pluginClass.empty() || facts.version.empty())
        return usage();

    try
    {
        std::ifstream in (path, std::ios::binary);
        if (! in)
            throw std::runtime_error ("cannot read " + path.string());
        std::ostringstream text;
        text << in.rdbuf();
        const auto corrected = cvl::lv2::correctDspTtl (text.str(), facts);

        // Written beside the original and renamed over it, so that a failed write leaves no half file.
        auto temporary = path;
        temporary += ".tmp";
        {
            std::ofstream out (temporary, std::ios::binary | std::ios::trunc);
            out << corrected;
            out.flush();
            if (! out)
                throw std::runtime_error ("cannot write " + temporary.string());
        }
        std::filesystem::rename (temporary, path);
    }
    catch (const std::exception& error)
    {
        std::cerr << "corvane-lv2-description: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
