/*
 * Edits a shop in one of three modes: a new shop, its address, or its phone number. setEditType
 * stores the mode and rebuilds the rows; save then checks the rows of that mode and sends one
 * request. On success the page tells its caller through the notification it was given and closes,
 * except after a first shop, when it goes on to the home screen.
 */
#include "screens/account/AddShopPop.h"

#include "base/StringUtils.h"
#include "base/XCaseStringUtil.h"
#include "screens/Screen.h"
#include "screens/account/CurrentShop.h"
#include "ui/AutoTextField.h"

namespace {

// Stands in the region row as its value until a region is picked, so checkedAddress compares
// against this same constant.
constexpr char regionPrompt[] = "选择场馆所在地区";
constexpr int maxNameLength = 12;

// Lets a check show its warning and fail in one statement, whatever type of optional it returns.
std::nullopt_t refuse(FormField* field, const std::string& warning) {
    field->setWarningText(warning);
    return std::nullopt;
}

}  // namespace

bool AddShopPop::init() {
    if (!ShopPageLayer::init()) return false;
    enableTopBarRightLanguageID(Text::save, color::white, touchHandler());
    addList(contentFrame())->setItemsMargin(20);
    observe(notice::updateAddress, [this](const Payload& region) { updateAddress(region); });
    return true;
}

// Call it after init, as it fills the list. The value is the phone number in phone mode and the
// region in address mode, where the detail is the street. A new shop starts with blank rows and
// uses neither.
void AddShopPop::setEditType(int shopId, Mode mode, const std::string& value, const std::string& detail,
                             const std::string& notification, const std::string& title) {
    shopId_ = shopId;
    mode_ = mode;
    value_ = value;
    detail_ = detail;
    notification_ = notification;
    setTitleText(title);
    reloadList();
}

// The rows

void AddShopPop::fillList(RefreshListView&) {
    // A null pointer marks a row that the mode does not have, and save and updateAddress rely on
    // that. A new shop gets all four rows, address mode the region and street, phone mode only the
    // phone.
    name_ = region_ = street_ = phone_ = nullptr;
    if (mode_ == Mode::newShop) name_ = addField(tr(Text::shopName), Text::shopNameHint, "");
    if (mode_ != Mode::phone) addAddressRows();
    if (mode_ == Mode::address) return;
    phone_ = addField(tr(Text::shopPhone), Text::shopPhoneHint, mode_ == Mode::phone ? value_ : "");
    phone_->setInputMode(EditBox::InputMode::digits);
}

AutoTextField* AddShopPop::addRow(AutoTextField* row, const std::string& caption) {
    row->setLeftText(caption);
    ui::addRule(row, {0, -row->height() / 2});
    list()->pushBackCustomItem(ui::fieldRow(row));
    return row;
}

AutoTextField* AddShopPop::addField(const std::string& caption, int placeholderId, const std::string& text) {
    auto* field = addRow(AutoTextField::create(AutoTextFieldType::borderlessEdit, 420, -59), caption);
    field->setPlaceHolderWithLanguageID(placeholderId);
    field->setReturnType(EditBox::ReturnKey::done);
    field->setEditTextValue(text);
    return field;
}

void AddShopPop::addAddressRows() {
    const bool blank = mode_ == Mode::newShop;
    region_ = addRow(AutoTextField::create(AutoTextFieldType::borderlessSelect, 336, 0), "场馆地址");
    region_->setValueCallback("address_picker", touchHandler());
    // The last argument is true while the row holds the prompt and false once it holds a region,
    // here and in updateAddress.
    region_->setValue(blank ? regionPrompt : value_, true, blank);
    street_ = addField(" ", Text::streetHint, blank ? "" : detail_);
}

void AddShopPop::updateAddress(const Payload& region) {
    // The notice is ignored when the page has no region row or the notice brings no region.
    if (region_ && region) region_->setValue(*region, true, false);
}

void AddShopPop::touchEvent(Node* sender, TouchPhase phase) {
    ShopPageLayer::touchEvent(sender, phase);
    const std::string name = ui::tappedName(sender, phase);
    if (name == "address_picker") logic().showAddressPicker();
    // A tap while a request is pending is dropped, so a double tap does not save twice.
    if (name == "RightButton" && !request_.isPending()) save();
}

// Checks

std::optional<std::string> AddShopPop::checkedName() {
    const std::string name = name_->getEditTextValue();
    if (name.empty()) return refuse(name_, "请输入场馆名称");
    // A length of 12 passes and 13 is refused. The warning spells the limit out, so change both
    // together.
    if (XCaseStringUtil::create(name)->getLength() > maxNameLength) return refuse(name_, "场馆名称超过了12个字");
    return name;
}

std::optional<AddShopPop::Address> AddShopPop::checkedAddress() {
    const std::string region = region_->getTextValue();
    const std::string street = street_->getEditTextValue();
    if (region.empty() || region == regionPrompt) return refuse(region_, "请选择场馆所在地区");
    if (street.empty()) return refuse(street_, "请输入场馆详细地址");
    const auto parts = zr::StringUtils::split(region, '-');
    // A region "a-b-c" gives province a, city b and district c. With any other number of parts
    // these three stay empty and only the street is filled.
    return parts.size() == 3 ? Address{parts[0], parts[1], parts[2], street} : Address{.street = street};
}

std::optional<std::string> AddShopPop::checkedPhone() {
    const std::string phone = phone_->getEditTextValue();
    if (phone.empty()) return refuse(phone_, "请输入场馆联系方式");
    return phone;
}

// Saving

void AddShopPop::save() {
    // Old warnings go first, so a row that has been corrected does not keep its message.
    for (FormField* row : {name_, region_, street_, phone_}) {
        if (row) row->setWarningText("");
    }
    if (mode_ == Mode::newShop) saveNewShop();
    if (mode_ == Mode::address) saveAddress();
    if (mode_ == Mode::phone) savePhone();
}

// The checks run from the top row down and stop at the first failure, so one warning shows at a
// time and nothing is sent until all pass.
void AddShopPop::saveNewShop() {
    const auto name = checkedName();
    if (!name) return;
    const auto address = checkedAddress();
    if (!address) return;
    const auto phone = checkedPhone();
    if (!phone) return;
    api().add_shop(*name, *name, *phone, address->province, address->city, address->district, "", address->street,
                   request_.track(onSuccess([this] { onShopAdded(); })), this, true);
}

void AddShopPop::saveAddress() {
    const auto address = checkedAddress();
    if (!address) return;
    // The name and phone arguments go out empty here, as this mode has no rows for them.
    api().update_shop(shopId_, "", "", "", address->province, address->city, address->district, "", address->street,
                      onShopChanged(region_->getTextValue() + "-" + address->street), this, true);
}

void AddShopPop::savePhone() {
    const auto phone = checkedPhone();
    if (phone) api().update_shop(shopId_, "", "", *phone, "", "", "", "", "", onShopChanged(*phone), this, true);
}

void AddShopPop::onShopAdded() {
    if (firstAddShop_) {
        // The list request is tracked like the save before it, so the save button stays blocked
        // while it is pending. This path neither posts the notification nor closes the page
        // itself.
        const auto onShops = onSuccess([](json::View data) { enterHomeWithShops(data["rows"]); });
        return api().get_shop_list(0, 0, 0, request_.track(onShops), this, true);
    }
    post(notification_);
    close();
}

// The text is copied into the callback when the request is made, so later typing does not alter
// what is posted. Shop 7 with the phone 123 posts "7|123"; an address is posted as region, hyphen,
// street.
ApiCompletionCallback AddShopPop::onShopChanged(const std::string& text) {
    return request_.track(onSuccess([this, text] {
        layers().addTips("修改成功");
        post(notification_, format("%d|%s", shopId_, text.c_str()));
        close();
    }));
}
