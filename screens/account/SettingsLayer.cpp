/*
 * Builds a tab from a profile header, three monthly figures and a set of link rows, then fills it
 * as answers arrive. fillList creates the widgets and keeps pointers to the labels, and
 * showProfile and showFigures later write into them. Row taps come back as tags through
 * onRowSelected, while taps on the header come back as names through touchEvent.
 */
#include "screens/account/SettingsLayer.h"

#include "screens/Screen.h"
#include "screens/account/AddQRcodePop.h"
#include "screens/account/CurrentUser.h"
#include "screens/account/RowStack.h"
#include "screens/account/ShopListPop.h"
#include "screens/sales/CoachMonStatisticsPop.h"
#include "ui/AddCompanyTextNode.h"
#include "ui/Shrink.h"

namespace {

// fillList gives these tags to the rows and onRowSelected switches on them, so a new row needs an
// entry in both.
enum Row { myShops = 1, account, gateCode, monthReport };

constexpr float figureWidth = 220;

Label* addFigure(Node* parent, float x, const std::string& caption, const std::string& unit) {
    // Both parts share this point: the caption hangs below it and the figure stands on it. In the
    // 200 high panel it lies at y 90.
    const Vec2 position{x, parent->height() / 2 - 10};
    auto* captionNode = RowNode::create<AddCompanyTextNode>("class_item_bg.png", {parent->width() / 3, 60});
    captionNode->setAnchor(anchor::middleTop);
    captionNode->setTextContent(caption, unit);
    ui::place(parent, captionNode, position);
    // The dashes stay until a number arrives, so a figure not yet known can't be mistaken for
    // zero.
    return ui::addLabel(parent, "----", style::figure, anchor::middleBottom, position);
}

/// A long amount shrinks, to stay clear of its neighbours.
void showAmount(Label* figure, json::View amount) {
    // An amount that is missing or not a number leaves the label as it was.
    if (!amount.isNumber()) return;
    figure->setText(format("%.02f", amount.asDouble()));
    // Shrinking comes after setText, because it has to fit the new text.
    ui::shrinkToWidth(figure, figureWidth);
}

Widget* createLineImg(const std::string& picture) {
    return ui::listRow(ImageView::create(picture));
}

}  // namespace

bool SettingsLayer::init() {
    if (!MeTabLayer::init()) return false;
    loadPop();
    return true;
}

void SettingsLayer::fillList(RefreshListView& list) {
    list.pushBackCustomItem(createHeader());
    list.pushBackCustomItem(createFigures());
    list.pushBackCustomItem(ui::fieldRow(linkRow("我的月报表"), monthReport));
    list.pushBackCustomItem(createLineImg("mini_line_height.png"));
    list.pushBackCustomItem(ui::fieldRow(linkRow("我的店铺"), myShops));
    list.pushBackCustomItem(ui::fieldRow(linkRow("账号管理"), account));
    list.pushBackCustomItem(ui::fieldRow(linkRow("扫码进店"), gateCode));
}

Widget* SettingsLayer::createHeader() {
    auto* header = ImageView::create("class_item_bg.png");
    ui::stretch(header, {width(), 280});

    AvatarNode* avatar = addAvatar(header);
    avatar->setAvatarScale(1);
    avatar->setPosition({width() / 2, header->height() - avatar->height() / 2 - 60});
    avatar->setAvatarCallback("userData", touchHandler());

    auto* button = ui::addButton(header,
                                 {.name = "name",
                                  .size = Size(width() / 2, 76),
                                  .anchor = anchor::middleTop,
                                  .position = {width() / 2, avatar->frame().y}},
                                 touchHandler());
    nickname_ = ui::addLabel(button, "", style::body, anchor::middle, button->center());
    // The centre is only a starting place; showProfile moves the icon to the end of the nickname.
    editIcon_ = ui::addImage(button, "edit_class.png", anchor::middleLeft, button->center());
    ui::addRule(header, {width() / 2, 0});
    return header;
}

Widget* SettingsLayer::createFigures() {
    auto* figures = Panel::create({width(), 200});
    // The columns are centred on sixths of the width, with the outer two drawn 20 inwards: a width
    // of 750 gives 145, 375 and 605.
    sales_ = addFigure(figures, width() / 6 + 20, "本月销售额", "元");
    coursesTaught_ = addFigure(figures, width() / 2, "本月授课数", "节");
    consumedValue_ = addFigure(figures, width() * 5 / 6 - 20, "本月消课金额", "元");
    ui::addRule(figures, {width() / 2, 0});
    return figures;
}

void SettingsLayer::requestAction() {
    api().get_stat_info(0, 1, 1, onSuccess([this](json::View data) { showFigures(data); }), this, true);
    MeTabLayer::requestAction();
}

void SettingsLayer::showProfile() {
    nickname_->setText(api().getNickname());
    // The icon is placed after the text is set, since the label's right edge moves with the
    // nickname's length.
    editIcon_->setX(nickname_->frame().right() + 15);
}

void SettingsLayer::showFigures(json::View data) {
    const json::View courses = data["course_data"];
    // An unreadable count keeps the old text, while a count of 0 that was really sent is shown as
    // 0.
    if (int count = 0; courses.read("this_month_finished_course", count)) coursesTaught_->setText(format("%d", count));
    showAmount(sales_, data["order_data"]["this_month_order_income"]);
    showAmount(consumedValue_, courses["this_month_finished_course_cost"]);
}

void SettingsLayer::onRowSelected(RefreshListView& list) {
    switch (list.selectedTag()) {
        case myShops: layers().showLayerWithIndex(ShopListPop::number, true); break;
        case account: openAccountSecurity(); break;
        case gateCode: layers().showLayerWithIndex(AddQRcodePop::number, true); break;
        case monthReport: layers().showLayerWithIndex(CoachMonStatisticsPop::number, true); break;
    }
}

void SettingsLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "userData" || name == "name") openOwnProfile(UserType_coach);
}
