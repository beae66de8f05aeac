/*
 * Feeds hand-made inotify events to a FolderEventDecoder and checks which listener calls come out
 * and in what order, through a Recorder that logs each call as a line. The fixture watches a real
 * root folder and its sub-folder so that watch numbers map to paths. It holds the hub's lock for
 * its whole life. The tests cover pairing moves by cookie, one call per kind of event, events that
 * must produce no call, ordering around an overflow, and forgetting watches the kernel drops.
 */
#include "support/TemporaryFolder.h"

#include <vdm_directory/vdm_directory.h>

#include <gtest/gtest.h>

#include <sys/inotify.h>

namespace
{
// Writes down what the decoder says, one line a call.
struct Recorder final : vdm::FolderEventDecoder::IListener
{
    std::vector<std::string> calls;

    void overflowed() override { calls.push_back ("overflowed"); }
    void ancestorChanged() override { calls.push_back ("ancestor"); }
    void rootGone() override { calls.push_back ("root gone"); }
    void entryArrived (const std::string& folder, const std::string& name) override
    {
        // The folder strings used here end in a slash, so folder plus name reads as a full path.
        calls.push_back ("arrived " + folder + name);
    }
    void entryDeleted (const std::string& folder, const std::string& name) override
    {
        calls.push_back ("deleted " + folder + name);
    }
    void entryLeft (const std::string& folder, const std::string& name) override
    {
        calls.push_back ("left " + folder + name);
    }
    void entryMoved (const std::string& fromFolder, const std::string& fromName, bool wasFolder,
                     const std::string& folder, const std::string& name) override
    {
        // A trailing slash marks a moved folder, letting expectations tell folder moves from file
        // moves.
        calls.push_back ("moved " + fromFolder + fromName + (wasFolder ? "/" : "") + " to " + folder + name);
    }
    void entryWritten (const std::string& folder, const std::string& name) override
    {
        calls.push_back ("written " + folder + name);
    }
    void unwatchedFolderChanged (const std::string& folder, const std::string& name) override
    {
        calls.push_back ("unwatched " + folder + name);
    }
};

// Real watches of a root folder with one sub-folder, so that the events can name them; the events
// themselves are made up, and the decoder reads no file.
struct DecoderFixture : ::testing::Test
{
    cvl::test::TemporaryFolder folder;
    std::shared_ptr<vdm::InotifyHub> hub = vdm::InotifyHub::get();
    // Members are built in declaration order, so the lock is taken before the watches and decoder
    // exist and is released only after they are destroyed.
    std::unique_lock<std::mutex> guard = hub->lock();
    vdm::FolderWatches watches{ *hub };
    Recorder recorder;
    vdm::FolderEventDecoder decoder{ watches, recorder };
    std::string root, sub;
    int rootWatch = -1, subWatch = -1;

    void SetUp() override
    {
        if (! hub->isAvailable())
            GTEST_SKIP() << "no inotify here";
        folder.child ("sub").createDirectory();
        // Both paths keep a trailing slash, which the Recorder's concatenation relies on.
        root = folder.get().getFullPathName().toStdString() + "/";
        sub = root + "sub/";
        ASSERT_TRUE (watches.watchRoot (root));
        // inotify returns the existing descriptor when the same path is watched again, which is
        // how the root's watch number is learned.
        rootWatch = hub->addWatch (root);
        hub->removeWatch (rootWatch); // the same descriptor again: only its number was wanted
        subWatch = watches.add (sub);
        ASSERT_GE (subWatch, 0);
    }
    void TearDown() override
    {
        watches.removeAll();
        watches.unwatchAncestor();
    }

    // Fields go in the order watch, mask, cookie, name; the zero cookie and empty name defaults
    // suit events that are not moves or that concern the watched folder itself.
    static vdm::InotifyEvent event (int watch, uint32_t mask, const std::string& name = {},
                                    uint32_t cookie = 0)
    {
        return { watch, mask, cookie, name };
    }
};
} // namespace

TEST_F (DecoderFixture, MovesPairByCookieAndUnpairedOnesLeaveBeforeWhatFollows)
{
    // Cookie 7's pair is adjacent and becomes one move. Cookie 8's from is followed by an
    // unrelated create before its to, so the from is reported as left first and the later to
    // becomes a plain arrival. Cookie 9 has no partner by the end of the batch and is reported as
    // left.
    decoder.decode ({
        event (subWatch, IN_MOVED_FROM, "a", 7),
        event (rootWatch, IN_MOVED_TO, "b", 7),
        event (subWatch, IN_MOVED_FROM | IN_ISDIR, "gone", 8),
        event (subWatch, IN_CREATE, "new"),
        event (rootWatch, IN_MOVED_TO, "late", 8),
        event (rootWatch, IN_MOVED_FROM, "last", 9),
    });
    const std::vector<std::string> expected{
        "moved " + sub + "a to " + root + "b",
        "left " + sub + "gone",
        "arrived " + sub + "new",
        "arrived " + root + "late",
        "left " + root + "last",
    };
    EXPECT_EQ (recorder.calls, expected);
}

TEST_F (DecoderFixture, EachKindOfEventReachesItsOwnCall)
{
    decoder.decode ({
        event (rootWatch, IN_DELETE, "d"),
        event (subWatch, IN_CLOSE_WRITE, "w"),
        event (subWatch, IN_ATTRIB | IN_ISDIR, "locked"),
        event (rootWatch, IN_ATTRIB | IN_ISDIR, "sub"), // watched already: nothing new
        event (rootWatch, IN_ATTRIB, "file"),           // a file's attributes: nothing
        event (subWatch + 1000, IN_CREATE, "x"),        // another client's watch
        event (subWatch, IN_CREATE),                    // about the folder itself
        event (-1, IN_Q_OVERFLOW),
    });
    // Only four of the eight events yield a call; the attribute changes on the watched sub-folder
    // and on a file, the unknown watch and the nameless create give nothing.
    const std::vector<std::string> expected{
        "deleted " + root + "d",
        "written " + sub + "w",
        "unwatched " + sub + "locked",
        "overflowed",
    };
    EXPECT_EQ (recorder.calls, expected);
}

// A move out is told before whatever follows it, an overflow too.
TEST_F (DecoderFixture, AMoveOutBeforeAnOverflowIsToldBeforeIt)
{
    decoder.decode ({ event (subWatch, IN_MOVED_FROM, "a", 7), event (-1, IN_Q_OVERFLOW) });
    EXPECT_EQ (recorder.calls, (std::vector<std::string>{ "left " + sub + "a", "overflowed" }));
}

TEST_F (DecoderFixture, DroppedWatchesAreForgottenAndTheRootsLossIsTold)
{
    // IN_IGNORED on the sub-folder only drops its watch from the map, with no listener call.
    decoder.decode ({ event (subWatch, IN_IGNORED) });
    EXPECT_EQ (watches.folderOf (subWatch), nullptr);
    EXPECT_TRUE (recorder.calls.empty());

    // The root's move and the drop of its watch each report root gone, and the root's watch is
    // forgotten as well.
    decoder.decode ({ event (rootWatch, IN_MOVE_SELF), event (rootWatch, IN_IGNORED) });
    EXPECT_EQ (recorder.calls, (std::vector<std::string>{ "root gone", "root gone" }));
    EXPECT_EQ (watches.folderOf (rootWatch), nullptr);
}
