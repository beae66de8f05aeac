#include "models/PresetModel.h"
#include "support/MessagePump.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

// The preset folders with their real watch, against what users keep in them: link cycles, FIFOs and
// devices named as presets, other files, names that are not UTF-8, floods of new files, a folder
// renamed away. In each case the tree must end equal to a fresh walk of the disk without the message
// thread ever being held for longer than a frame.
namespace
{
#if defined(__SANITIZE_ADDRESS__)
// Instrumented code runs several times slower than what users run: the hold is only held to a frame in
// the uninstrumented build.
constexpr double frameMs = std::numeric_limits<double>::infinity();
#else
constexpr double frameMs = 16.0;
#endif
constexpr int settleTimeoutMs = 20000;

using Listing = std::vector<std::string>;

bool isUtf8 (const std::string& name)
{
    return juce::CharPointer_UTF8::isValidString (name.c_str(), static_cast<int> (name.size()));
}

// What the browser should list below a folder, as "relative type name" lines, walked independently of
// the code under test: preset files that are regular files (links followed); every real folder once,
// a link to a folder walked already left out; folders without presets left out; names that are not
// valid UTF-8 left out.
bool walkDisk (const std::filesystem::path& folder, const std::string& relative,
               std::set<std::pair<dev_t, ino_t>>& seen, Listing& out)
{
    auto any = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator (folder, error))
    {
        const auto name = entry.path().filename().string();
        struct stat status = {};
        if (! isUtf8 (name) || ::stat (entry.path().c_str(), &status) != 0)
            continue;
        const auto path = relative + "/" + name;
        if (S_ISDIR (status.st_mode))
        {
            Listing below;
            if (seen.insert ({ status.st_dev, status.st_ino }).second &&
                walkDisk (entry.path(), path, seen, below))
            {
                out.push_back (path + " 1 " + name);
                out.insert (out.end(), below.begin(), below.end());
                any = true;
            }
        }
        else if (S_ISREG (status.st_mode) && entry.path().extension() == ".corvane")
        {
            out.push_back (path + " 2 " + entry.path().stem().string());
            any = true;
        }
    }
    return any;
}

Listing freshWalk (const juce::File& folder)
{
    Listing listing;
    struct stat status = {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &status) == 0 && S_ISDIR (status.st_mode))
    {
        std::set<std::pair<dev_t, ino_t>> seen{ { status.st_dev, status.st_ino } };
        walkDisk (folder.getFullPathName().toStdString(), "", seen, listing);
    }
    std::sort (listing.begin(), listing.end());
    return listing;
}

void listTree (const juce::ValueTree& node, const juce::File& folder, const std::string& relative,
               Listing& out)
{
    for (const auto& child : node)
    {
        const auto file = folder.getChildFile (child.getType().toString());
        const auto path = relative + "/" + child.getType().toString().toStdString();
        auto line = path + " " + child["file_type"].toString().toStdString() + " " +
                    child["name"].toString().toStdString();
        if (child["path"].toString() != file.getFullPathName())
            line += " path=" + child["path"].toString().toStdString();
        out.push_back (line);
        listTree (child, file, path, out);
    }
}

std::string difference (const Listing& tree, const Listing& disk)
{
    Listing onlyTree, onlyDisk;
    std::set_difference (tree.begin(), tree.end(), disk.begin(), disk.end(), std::back_inserter (onlyTree));
    std::set_difference (disk.begin(), disk.end(), tree.begin(), tree.end(), std::back_inserter (onlyDisk));
    std::string text =
        "\n  " + std::to_string (tree.size()) + " in the tree, " + std::to_string (disk.size()) + " on disk";
    for (std::size_t i = 0; i < std::min<std::size_t> (onlyTree.size(), 5); ++i)
        text += "\n  only in the tree: " + onlyTree[i];
    for (std::size_t i = 0; i < std::min<std::size_t> (onlyDisk.size(), 5); ++i)
        text += "\n  only on disk:     " + onlyDisk[i];
    return text;
}

// Any bytes as a name, since juce::String would turn bytes that are not UTF-8 into characters that are.
void writeFile (const std::string& path)
{
    const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE (descriptor, 0) << path;
    static constexpr char state[] = "<state/>";
    ASSERT_EQ (::write (descriptor, state, sizeof (state) - 1), static_cast<ssize_t> (sizeof (state) - 1));
    ::close (descriptor);
}

void writeFile (const juce::File& file) { writeFile (file.getFullPathName().toStdString()); }

void link (const char* target, const juce::File& at)
{
    ASSERT_EQ (::symlink (target, at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName();
}

struct PresetFolders
{
    cvl::test::TemporaryFolder factoryFolder;
    cvl::test::TemporaryFolder userParent;
    cvl::test::TemporaryFolder outside;
    std::unique_ptr<cvl::PresetModel> model;

    PresetFolders() { userFolder().createDirectory(); }
    ~PresetFolders() { model.reset(); }

    juce::File userFolder() const { return userParent.child ("User Presets"); }
    juce::File user (const char* relative) const { return userFolder().getChildFile (relative); }
    juce::ValueTree userNode() const
    {
        const auto root = model->getRoot();
        return root.getChild (root.getNumChildren() - 1);
    }
    Listing treeListing() const
    {
        Listing listing;
        listTree (userNode(), userFolder(), "", listing);
        std::sort (listing.begin(), listing.end());
        return listing;
    }

    void start() { model = std::make_unique<cvl::PresetModel> (factoryFolder.get(), userFolder()); }

    // Pumps the message loop until the user folder's tree equals a fresh walk, and checks that no pass
    // of the loop took longer than a frame.
    ::testing::AssertionResult settles() const
    {
        const auto result = cvl::test::pumpUntil (
            [this] { return model->isScanned() && treeListing() == freshWalk (userFolder()); },
            settleTimeoutMs);
        if (! result.arrived)
            return ::testing::AssertionFailure() << difference (treeListing(), freshWalk (userFolder()));
        if (result.longestHoldMs > frameMs)
            return ::testing::AssertionFailure()
                   << "the message thread was held for " << result.longestHoldMs << " ms";
        return ::testing::AssertionSuccess();
    }
};

int countInotifyInstances()
{
    auto count = 0;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/fd"))
    {
        std::error_code error;
        if (std::filesystem::read_symlink (entry.path(), error).string() == "anon_inode:inotify")
            ++count;
    }
    return count;
}
} // namespace

TEST (PresetFolders, LinkCyclesAreCutAndEveryPresetListedOnce)
{
    PresetFolders f;
    f.user ("deep/er").createDirectory();
    for (int i = 0; i < 1000; ++i)
        writeFile (f.user (i % 3 == 0   ? "deep/er"
                           : i % 3 == 1 ? "deep"
                                        : ".")
                       .getChildFile ("p" + juce::String (i) + ".corvane"));
    link (".", f.user ("self"));
    link (".", f.user ("again"));
    link ("..", f.user ("deep/er/up"));
    f.start();
    ASSERT_TRUE (f.settles());
    EXPECT_EQ (f.treeListing().size(), 1002u); // the presets, deep and deep/er

    // Links made while watching are cut as well, and the watch goes on.
    link ("..", f.user ("deep/back"));
    link (".", f.user ("deep/er/here"));
    writeFile (f.user ("deep/er/late.corvane"));
    EXPECT_TRUE (f.settles());
    EXPECT_TRUE (f.model->isDirectorySuitable (f.user ("deep")));
}

TEST (PresetFolders, OnlyRegularPresetFilesAreListedAndNothingElseIsOpened)
{
    PresetFolders f;
    // Opening any of these would block or never end; a scan that lists them would hang or crash.
    const auto makeHazards = [&f] (const juce::String& suffix)
    {
        const auto folder = f.userFolder().getFullPathName().toStdString() + "/";
        ASSERT_EQ (::mkfifo ((folder + "fifo" + suffix.toStdString() + ".corvane").c_str(), 0644), 0);
        link ("/dev/zero", f.userFolder().getChildFile ("zero" + suffix + ".corvane"));
        link ("missing.corvane", f.userFolder().getChildFile ("dangling" + suffix + ".corvane"));
        writeFile (f.userFolder().getChildFile ("notes" + suffix + ".txt"));
        // Names that are not valid UTF-8 are skipped: juce::String cannot name such a file again, so it
        // could be listed but never loaded.
        writeFile (folder + "bad\xff" + suffix.toStdString() + ".corvane");
    };
    makeHazards ("");
    writeFile (f.user ("good.corvane"));
    writeFile (f.outside.child ("target.corvane"));
    link (f.outside.child ("target.corvane").getFullPathName().toRawUTF8(), f.user ("linked.corvane"));
    f.start();
    ASSERT_TRUE (f.settles());
    EXPECT_EQ (f.treeListing(), (Listing{ "/good.corvane 2 good", "/linked.corvane 2 linked" }));

    // The same made while watching.
    makeHazards ("2");
    writeFile (f.user ("good2.corvane"));
    EXPECT_TRUE (f.settles());
    EXPECT_EQ (f.treeListing().size(), 3u);
    EXPECT_FALSE (f.model->isFileSuitable (f.user ("fifo.corvane")));
    EXPECT_FALSE (f.model->isFileSuitable (f.user ("zero.corvane")));
    EXPECT_TRUE (f.model->isFileSuitable (f.user ("linked.corvane")));
}

TEST (PresetFolders, FilesCreatedWhileTheWatchIsHeldUpAreAllListed)
{
    PresetFolders f;
    f.user ("many").createDirectory();
    writeFile (f.user ("many/first.corvane"));
    f.start();
    ASSERT_TRUE (f.settles());

    // The kernel keeps a bounded queue of events (16384 by default); with the watch thread held, two
    // events for each of 20,000 new files overflow it, and only a rescan can find them all.
    constexpr int count = 20000;
    {
        const auto hold = vdm::InotifyHub::holdForTesting (vdm::InotifyHub::get());
        for (int i = 0; i < count; ++i)
            writeFile (f.user ("many").getChildFile ("n" + juce::String (i) + ".corvane"));
        writeFile (f.user ("last.corvane"));
    }
    EXPECT_TRUE (f.settles());
    EXPECT_EQ (f.treeListing().size(), static_cast<std::size_t> (count + 3)); // and many, first and last
    EXPECT_GE (vdm::InotifyHub::get()->getOverflowCount(), 1);

    // And the watch goes on afterwards.
    writeFile (f.user ("many/after.corvane"));
    f.user ("many/n7.corvane").deleteFile();
    EXPECT_TRUE (f.settles());
}

TEST (PresetFolders, RootRenamedAwayEmptiesTheTreeAndAFolderInItsPlaceIsListed)
{
    PresetFolders f;
    writeFile (f.user ("kept.corvane"));
    f.user ("sub").createDirectory();
    writeFile (f.user ("sub/inner.corvane"));
    f.start();
    ASSERT_TRUE (f.settles());
    ASSERT_EQ (f.treeListing().size(), 3u);

    const auto away = f.outside.child ("renamed");
    ASSERT_TRUE (f.userFolder().moveFileTo (away));
    EXPECT_TRUE (f.settles());
    EXPECT_TRUE (f.treeListing().empty());
    EXPECT_EQ (static_cast<int> (f.userNode()["file_type"]), 2);

    // What happens to it where it went does not reach the tree.
    writeFile (away.getChildFile ("elsewhere.corvane"));
    f.userFolder().createDirectory();
    writeFile (f.user ("new.corvane"));
    EXPECT_TRUE (f.settles());
    EXPECT_EQ (f.treeListing(), (Listing{ "/new.corvane 2 new" }));
    EXPECT_EQ (static_cast<int> (f.userNode()["file_type"]), 1);

    // Replaced by another folder moved into its place.
    writeFile (f.outside.child ("other.corvane"));
    ASSERT_TRUE (f.userFolder().moveFileTo (f.outside.child ("second")));
    ASSERT_TRUE (away.moveFileTo (f.userFolder()));
    EXPECT_TRUE (f.settles());
    EXPECT_EQ (f.treeListing().size(), 4u);
}

TEST (PresetFolders, AllModelsOfAProcessShareOneInotifyInstance)
{
    const auto before = countInotifyInstances();
    std::vector<std::unique_ptr<PresetFolders>> folders;
    for (int i = 0; i < 4; ++i)
    {
        folders.push_back (std::make_unique<PresetFolders>());
        writeFile (folders.back()->user ("a.corvane"));
        folders.back()->start();
    }
    EXPECT_LE (countInotifyInstances(), std::max (before, 1));
    for (const auto& f : folders)
        EXPECT_TRUE (f->settles());

    // Two models of one folder keep their watches apart: one going leaves the other watching.
    PresetFolders& kept = *folders.front();
    auto second = std::make_unique<cvl::PresetModel> (kept.factoryFolder.get(), kept.userFolder());
    EXPECT_TRUE (cvl::test::pumpUntil ([&] { return second->isScanned(); }, settleTimeoutMs).arrived);
    second.reset();
    writeFile (kept.user ("b.corvane"));
    EXPECT_TRUE (kept.settles());
    EXPECT_EQ (kept.treeListing().size(), 2u);
}

TEST (PresetFolders, WithoutInotifyTheFoldersArePolledQuietly)
{
    vdm::InotifyHub::setTestOptions ({ true, 100 });
    {
        PresetFolders f;
        writeFile (f.user ("a.corvane"));
        f.start();
        EXPECT_TRUE (f.settles());
        writeFile (f.user ("b.corvane"));
        f.user ("a.corvane").deleteFile();
        EXPECT_TRUE (f.settles());
        EXPECT_EQ (f.treeListing(), (Listing{ "/b.corvane 2 b" }));
    }
    vdm::InotifyHub::setTestOptions ({});
}
