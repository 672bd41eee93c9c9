/*
 * Makes the rows of the package screens, each a form node wrapped in an item that is appended to
 * the list. Since addTotal draws into that item, it needs a row that add or addChoice has
 * returned.
 */
#include "screens/sales/PackageRows.h"

#include "ui/Shrink.h"
#include "ui/Widgets.h"

namespace packageRows {
namespace {

constexpr char bandPicture[] = "mini_line_height.png";

}  // namespace

AddTextFormNode* add(RefreshListView& list, const std::string& caption, const std::string& value, int tag) {
    auto* row = AddTextFormNode::create(AutoTextFieldType::value, 336, 0, 750, 112);
    row->setLeftText(caption);
    row->setValue(value, true, false);
    row->shrinkValueToCaption();
    list.pushBackCustomItem(ui::fieldRow(row, tag));
    return row;
}

AddTextFormNode* addChoice(RefreshListView& list, int tag, const std::string& caption, const std::string& value,
                           const std::string& placeholder) {
    AddTextFormNode* row = add(list, caption, value, tag);
    if (value.empty()) row->setValue(placeholder, true, true);
    return row;
}

void addTotal(AddTextFormNode* row, const std::string& total) {
    row->setRightTextPosX(59);
    // The item that add wrapped the row in; the separator, caption and sum become its children,
    // beside the row.
    Node* item = row->parent();
    // Starts each piece 26 to the right of the one before, at half its height.
    const auto after = [](const Node* node) { return node->frame().at(anchor::middleRight) + Vec2(26, 0); };
    const auto* separator =
        ui::addStretchedImage(item, bandPicture, {3, 92}, anchor::middleLeft, {460, item->height() / 2});
    const auto* caption = ui::addLabel(item, "总价:", style::bodyStrong, anchor::middleLeft, after(separator));
    auto* sum = ui::addLabel(item, total, {font::semibold, 36, color::accent.withAlpha(225)}, anchor::middleLeft,
                             after(caption));
    // The sum gets what is left of the item less a margin of 10: in an item 750 wide, a sum at x
    // 600 may take 140.
    ui::shrinkToWidth(sum, item->width() - sum->x() - 10);
}

void addGap(RefreshListView& list) {
    auto* band = ImageView::create(bandPicture);
    auto* item = Panel::create(band->size());
    ui::place(item, band, item->center());
    list.pushBackCustomItem(item);
}

}  // namespace packageRows
