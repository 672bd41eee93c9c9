#pragma once

#include "screens/account/ShopPageLayer.h"
#include "ui/PendingRequest.h"

/// The form for a new shop, or for the address or the phone number of an existing one.
class AddShopPop : public ShopPageLayer {
public:
    static const LayerPop number;
    static AddShopPop* create() { return engine::create<AddShopPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    enum class Mode { newShop = 0, address = 1, phone = 2 };
    /// Builds the form. `value` is the region or the phone number, `detail` the street. The notification is posted
    /// after saving; for an existing shop it carries "shop id|new text".
    void setEditType(int shopId, Mode mode, const std::string& value, const std::string& detail,
                     const std::string& notification, const std::string& title);
    /// The user's first shop leads to the home screen.
    void setFirstAddShop(bool first) { firstAddShop_ = first; }

private:
    struct Address {
        std::string province, city, district, street;
    };

    void fillList(RefreshListView& list) override;
    AutoTextField* addRow(AutoTextField* row, const std::string& caption);
    AutoTextField* addField(const std::string& caption, int placeholderId, const std::string& text);
    void addAddressRows();
    void updateAddress(const Payload& region);

    std::optional<std::string> checkedName();
    std::optional<Address> checkedAddress();
    std::optional<std::string> checkedPhone();
    void save();
    void saveNewShop();
    void saveAddress();
    void savePhone();
    void onShopAdded();
    ApiCompletionCallback onShopChanged(const std::string& text);

    int shopId_ = 0;
    std::optional<Mode> mode_;
    std::string value_;
    std::string detail_;
    std::string notification_;
    bool firstAddShop_ = false;
    AutoTextField* name_ = nullptr;
    AutoTextField* region_ = nullptr;
    AutoTextField* street_ = nullptr;
    AutoTextField* phone_ = nullptr;
    PendingRequest request_;
};
