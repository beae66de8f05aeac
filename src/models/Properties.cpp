#include "Properties.h"

#include <exl_processor/exl_processor.h>

namespace cvl
{
namespace
{
    constexpr int autoSaveDelayMs = 3000;

    // The framework's XML parser hangs or crashes on some damaged files; a settings file that breaks the
    // state parser's rules (any well-formed document within its limits passes them) is moved aside,
    // kept for the user, and the editor starts from its defaults.
    void setAsideUnreadableSettings (const juce::File& file)
    {
        if (! file.exists())
            return;
        juce::MemoryBlock block;
        if (exl::BoundedFileReader::read (file, block).wasOk() &&
            exl::StateParser::parse (
                std::string_view (static_cast<const char*> (block.getData()), block.getSize()))
                .has_value())
            return;
        file.moveFileTo (file.getSiblingFile (file.getFileName() + ".unreadable"));
    }
} // namespace

juce::PropertiesFile::Options Properties::getOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "corvane";
    options.folderName = "HalvikAudio";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = autoSaveDelayMs;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

Properties::Properties() : properties (std::make_unique<juce::ApplicationProperties>())
{
    setAsideUnreadableSettings (getOptions().getDefaultFile());
    properties->setStorageParameters (getOptions());
}
} // namespace cvl
