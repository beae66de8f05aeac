/*
 * Drives the preset header: previous and next arrows, a name button that opens the preset browser,
 * and buttons for init, save and the modulations overlay. Impl listens to the preset tree's
 * selection model and remembers the last selected node in current. The arrows use that node to
 * pick a neighbour by walking the tree in list order. The browser and the overlay share one popup,
 * so only one of them shows at a time. Opening either one does nothing while the popup exists; the
 * overlay button closes it.
 */
#include "PresetSelector.h"

#include "PresetPopup.h"
#include "editor/CorvaneEditor.h"
#include "editor/controls/Tooltips.h"
#include "editor/overlay/ModulationsOverlay.h"
#include "models/ModulationsModel.h"
#include "models/PresetModel.h"
#include "models/UiModel.h"

#include <CorvaneImages.h>

namespace cvl
{
namespace
{
    const juce::String overlayNotice{ "Showing all assigned modulations" };

    bool isFolder (const juce::ValueTree& node)
    {
        // A node counts as a folder only by its TypeKey; any other type is treated as a preset
        // candidate.
        return static_cast<int> (node[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType;
    }

    // Every node below the root in the order the browser lists them, a folder before its contents.
    void listNodes (const juce::ValueTree& node, std::vector<juce::ValueTree>& nodes)
    {
        for (const auto& child : node)
        {
            nodes.push_back (child);
            listNodes (child, nodes);
        }
    }

    // The preset after (step 1) or before (step -1) the given node, wrapping around; the node itself
    // may be a folder or the root. Invalid when the tree holds no preset.
    juce::ValueTree presetBeside (const juce::ValueTree& root, const juce::ValueTree& from, int step)
    {
        // The root is placed at index 0, so a missing or root starting node begins before the
        // first listed child.
        std::vector<juce::ValueTree> nodes{ root };
        listNodes (root, nodes);
        const auto count = static_cast<int> (nodes.size());
        const auto found = std::find (nodes.begin(), nodes.end(), from);
        // An unknown node starts from the root, so next gives the first preset and previous gives
        // the last.
        const auto start = found != nodes.end() ? static_cast<int> (found - nodes.begin()) : 0;
        for (int i = 1; i <= count; ++i)
        {
            // Adding count before the second modulo keeps the index non-negative for backward
            // steps. Example with six nodes, starting at 0 and step -1: ((0 - 1) % 6 + 6) % 6 = 5.
            const auto& node = nodes[static_cast<std::size_t> (((start + step * i) % count + count) % count)];
            // Folders, the root and nodes flagged as the user folder are skipped. At most count
            // steps are tried, so a tree without presets ends the loop and gives an invalid tree.
            if (! isFolder (node) && node != root &&
                ! static_cast<bool> (node[cvl::PresetModel::UserFolderKey]))
                return node;
        }
        return {};
    }

    juce::String headerText (const juce::ValueTree& tree)
    {
        const auto name = tree[cvl::PresetModel::CurrentPresetName].toString();
        // A modified preset shows a trailing asterisk: "Pad" becomes "Pad*".
        return static_cast<bool> (tree[cvl::PresetModel::PresetModified]) ? name + "*" : name;
    }

} // namespace

class PresetSelector::Impl final : public vdm::SelectionModelListener
{
public:
    explicit Impl (juce::ValueTree ui)
        : tooltips (std::move (ui)), previousButton (CorvaneImages::arrow_left_svg),
          nextButton (CorvaneImages::arrow_right_svg)
    {
    }

    void onTreeSelectionChanged (juce::ValueTree node) override
    {
        // Deselection events are ignored, so current keeps the last selected node until another
        // one is selected.
        if (static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
            current = node;
    }

    Tooltips tooltips;
    IconButton previousButton;
    IconButton nextButton;
    TextButton nameButton;
    juce::ValueTree current;
};

PresetSelector::PresetSelector (IComponentData& componentData)
    : data (componentData), impl (std::make_unique<Impl> (componentData.getUiModel())),
      callbacks (componentData.getPresetModel()), saveButton (CorvaneImages::save_svg),
      initButton (CorvaneImages::init_svg), overlayButton (CorvaneImages::mod_overlay_svg)
{
    auto tree = data.getPresetModel();
    // From here on, every selection change in the preset tree reaches onTreeSelectionChanged and
    // updates current.
    impl->setSelectionModelValueTree (tree);

    impl->previousButton.onClick = [this] { selectPrevious(); };
    impl->nextButton.onClick = [this] { selectNext(); };
    impl->nameButton.onClick = [this] { openPresetPopup(); };

    // The changed value is ignored; name and modified flag are read fresh together, so either
    // callback shows both. Text is set and repainted only when it differs.
    const auto showName = [this] (juce::var)
    {
        auto& name = impl->nameButton;
        if (const auto text = headerText (data.getPresetModel()); text != name.getButtonText())
        {
            name.setButtonText (text);
            name.repaint();
        }
    };
    callbacks.addCallback (PresetModel::CurrentPresetName, showName, true);
    callbacks.addCallback (PresetModel::PresetModified, showName, true);

    selector.setValueTree (tree);

    initButton.onClick = [this]
    { data.getPresetModel().setProperty (PresetModel::RequestLoadInit, true, nullptr); };
    // The chooser is kept in a member because an asynchronous FileChooser has to outlive its
    // dialog.
    saveButton.onClick = [this] { PresetPopup::savePreset (chooser, data, dialogs); };

    impl->tooltips.set (initButton, "Load init preset");
    impl->tooltips.set (saveButton, "Save current configuration as a preset");
    impl->tooltips.set (overlayButton, "View all assigned modulations");
    impl->tooltips.set (impl->previousButton, "Load previous preset");
    impl->tooltips.set (impl->nextButton, "Load next preset");
    impl->tooltips.set (impl->nameButton, "Browse presets");

    overlayButton.onClick = [this] { toggleOverlay(); };
    // toggleOverlay builds the overlay through this member, handing it the popup it should close.
    overlayFactory = [] (IComponentData& editorData, exl::PopupClient& overlayPopup)
    { return std::make_unique<ModulationsOverlay> (editorData, overlayPopup); };
}

PresetSelector::~PresetSelector() = default;

juce::Button& PresetSelector::getPreviousButton() noexcept { return impl->previousButton; }
juce::Button& PresetSelector::getNextButton() noexcept { return impl->nextButton; }
juce::Button& PresetSelector::getNameButton() noexcept { return impl->nameButton; }
juce::ValueTree PresetSelector::getCurrentNode() const { return impl->current; }

void PresetSelector::addButtonsTo (juce::Component& parent)
{
    for (auto* button : { &getPreviousButton(), &getNameButton(), &getNextButton(), &getInitButton(),
                          &getSaveButton(), &getOverlayButton() })
        parent.addAndMakeVisible (button);
}

void PresetSelector::setButtonBounds (juce::Rectangle<int> previous, juce::Rectangle<int> name,
                                      juce::Rectangle<int> next, juce::Rectangle<int> init,
                                      juce::Rectangle<int> save, juce::Rectangle<int> overlay)
{
    impl->previousButton.setBounds (previous);
    impl->nameButton.setBounds (name);
    impl->nextButton.setBounds (next);
    initButton.setBounds (init);
    saveButton.setBounds (save);
    overlayButton.setBounds (overlay);
}

void PresetSelector::selectPrevious() { selectBeside (-1); }

void PresetSelector::selectNext() { selectBeside (1); }

void PresetSelector::selectBeside (int step)
{
    auto target = presetBeside (data.getPresetModel(), impl->current, step);
    if (! target.isValid())
        return;
    // Every enclosing folder is opened so the newly selected row is visible in the browser.
    for (auto folder = target.getParent(); folder.isValid(); folder = folder.getParent())
        vdm::DirectoryModel::SetDirOpen (folder, true);
    // Only a request is set on the node; current changes once the selection model reports the node
    // as selected.
    target.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr);
}

void PresetSelector::openPresetPopup()
{
    auto& name = impl->nameButton;
    // The host is looked up from the clicked button the first time; without one, nothing opens.
    if (popup.getHost() == nullptr && ! popup.findHost (name))
        return;
    if (popup.isValid())
        return;
    popup.create();
    popup.setContentComponent (std::make_unique<PresetPopup> (data, dialogs));
    popup.setAlignment (exl::PopupAlignment::Centred);
    juce::Component* relative = &name;
    if (auto* editor = name.findParentComponentOfClass<CorvaneEditor>())
    {
        // The browser fills the editor less popupInset in each dimension, clamped at zero. Outside
        // an editor it gets a fixed square.
        popup.setSize (std::max (editor->getWidth() - popupInset, 0),
                       std::max (editor->getHeight() - popupInset, 0));
        relative = editor;
    }
    else
        popup.setSize (popupFallbackSize, popupFallbackSize);
    popup.setRelativeComponent (*relative, true);
    popup.show();
}

void PresetSelector::toggleOverlay()
{
    if (popup.getHost() == nullptr && ! popup.findHost (overlayButton))
        return;
    // Any open popup is closed here, including the preset browser.
    if (popup.isValid())
    {
        popup.destroy();
        return;
    }
    popup.create();
    auto overlay = overlayFactory (data, popup);

    // Emphasis is cleared on every mono and poly modulator before the overlay shows.
    ModulationsModel::Controller controller (data.getModulationsModel());
    for (std::size_t i = 0; i < MonoModulators::Count; ++i)
        controller.setEmphasized (static_cast<MonoModulatorId> (i), false);
    for (std::size_t i = 0; i < PolyModulators::Count; ++i)
        controller.setEmphasized (static_cast<PolyModulatorId> (i), false);

    popup.setContentComponent (std::move (overlay));
    popup.setCloseCondition (exl::PopupCloseCondition::ClickOutside);
    popup.setAlignment (exl::PopupAlignment::Centred);
    if (auto* editor = overlayButton.findParentComponentOfClass<CorvaneEditor>())
    {
        popup.setRelativeComponent (*editor, true);
        popup.setSize (editor->getWidth(), editor->getHeight());
    }
    // The notice is written into the UI model's tooltip property while the overlay opens.
    data.getUiModel().setProperty (UiModel::Tooltip, overlayNotice, nullptr);
    popup.show();
}
} // namespace cvl
