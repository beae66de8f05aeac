/*
 * Tests the preset browser's header selector, its popup list and the popup's rows against a
 * hand-built preset ValueTree with no files behind it. The Browser fixture builds that tree and a
 * fake component data that hands it out as the preset model. The widgets read and write properties
 * on the tree, so each test drives them and then checks the tree's selection, open flags and
 * request properties. A request property moves the selection at once, as the checks right after
 * each request show. Button clicks are posted, so the tests pump pending messages before checking.
 * Dialogs are replaced by scripted callbacks that record each question and give a set answer.
 */
#include "editor/Colours.h"
#include "editor/presets/PresetPopup.h"
#include "editor/presets/PresetSelector.h"
#include "editor/presets/PresetTreeViewItem.h"
#include "models/PresetModel.h"
#include "models/UiModel.h"

#include <gtest/gtest.h>

#include "models/FakeComponentData.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/TemporaryFolder.h"

namespace
{
using R = juce::Rectangle<int>;

// A component that is also a popup host, so the selector can open its popups into it; 1000 by 920
// is large enough to hold the 800 by 800 popup expected below.
struct Host : juce::Component, exl::PopupHost
{
    // The cast picks the Component base, so PopupHost is handed this same object as a component.
    Host() : exl::PopupHost (static_cast<juce::Component&> (*this)) { setSize (1000, 920); }
    template <typename Content>
    Content* find() const
    {
        // Only direct children are scanned, and the first match in child order wins; anything
        // nested deeper is not found.
        for (auto* child : getChildren())
            if (auto* content = dynamic_cast<Content*> (child))
                return content;
        return nullptr;
    }
};

using cvl::test::pumpPending;

// The node's type and its name property are the same text. Paths in PresetTree::at match on the
// type, because getChildWithName compares ValueTree types.
juce::ValueTree entry (const char* type, bool folder)
{
    juce::ValueTree node{ type };
    node.setProperty (vdm::DirectoryModel::TypeKey,
                      folder ? vdm::DirectoryModel::folderType : vdm::DirectoryModel::otherType, nullptr);
    node.setProperty (vdm::NameUpdateHandler::Key, type, nullptr);
    return node;
}

// A preset tree as the preset model builds it, without files: root (open) holds Bright (open: on, off),
// Dark (closed: x), calm and User (closed: mine), with single selection and the root selected.
struct PresetTree
{
    juce::ValueTree root = entry ("Presets", true);
    vdm::SelectionModel selection;
    vdm::SingleSelectionHandler single;

    PresetTree()
    {
        auto bright = entry ("Bright", true);
        bright.appendChild (entry ("on", false), nullptr);
        bright.appendChild (entry ("off", false), nullptr);
        // Only Bright is opened; Dark and User stay closed, and the cases below rely on that.
        vdm::DirectoryModel::SetDirOpen (bright, true);
        auto dark = entry ("Dark", true);
        dark.appendChild (entry ("x", false), nullptr);
        auto user = entry ("User", true);
        user.appendChild (entry ("mine", false), nullptr);
        // The append order fixes the list order Bright, Dark, calm, User that every walk and row
        // position below depends on.
        for (auto& child : { bright, dark, entry ("calm", false), user })
            root.appendChild (child, nullptr);

        selection.setValueTree (root);
        // The handler is registered under "single", and the root's mode property names the same
        // string, which selects it.
        selection.addSelectionHandler ("single", &single);
        root.setProperty (vdm::SelectionModel::ModeKey, "single", nullptr);
        vdm::DirectoryModel::SetDirOpen (root, true);
        // Every test starts with the root selected, which is why tree.selected() first reports
        // "Presets".
        root.setProperty (vdm::SelectionModel::IsSelectedKey, true, nullptr);
    }

    // "Bright/on" and the like.
    juce::ValueTree at (const juce::String& path) const
    {
        auto node = root;
        // An empty path gives no tokens, so at ("") returns the root; the "" cases below use this.
        // A missing part yields an invalid tree, and later parts stay invalid.
        for (const auto& part : juce::StringArray::fromTokens (path, "/", ""))
            node = node.getChildWithName (part);
        return node;
    }
    juce::String selected() const { return selectedBelow (root); }

private:
    static juce::String selectedBelow (const juce::ValueTree& node)
    {
        // The node is checked before its children, so the search is depth-first pre-order and a
        // selected folder is reported ahead of any selected descendant.
        if (static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
            return node.getType().toString();
        for (const auto& child : node)
            if (auto found = selectedBelow (child); found.isNotEmpty())
                return found;
        return {};
    }
};

struct Data : cvl::test::FakeComponentData
{
    juce::ValueTree presets;
    juce::ValueTree getPresetModel() override { return presets; }
};

struct Browser : ::testing::Test
{
    PresetTree tree;
    Data data;
    // The tree is handed to the fake data before any widget is built, since the widgets take their
    // model from it when constructed.
    Browser() { data.presets = tree.root; }
    static void request (juce::ValueTree node)
    {
        // Only the request flag is set. The selection model turns it into IsSelectedKey
        // synchronously, which the assertions straight after rely on.
        node.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr);
    }
};

TEST_F (Browser, PreviousAndNextWalkEveryPresetInListOrderAndWrapAround)
{
    // The five presets in list order are on, off, x (in the closed Dark), calm and mine (in the
    // closed User).
    cvl::PresetSelector selector (data);
    // The presets in list order: on, off, x (in the closed Dark), calm, mine (in the closed User).
    struct Case
    {
        const char* from;
        bool next;
        const char* to;
    };
    const Case cases[] = {
        { "", true, "on" },             // from the root to the first preset
        { "", false, "mine" },          // and back to the last one
        { "Bright/on", false, "mine" }, // previous on the first preset wraps to the last user preset
        { "calm", false, "x" },         // into the closed Dark, opening it
        { "Bright/off", true, "x" },    // the same forwards
        { "Dark", true, "x" },          // from a folder to the first preset after it
        { "calm", true, "mine" },       // from the factory presets on to the user presets
        { "User/mine", true, "on" },    // past the last user preset to the first factory preset
        { "User", false, "calm" },      // from the user folder back to the last factory preset
    };
    for (const auto& c : cases)
    {
        // Each case is reset first, because the loop below expects earlier moves to have opened
        // folders. User is opened only when the start lies inside it. For example, in { "calm",
        // false, "x" } Dark starts closed, previous lands on x, and Dark must then be open.
        vdm::DirectoryModel::SetDirOpen (tree.at ("Dark"), false);
        vdm::DirectoryModel::SetDirOpen (tree.at ("User"), juce::String (c.from).startsWith ("User/"));
        request (tree.at (c.from));
        // This assertion makes sure the request took effect, so a failure below is pinned on the
        // move itself.
        ASSERT_EQ (selector.getCurrentNode(), tree.at (c.from)) << c.from;
        c.next ? selector.selectNext() : selector.selectPrevious();
        EXPECT_EQ (tree.selected(), c.to) << c.from << (c.next ? " next" : " previous");
        // The preset reached is shown in the popup's list.
        for (auto folder = selector.getCurrentNode().getParent(); folder.isValid();
             folder = folder.getParent())
            EXPECT_TRUE (vdm::DirectoryModel::IsDirOpen (folder)) << c.to;
    }

    // Next and previous undo each other all the way round.
    request (tree.at ("Bright/on"));
    // Five next presses from on visit every preset once and wrap back to on; the five previous
    // presses below retrace the same ring backwards.
    for (const auto* expected : { "off", "x", "calm", "mine", "on" })
    {
        selector.selectNext();
        EXPECT_EQ (tree.selected(), expected);
    }
    for (const auto* expected : { "mine", "calm", "x", "off", "on" })
    {
        selector.selectPrevious();
        EXPECT_EQ (tree.selected(), expected);
    }

    // The buttons run the same moves.
    request (tree.at ("calm"));
    // triggerClick posts its click, so nothing changes until the pending messages are pumped.
    selector.getPreviousButton().triggerClick();
    pumpPending();
    EXPECT_EQ (tree.selected(), "x");
    selector.getNextButton().triggerClick();
    pumpPending();
    EXPECT_EQ (tree.selected(), "calm");

    // A tree without presets leaves the selection where it is.
    PresetTree empty;
    // The loop counts down, so removing a child never shifts the index of one still to be removed.
    for (auto child = empty.root.getNumChildren(); --child >= 0;)
        empty.root.removeChild (child, nullptr);
    Data bare;
    bare.presets = empty.root;
    cvl::PresetSelector lonely (bare);
    lonely.selectNext();
    lonely.selectPrevious();
    // With nothing to step to, both moves keep the root selected.
    EXPECT_EQ (empty.selected(), "Presets");
}

TEST_F (Browser, HeaderShowsTheCurrentNameAndSendsInitRequests)
{
    tree.root.setProperty ("current_preset_name", "init", nullptr);
    cvl::PresetSelector selector (data);
    EXPECT_EQ (selector.getNameButton().getButtonText(), "init");
    // The header follows the property with no pump in between, so it listens to the tree
    // synchronously.
    tree.root.setProperty ("current_preset_name", "Wide Delay Cloud", nullptr);
    EXPECT_EQ (selector.getNameButton().getButtonText(), "Wide Delay Cloud");

    selector.getInitButton().triggerClick();
    pumpPending();
    // The init button only raises a request flag on the root; loading is left to whatever watches
    // the model.
    EXPECT_TRUE (static_cast<bool> (tree.root["request_load_init_preset"]));
}

TEST_F (Browser, NameButtonOpensThePopupAndTheOverlayButtonClosesIt)
{
    Host host;
    cvl::PresetSelector selector (data);
    selector.addButtonsTo (host);
    selector.setButtonBounds (R (6, 72, 35, 35), R (41, 72, 358, 35), R (399, 72, 35, 35),
                              R (434, 79, 20, 20), R (460, 79, 20, 20), R (486, 79, 20, 20));

    selector.openPresetPopup();
    // A second open while the popup is shown adds nothing, so the count stays at one.
    selector.openPresetPopup();
    EXPECT_EQ (host.getNumPopups(), 1);
    auto* popup = host.find<cvl::PresetPopup>();
    ASSERT_NE (popup, nullptr);
    // Without the main editor among the parents the popup keeps a fixed size.
    EXPECT_EQ (popup->getWidth(), 800);
    EXPECT_EQ (popup->getHeight(), 800);

    // The flag is set here so the check after the overlay opens shows the overlay resets it.
    data.modulations.setProperty ("Lfo1", true, nullptr);
    // Toggling the overlay while the preset popup is open closes that popup instead of opening the
    // overlay.
    selector.toggleOverlay();
    pumpPending();
    EXPECT_EQ (host.getNumPopups(), 0) << "the overlay button closes the preset popup";
    EXPECT_EQ (host.find<cvl::PresetPopup>(), nullptr);

    // The next toggle opens the overlay popup. It sets the tooltip, clears Lfo1 and adds
    // VectorSpace3Y as false.
    selector.getOverlayButton().triggerClick();
    pumpPending();
    EXPECT_EQ (host.getNumPopups(), 1);
    EXPECT_EQ (data.ui[cvl::UiModel::Tooltip].toString(), "Showing all assigned modulations");
    EXPECT_FALSE (static_cast<bool> (data.modulations["Lfo1"]));
    EXPECT_TRUE (data.modulations.hasProperty ("VectorSpace3Y"));
    EXPECT_FALSE (static_cast<bool> (data.modulations["VectorSpace3Y"]));

    selector.toggleOverlay();
    pumpPending();
    EXPECT_EQ (host.getNumPopups(), 0);

    // Without a host nothing opens.
    cvl::PresetSelector lonely (data);
    // This selector was never given a host, so neither call opens anything and no popup is kept.
    lonely.openPresetPopup();
    lonely.toggleOverlay();
    EXPECT_FALSE (lonely.getPopup().isValid());
}

TEST_F (Browser, PopupLayoutAndAScrollBarForALongList)
{
    cvl::PresetPopup popup (data);
    popup.setSize (900, 820);
    // With a 900 by 820 popup the viewport keeps a 6 pixel margin: 900 - 12 = 888 wide, and 820 -
    // 6 - 41 = 773 high. The bottom strip starts at 779 and holds 35 pixel buttons. The folder
    // button is centred in the strip at 784. Init and save are 147 wide with a 6 pixel gap, so
    // their centre is 450, half of 900.
    EXPECT_EQ (popup.getFolderButton().getBounds(), R (11, 784, 25, 25));
    EXPECT_EQ (popup.getInitButton().getBounds(), R (300, 779, 147, 35));
    EXPECT_EQ (popup.getSaveButton().getBounds(), R (453, 779, 147, 35));
    EXPECT_EQ (popup.getViewport().getBounds(), R (6, 6, 888, 773));
    EXPECT_EQ (popup.getInitButton().getButtonText(), "init");
    EXPECT_EQ (popup.getSaveButton().getButtonText(), "save");

    // Six visible rows (Bright, on, off, Dark, calm, User) and the hidden root, 32 pixels each.
    auto& list = popup.getList();
    // Bright starts at y 0 because the hidden root takes no slot at the top, yet it still adds its
    // 32 pixels to the height: 7 * 32 = 224.
    EXPECT_EQ (list.getBounds(), R (0, 0, 888, 32 * 7));
    EXPECT_FALSE (popup.getViewport().getVerticalScrollBar().isVisible());
    auto* calm = list.getNode (tree.at ("calm"))->row.get();
    // Each row is 30 high on a 32 pixel pitch. calm is the fifth visible row (Bright, on, off,
    // Dark, calm), so it sits at 4 * 32 = 128.
    EXPECT_EQ (calm->getBounds(), R (0, 128, 888, 30));
    // Children are indented 15 pixels, and their width shrinks by the same amount: 888 - 15 = 873.
    EXPECT_EQ (list.getNode (tree.at ("Bright/on"))->row->getBounds(), R (15, 32, 873, 30));
    // A row inside a closed folder stays in the list with empty bounds, rather than being removed.
    EXPECT_EQ (list.getNode (tree.at ("Dark/x"))->row->getBounds(), R (0, 0, 0, 0));

    // Opening a folder grows the list; so do rows added to the tree.
    vdm::DirectoryModel::SetDirOpen (tree.at ("User"), true);
    // Opening the folder or changing the tree resizes the list at once, without pumping.
    EXPECT_EQ (list.getHeight(), 32 * 8);
    tree.at ("User").appendChild (entry ("more", false), nullptr);
    EXPECT_EQ (list.getHeight(), 32 * 9);
    // more follows Bright, on, off, Dark, calm, User and mine, so it sits at 7 * 32 = 224.
    EXPECT_EQ (list.getNode (tree.at ("User/more"))->row->getBounds(), R (15, 224, 873, 30));
    tree.at ("User").removeChild (tree.at ("User/more"), nullptr);
    EXPECT_EQ (list.getHeight(), 32 * 8);

    // Too tall for the viewport: a scroll bar, and rows narrower by its width and 6 more.
    popup.setSize (900, 200);
    const auto thickness = popup.getViewport().getScrollBarThickness();
    // The viewport height is 200 - 6 - 41 = 153, too short for the 256 pixel list.
    EXPECT_EQ (popup.getViewport().getBounds(), R (6, 6, 888, 153));
    // Once the scroll bar shows, the list loses its thickness and 6 more pixels.
    EXPECT_EQ (list.getWidth(), 888 - thickness - 6);
    EXPECT_TRUE (popup.getViewport().getVerticalScrollBar().isVisible());
    EXPECT_EQ (calm->getWidth(), 888 - thickness - 6);

    // The thumb takes the text colour of the editor the popup is shown in.
    juce::LookAndFeel_V4 lookAndFeel;
    cvl::Colours::set (lookAndFeel, cvl::Colours::Type::Terminal,
                       juce::Colour (cvl::Colours::DefaultFrontPlate));
    juce::Component editor;
    editor.setLookAndFeel (&lookAndFeel);
    editor.addChildComponent (popup);
    EXPECT_EQ (popup.getViewport().getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               cvl::Colours::get (&editor, cvl::Colours::Text));
    // The popup is detached and the look-and-feel cleared before both go out of scope in reverse
    // order.
    editor.removeChildComponent (&popup);
    editor.setLookAndFeel (nullptr);

    // Tiny sizes clamp at zero.
    popup.setSize (5, 5);
    // At 5 by 5 the margins would give negative sizes, so the widths and heights stop at 0.
    EXPECT_EQ (popup.getViewport().getBounds(), R (6, 6, 0, 0));
    EXPECT_EQ (popup.getFolderButton().getBounds().getWidth(), 0);
}

TEST (PresetPopup, SaveDialogResultsBecomePresetPaths)
{
    struct Case
    {
        juce::File chosen;
        juce::String path;
    };
    // An empty file gives an empty path. The preset extension is appended unless the file already
    // ends in it exactly, so a differently cased extension gets a second one. "v1.2" has the
    // extension ".2", which does not count either.
    const Case cases[] = {
        { {}, "" }, // cancelled
        { juce::File ("/tmp/a/mine.corvane"), "/tmp/a/mine.corvane" },
        { juce::File ("/tmp/a/mine"), "/tmp/a/mine.corvane" },
        { juce::File ("/tmp/a/mine.CORVANE"), "/tmp/a/mine.CORVANE.corvane" }, // the model's test is exact
        { juce::File ("/tmp/a/v1.2"), "/tmp/a/v1.2.corvane" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cvl::PresetPopup::savePathFor (c.chosen), c.path) << c.chosen.getFullPathName();
}

TEST_F (Browser, ArrowKeysMoveTheSelectionAndNeverStopOnTheRoot)
{
    cvl::PresetPopup popup (data);
    popup.setSize (900, 820);
    auto& keys = popup.getKeyListener();
    auto& list = popup.getList();
    // The list takes keyboard focus, so the popup's key listener receives arrows while it is
    // focused.
    EXPECT_TRUE (list.getWantsKeyboardFocus());

    struct Case
    {
        int key;
        const char* selected;
        bool darkOpen;
    };
    // From the selected root, down goes to Bright, since the hidden root is never a stop, and up
    // from Bright stays put. Left closes the open Bright, so the next down skips on and off and
    // lands on Dark. Right on a closed folder opens it, a second right enters its first child, and
    // left from a child returns to the parent without closing it.
    const Case cases[] = {
        { juce::KeyPress::downKey, "Bright", false },
        { juce::KeyPress::downKey, "on", false },
        { juce::KeyPress::upKey, "Bright", false },
        { juce::KeyPress::upKey, "Bright", false },   // not the root
        { juce::KeyPress::leftKey, "Bright", false }, // closes Bright
        { juce::KeyPress::downKey, "Dark", false },
        { juce::KeyPress::rightKey, "Dark", true },
        { juce::KeyPress::rightKey, "x", true },
        { juce::KeyPress::leftKey, "Dark", true },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (keys.keyPressed (juce::KeyPress (c.key), &list));
        EXPECT_EQ (tree.selected(), c.selected) << c.key;
        EXPECT_EQ (vdm::DirectoryModel::IsDirOpen (tree.at ("Dark")), c.darkOpen) << c.key;
    }
    EXPECT_FALSE (vdm::DirectoryModel::IsDirOpen (tree.at ("Bright")));
    // Keys it does not handle return false, so other listeners still get them.
    EXPECT_FALSE (keys.keyPressed (juce::KeyPress ('a'), &list));
}

TEST_F (Browser, RowClicksToggleFoldersOnTheirArrowAndSelectElsewhere)
{
    cvl::PresetPopup popup (data);
    popup.setSize (900, 820);
    // Rows are looked up through the list node for a tree path and cast to the row type.
    auto row = [&popup, this] (const char* path)
    { return dynamic_cast<PresetTreeViewItem*> (popup.getList().getNode (tree.at (path))->row.get()); };
    auto* dark = row ("Dark");
    ASSERT_NE (dark, nullptr);

    // The highlight shows the current selection from the start and follows later changes.
    request (tree.at ("Dark"));
    // A popup built after the request highlights the current selection from the start. The first
    // popup's row follows the same change.
    cvl::PresetPopup reopened (data);
    auto* fresh =
        dynamic_cast<PresetTreeViewItem*> (reopened.getList().getNode (tree.at ("Dark"))->row.get());
    EXPECT_TRUE (fresh->isSelected());
    EXPECT_TRUE (dark->isSelected());
    EXPECT_FALSE (row ("calm")->isSelected());
    // The selection returns to the root so the clicks below start from it.
    request (tree.root);

    // x 15 falls on the folder's arrow: the click toggles Dark open but leaves the selection
    // alone.
    dark->mouseUp (cvl::test::mouseEvent (*dark, { 15.0f, 15.0f }));
    EXPECT_TRUE (vdm::DirectoryModel::IsDirOpen (tree.at ("Dark")));
    EXPECT_EQ (tree.selected(), "Presets") << "the arrow does not select";
    // With Dark open, x becomes the fifth visible row (Bright, on, off, Dark, x): indented 15 and
    // at 4 * 32 = 128.
    EXPECT_EQ (row ("Dark/x")->getBounds(), R (15, 128, 873, 30));

    // A click away from the arrow selects the folder and leaves its open state as it was.
    dark->mouseUp (cvl::test::mouseEvent (*dark, { 200.0f, 15.0f }));
    EXPECT_TRUE (vdm::DirectoryModel::IsDirOpen (tree.at ("Dark")));
    EXPECT_EQ (tree.selected(), "Dark");
    EXPECT_TRUE (dark->isSelected());

    dark->mouseUp (cvl::test::mouseEvent (*dark, { 15.0f, 15.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (vdm::DirectoryModel::IsDirOpen (tree.at ("Dark"))) << "right clicks do nothing";
    // A double click away from the arrow toggles the folder, here closing it.
    dark->mouseDoubleClick (cvl::test::mouseEvent (*dark, { 200.0f, 15.0f }));
    EXPECT_FALSE (vdm::DirectoryModel::IsDirOpen (tree.at ("Dark")));

    // A file row asks for selection wherever it is clicked, its empty square included.
    auto* calm = row ("calm");
    // (5, 5) falls in the square where a folder would draw its arrow. A file row selects from
    // there too.
    calm->mouseUp (cvl::test::mouseEvent (*calm, { 5.0f, 5.0f }));
    EXPECT_EQ (tree.selected(), "calm");
    EXPECT_TRUE (calm->isSelected());
    EXPECT_FALSE (dark->isSelected());

    // A selected row is filled in the text colour and names itself in the background colour.
    juce::LookAndFeel_V4 lookAndFeel;
    cvl::Colours::set (lookAndFeel, cvl::Colours::Type::Terminal,
                       juce::Colour (cvl::Colours::DefaultFrontPlate));
    popup.setLookAndFeel (&lookAndFeel);
    const auto selectedImage = calm->createComponentSnapshot (calm->getLocalBounds());
    const auto idleImage = dark->createComponentSnapshot (dark->getLocalBounds());
    const auto text = cvl::Colours::get (calm, cvl::Colours::Text);
    // A tolerance of 2 on the red channel allows for the fill's rendering.
    EXPECT_NEAR (selectedImage.getPixelAt (850, 2).getRed(), text.getRed(), 2);
    EXPECT_EQ (idleImage.getPixelAt (850, 2), juce::Colour (cvl::Colours::PopupBackground));
    // Dark is closed: its arrow points right, so the square's top right corner stays empty.
    EXPECT_NE (idleImage.getPixelAt (12, 15), idleImage.getPixelAt (850, 2));
    EXPECT_EQ (idleImage.getPixelAt (19, 11), idleImage.getPixelAt (850, 2));
    popup.setLookAndFeel (nullptr);
}

TEST_F (Browser, HeaderMarksAPresetChangedSinceItWasLoaded)
{
    tree.root.setProperty (cvl::PresetModel::CurrentPresetName, "Wide", nullptr);
    cvl::PresetSelector selector (data);
    EXPECT_EQ (selector.getNameButton().getButtonText(), "Wide");
    tree.root.setProperty (cvl::PresetModel::PresetModified, true, nullptr);
    // The modified flag adds a trailing "*" to whatever name is current, and clearing it removes
    // the mark.
    EXPECT_EQ (selector.getNameButton().getButtonText(), "Wide*");
    tree.root.setProperty (cvl::PresetModel::CurrentPresetName, "Narrow", nullptr);
    EXPECT_EQ (selector.getNameButton().getButtonText(), "Narrow*");
    tree.root.setProperty (cvl::PresetModel::PresetModified, false, nullptr);
    EXPECT_EQ (selector.getNameButton().getButtonText(), "Narrow");
}

TEST_F (Browser, PopupOpensOnTheCurrentPresetHighlightedAndScrolledIntoView)
{
    auto dark = tree.at ("Dark");
    // Forty extra presets in the closed Dark make the list far taller than the 300 pixel popup
    // below.
    for (int i = 0; i < 40; ++i)
        dark.appendChild (entry (("deep" + juce::String (i)).toRawUTF8(), false), nullptr);
    request (tree.at ("Dark/deep30"));
    ASSERT_FALSE (vdm::DirectoryModel::IsDirOpen (dark));

    cvl::PresetPopup popup (data);
    popup.setSize (900, 300);
    // Building the popup opens every folder above the current preset, so its row has real bounds.
    EXPECT_TRUE (vdm::DirectoryModel::IsDirOpen (dark)) << "the folders above the current preset open";
    auto* row =
        dynamic_cast<PresetTreeViewItem*> (popup.getList().getNode (tree.at ("Dark/deep30"))->row.get());
    ASSERT_NE (row, nullptr);
    EXPECT_TRUE (row->isSelected());
    const auto& viewport = popup.getViewport();
    // The viewport has scrolled down, so the selected row lies entirely inside the visible area.
    EXPECT_GT (viewport.getViewPositionY(), 0);
    EXPECT_TRUE (viewport.getViewArea().contains (row->getBounds())) << viewport.getViewArea().toString();
}

namespace
{
    // Answers the browser's questions as a user would, and notes what was asked.
    struct ScriptedDialogs
    {
        // The answer given to every confirmation; it can be changed between calls.
        bool confirmAnswer = false;
        // When empty, the name callback never answers, which is how a cancelled name dialog is
        // played.
        std::optional<juce::String> nameAnswer;
        // Each question asked is recorded as its parts joined by "|" so a test can compare one
        // string.
        juce::StringArray confirmations, informations;

        // The confirm, name and information callbacks are braced in the order PresetDialogs takes
        // them. Each answers at once, inside the call that asked.
        cvl::PresetDialogs make()
        {
            return { [this] (const juce::String& title, const juce::String& message,
                             const juce::String& button, std::function<void (bool)> answer)
                     {
                         confirmations.add (title + "|" + message + "|" + button);
                         answer (confirmAnswer);
                     },
                     [this] (const juce::String&, const juce::String&,
                             std::function<void (juce::String)> answer)
                     {
                         if (nameAnswer.has_value())
                             answer (*nameAnswer);
                     },
                     [this] (const juce::String& title, const juce::String& message)
                     { informations.add (title + "|" + message); } };
        }
    };
} // namespace

TEST (PresetPopup, SavingChecksTheNameAndAsksBeforeReplacingAPreset)
{
    cvl::test::TemporaryFolder folder;
    const auto existing = folder.child ("taken.corvane");
    ASSERT_TRUE (existing.replaceWithText ("<state/>"));
    ScriptedDialogs scripted;
    const auto dialogs = scripted.make();
    juce::ValueTree tree ("Presets");
    // The save outcome is read from the write request the popup puts on the tree; an absent
    // property reads as an empty string.
    const auto sent = [&tree] { return tree[cvl::PresetModel::RequestWriteToPath].toString(); };

    // "fresh" gets the extension added, and no file has that name, so it is saved without a
    // question.
    cvl::PresetPopup::saveChosenFile (folder.child ("fresh"), tree, dialogs);
    EXPECT_EQ (sent(), folder.child ("fresh.corvane").getFullPathName());
    EXPECT_TRUE (scripted.confirmations.isEmpty()) << "a new name is saved without asking";
    tree.removeProperty (cvl::PresetModel::RequestWriteToPath, nullptr);

    scripted.confirmAnswer = false;
    // Declining the question leaves the write request unset.
    cvl::PresetPopup::saveChosenFile (existing, tree, dialogs);
    ASSERT_EQ (scripted.confirmations.size(), 1);
    EXPECT_EQ (scripted.confirmations[0],
               "Replace preset?|A preset named \"taken\" already exists. Replace it?|Replace");
    EXPECT_FALSE (tree.hasProperty (cvl::PresetModel::RequestWriteToPath)) << "declined: nothing saved";
    scripted.confirmAnswer = true;
    // "taken" is checked after the extension is added, so it matches the existing file and asks
    // again. Accepted, the request is the existing file's path.
    cvl::PresetPopup::saveChosenFile (folder.child ("taken"), tree, dialogs);
    EXPECT_EQ (scripted.confirmations.size(), 2);
    EXPECT_EQ (sent(), existing.getFullPathName());
    tree.removeProperty (cvl::PresetModel::RequestWriteToPath, nullptr);

    struct Case
    {
        juce::String name, message;
    };
    // 300 letters exceed the 100 character limit. 60 copies of a character above U+FFFF are also
    // refused although that is only 60 code points, so the limit does not count code points. A
    // leading dot, a tab or a backslash is refused. A name of only spaces is treated as empty.
    const Case refused[] = {
        { juce::String::repeatedString ("n", 300), "Names can have at most 100 characters." },
        { juce::String::repeatedString (juce::String::charToString (0x1f600), 60),
          "Names can have at most 100 characters." },
        { ".hidden", "Names cannot start with \".\"." },
        { "tab\there", "Names cannot contain \"/\", \"\\\" or control characters." },
        { "back\\slash", "Names cannot contain \"/\", \"\\\" or control characters." },
        { "   ", "Please enter a name." },
    };
    for (const auto& c : refused)
    {
        scripted.informations.clear();
        cvl::PresetPopup::saveChosenFile (folder.child (c.name), tree, dialogs);
        EXPECT_FALSE (tree.hasProperty (cvl::PresetModel::RequestWriteToPath)) << c.name;
        ASSERT_EQ (scripted.informations.size(), 1) << c.name;
        EXPECT_EQ (scripted.informations[0], "Cannot save preset.|" + c.message);
        // Every message must fit within 60 characters.
        EXPECT_LE (c.message.length(), 60) << "short enough for a message box on any screen";
    }
    // A dialog confirmed without a name gives its folder.
    scripted.informations.clear();
    // Passing the folder itself, as a dialog confirmed without typing a name would, asks for a
    // name.
    cvl::PresetPopup::saveChosenFile (folder.get(), tree, dialogs);
    EXPECT_EQ (scripted.informations, juce::StringArray ("Cannot save preset.|Please enter a name."));
    // checkName returns an empty string for an accepted name; exactly 100 plain characters still
    // pass.
    EXPECT_EQ (cvl::PresetModel::checkName (juce::String::repeatedString ("n", 100)), "");
    EXPECT_EQ (cvl::PresetModel::checkName ("Wide Delay Cloud 2"), "");
}

TEST_F (Browser, RowMenuRenamesAndDeletesUserPresetsOnlyAfterAsking)
{
    // Only the User folder is marked as holding user presets, which decides where the row menu
    // offers anything.
    tree.at ("User").setProperty (cvl::PresetModel::UserFolderKey, true, nullptr);
    vdm::DirectoryModel::SetDirOpen (tree.at ("User"), true);
    ScriptedDialogs scripted;
    const auto dialogs = scripted.make();
    cvl::PresetPopup popup (data, dialogs);
    popup.setSize (900, 820);
    auto row = [&popup, this] (const char* path)
    { return dynamic_cast<PresetTreeViewItem*> (popup.getList().getNode (tree.at (path))->row.get()); };

    // Factory presets and folders are read-only: nothing is offered.
    for (const auto* path : { "calm", "Bright/on", "Bright", "User" })
        EXPECT_EQ (row (path)->createMenu().getNumItems(), 0) << path;
    auto* mine = row ("User/mine");
    const auto menu = mine->createMenu();
    // Rename and delete are the two entries offered on a user preset.
    ASSERT_EQ (menu.getNumItems(), 2);
    auto node = tree.at ("User/mine");

    // A cancelled name dialog leaves no rename request and shows nothing.
    scripted.nameAnswer.reset(); // cancelled
    mine->runMenuItem (PresetTreeViewItem::renameItem);
    EXPECT_FALSE (node.hasProperty (cvl::PresetModel::RequestRename));
    // An invalid name shows one information message and sends no request.
    scripted.nameAnswer = "bad/name";
    mine->runMenuItem (PresetTreeViewItem::renameItem);
    EXPECT_FALSE (node.hasProperty (cvl::PresetModel::RequestRename));
    EXPECT_EQ (scripted.informations.size(), 1);
    // Surrounding spaces are trimmed before the rename request is sent.
    scripted.nameAnswer = "  ours  ";
    mine->runMenuItem (PresetTreeViewItem::renameItem);
    EXPECT_EQ (node[cvl::PresetModel::RequestRename].toString(), "ours");

    // Deleting always asks first, and a declined question leaves no delete request.
    scripted.confirmAnswer = false;
    mine->runMenuItem (PresetTreeViewItem::deleteItem);
    EXPECT_FALSE (node.hasProperty (cvl::PresetModel::RequestDelete));
    ASSERT_EQ (scripted.confirmations.size(), 1);
    EXPECT_TRUE (scripted.confirmations[0].startsWith ("Delete preset?|Delete \"mine\"?"));
    scripted.confirmAnswer = true;
    mine->runMenuItem (PresetTreeViewItem::deleteItem);
    EXPECT_TRUE (node.hasProperty (cvl::PresetModel::RequestDelete));
}
} // namespace
