#include "FactoryPresetLocator.h"

#include <climits>
#include <cstdlib>

namespace cvl
{
const juce::String FactoryPresetLocator::RelativeFolder{ "vst3/presets/HalvikAudio/Corvane/Presets" };
const juce::File FactoryPresetLocator::SystemFolder{ "/usr/share/vst3/presets/HalvikAudio/Corvane/Presets" };

namespace
{
    bool isLibraryFolder (const juce::File& folder)
    {
        const auto name = folder.getFileName();
        return name == "lib" || name == "lib64" || name == "lib32";
    }

    // <prefix>/lib/<format>/<bundle><suffix>/..., the binary at most `depth` folders below the bundle.
    juce::File prefixOfBundle (const juce::File& binary, const juce::String& format,
                               const juce::String& suffix, int depth)
    {
        auto bundle = binary.getParentDirectory();
        for (int level = 0; level < depth && ! bundle.getFileName().endsWith (suffix); ++level)
            bundle = bundle.getParentDirectory();
        const auto formatFolder = bundle.getParentDirectory();
        if (! bundle.getFileName().endsWith (suffix) || formatFolder.getFileName() != format ||
            ! isLibraryFolder (formatFolder.getParentDirectory()))
            return {};
        return formatFolder.getParentDirectory().getParentDirectory();
    }

    juce::File dataFolderOf (const juce::String& path)
    {
        if (! juce::File::isAbsolutePath (path))
            return {};
        return juce::File (path).getChildFile (FactoryPresetLocator::RelativeFolder);
    }
} // namespace

juce::File FactoryPresetLocator::findPrefix (const juce::File& binary)
{
    if (binary == juce::File())
        return {};
    if (binary.getParentDirectory().getFileName() == "bin")
        return binary.getParentDirectory().getParentDirectory();
    // Corvane.vst3/Contents/x86_64-linux/Corvane.so
    if (auto prefix = prefixOfBundle (binary, "vst3", ".vst3", 2); prefix != juce::File())
        return prefix;
    // Corvane.lv2/libCorvane.so
    return prefixOfBundle (binary, "lv2", ".lv2", 0);
}

juce::Array<juce::File> FactoryPresetLocator::candidates (const juce::File& binary,
                                                          const Environment& environment)
{
    juce::Array<juce::File> folders;
    const auto add = [&folders] (const juce::File& folder)
    {
        if (folder != juce::File())
            folders.addIfNotAlreadyThere (folder);
    };

    if (const auto prefix = findPrefix (binary); prefix != juce::File())
        add (prefix.getChildFile ("share").getChildFile (RelativeFolder));

    // XDG Base Directory defaults where the variables are unset or empty; relative paths are ignored.
    auto dataHome = environment ("XDG_DATA_HOME");
    if (dataHome.isEmpty() && environment ("HOME").isNotEmpty())
        dataHome = environment ("HOME") + "/.local/share";
    add (dataFolderOf (dataHome));

    auto dataDirs = environment ("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = "/usr/local/share:/usr/share";
    for (const auto& path : juce::StringArray::fromTokens (dataDirs, ":", {}))
        add (dataFolderOf (path));

    folders.removeFirstMatchingValue (SystemFolder);
    folders.add (SystemFolder);
    return folders;
}

juce::File FactoryPresetLocator::locate (const juce::File& binary, const Environment& environment)
{
    for (const auto& folder : candidates (binary, environment))
        if (folder.isDirectory())
            return folder;
    return SystemFolder;
}

juce::File FactoryPresetLocator::locateForThisProcess()
{
    // In a plug-in this is the bundle's shared library. For a program it is only as good as argv[0],
    // which a start through PATH leaves without a folder, so the kernel's link names the program.
    auto binary = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    if (const juce::File self ("/proc/self/exe"); ! binary.hasFileExtension ("so") && self.isSymbolicLink())
        binary = self.getLinkedTarget();
    // A bundle linked into ~/.vst3 or a program started through a link: its real place tells the prefix.
    if (char resolved[PATH_MAX]; ::realpath (binary.getFullPathName().toRawUTF8(), resolved) != nullptr)
        if (findPrefix (binary) == juce::File())
            binary = juce::File (juce::String::fromUTF8 (resolved));
    return locate (binary, [] (const juce::String& name)
                   { return juce::SystemStats::getEnvironmentVariable (name, {}); });
}
} // namespace cvl
