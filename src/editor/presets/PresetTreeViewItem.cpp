/*
 * Draws and drives one preset popup row over its value-tree node. The constructor caches the
 * node's selection flag and listens to the node, and the selection and folder-open callbacks
 * update that cache or simply repaint. Mouse input never changes the selection itself: mouseUp
 * sets a request property on the node, arrow clicks toggle the open flag through the directory
 * model, and the right-click menu asks through the dialogs before writing a rename or delete
 * request.
 */
#include "PresetTreeViewItem.h"

#include "editor/Colours.h"
#include "models/PresetModel.h"

namespace
{
// Alpha applied to the text colour when it fills a selected row.
constexpr juce::uint8 selectedAlpha = 0xd9;
// Gap in pixels between the arrow square's edges and the triangle; on a 30-pixel row the triangle
// spans 10 to 20 both ways.
constexpr float arrowInset = 10.0f;

// The square at the row's left end that holds a folder's arrow; files leave it empty.
int squareSide (const juce::Component& row) { return std::min (row.getWidth(), row.getHeight()); }
} // namespace

PresetTreeViewItem::PresetTreeViewItem (juce::ValueTree treeNode, const cvl::PresetDialogs& presetDialogs)
    : vdm::TreeViewItemListener (treeNode), node (std::move (treeNode)), dialogs (presetDialogs),
      selected (static_cast<bool> (node[vdm::SelectionModel::IsSelectedKey]))
{
    // Removed again in the destructor, so the node never calls back into a destroyed row.
    node.addListener (this);
}

PresetTreeViewItem::~PresetTreeViewItem() { node.removeListener (this); }

bool PresetTreeViewItem::isFolder() const
{
    return static_cast<int> (node[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType;
}

void PresetTreeViewItem::paint (juce::Graphics& g)
{
    const auto popupBackground = juce::Colour (cvl::Colours::PopupBackground);
    const auto text = cvl::Colours::get (this, cvl::Colours::Text);
    // Selection wins over hover, so a selected row keeps its highlight under the mouse; hover is a
    // half-way mix of the popup background and the text colour.
    if (selected)
        g.setColour (text.withAlpha (selectedAlpha));
    else if (isMouseOver())
        g.setColour (popupBackground.interpolatedWith (text, 0.5f));
    else
        g.setColour (popupBackground);
    g.fillRect (getLocalBounds());

    // On a selected row the arrow and name use the background colour so they stay readable against
    // the text-coloured fill.
    g.setColour (selected ? cvl::Colours::get (this, cvl::Colours::Background) : text);
    const auto s = static_cast<float> (squareSide (*this));
    const auto h = static_cast<float> (getHeight());
    if (isFolder())
    {
        // The arrow's width and height inside the inset; both clamp at zero on rows smaller than
        // twice the inset.
        const auto a = std::max (s - 2.0f * arrowInset, 0.0f);
        const auto b = std::max (h - 2.0f * arrowInset, 0.0f);
        juce::Path arrow;
        // Built pointing down for an open folder; a closed one is turned a quarter turn
        // anticlockwise around (s / 2, h / 2), so it points right.
        arrow.addTriangle (arrowInset, arrowInset, arrowInset + a, arrowInset, arrowInset + a / 2.0f,
                           arrowInset + b);
        if (! vdm::DirectoryModel::IsDirOpen (node))
            arrow.applyTransform (
                juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, s / 2.0f, h / 2.0f));
        g.fillPath (arrow);
    }
    // The name starts right of the square even for files, whose square stays empty, so all names
    // line up; the last argument lets a long name end in an ellipsis.
    g.drawText (node[vdm::NameUpdateHandler::Key].toString(),
                juce::Rectangle<float> (s, 0.0f, static_cast<float> (getWidth()) - s, h),
                juce::Justification::left, true);
}

// These repaints are what make the hover fill in paint appear and vanish.
void PresetTreeViewItem::mouseEnter (const juce::MouseEvent&) { repaint(); }
void PresetTreeViewItem::mouseExit (const juce::MouseEvent&) { repaint(); }

void PresetTreeViewItem::mouseDown (const juce::MouseEvent& event)
{
    // Only a popup-menu click opens the menu; plain clicks are handled on mouse up.
    if (! event.mods.isPopupMenu())
        return;
    auto menu = createMenu();
    // For nodes that are not user presets the menu is empty and nothing is shown.
    if (menu.getNumItems() == 0)
        return;
    // The row may be gone when the menu closes; the item only needs the node.
    auto row = juce::Component::SafePointer<PresetTreeViewItem> (this);
    // A dismissed menu reports 0, which matches neither item, so runMenuItem then does nothing.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [row] (int item)
                        {
                            if (row != nullptr)
                                row->runMenuItem (item);
                        });
}

juce::PopupMenu PresetTreeViewItem::createMenu() const
{
    juce::PopupMenu menu;
    if (cvl::PresetModel::isUserPreset (node))
    {
        menu.addItem (renameItem, "Rename...");
        menu.addItem (deleteItem, "Delete...");
    }
    return menu;
}

void PresetTreeViewItem::runMenuItem (int item) const
{
    // The callbacks capture the node, the old name and the inform function by value rather than
    // the row, so they still work if the row is deleted while a dialog is open.
    auto target = node;
    const auto name = node[vdm::NameUpdateHandler::Key].toString();
    const auto inform = dialogs.inform;
    if (item == renameItem)
        dialogs.askName ("Rename preset", name,
                         [target, name, inform] (juce::String newName) mutable
                         {
                             // Compared after trimming, so a name that only gains spaces counts as
                             // unchanged and sends nothing.
                             newName = newName.trim();
                             if (newName == name)
                                 return;
                             // An empty result means the name is acceptable; otherwise the text is
                             // shown as the reason and no request is sent.
                             if (const auto problem = cvl::PresetModel::checkName (newName);
                                 problem.isNotEmpty())
                                 inform ("Cannot rename preset.", problem);
                             else
                                 target.setProperty (cvl::PresetModel::RequestRename, newName, nullptr);
                         });
    else if (item == deleteItem)
        dialogs.confirm ("Delete preset?", "Delete \"" + name + "\"? This cannot be undone.", "Delete",
                         [target] (bool confirmed) mutable
                         {
                             // Cancelling sends nothing.
                             if (confirmed)
                                 target.setProperty (cvl::PresetModel::RequestDelete, true, nullptr);
                         });
}

void PresetTreeViewItem::mouseUp (const juce::MouseEvent& event)
{
    // On mouse up the modifiers hold the released button, so a right click, which opened the menu
    // on mouse down, does not also request selection.
    if (! event.mods.isLeftButtonDown())
        return;
    const auto position = event.getPosition();
    // Also false for a release dragged outside the row; on a 200 by 30 row, only x below 30 hits
    // the arrow square.
    const auto inSquare =
        position.x >= 0 && position.x < squareSide (*this) && position.y >= 0 && position.y < getHeight();
    // A click on the name, even a folder's, requests selection; the highlight changes only when
    // onItemSelectedChanged reports it.
    if (isFolder() && inSquare)
        vdm::DirectoryModel::ToggleIsDirOpen (node);
    else
        node.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr);
}

void PresetTreeViewItem::mouseDoubleClick (const juce::MouseEvent& event)
{
    // A double click anywhere on a folder row opens or closes it; on files it adds nothing to the
    // requests from mouseUp.
    if (event.mods.isLeftButtonDown() && isFolder())
        vdm::DirectoryModel::ToggleIsDirOpen (node);
}

void PresetTreeViewItem::onItemSelectedChanged (bool isNowSelected)
{
    // The only place the cached flag changes after construction; paint reads it.
    selected = isNowSelected;
    repaint();
}

// Only the arrow's direction depends on the open flag, and paint reads that from the node, so a
// repaint is enough.
void PresetTreeViewItem::onItemIsDirOpenChanged (bool) { repaint(); }
