/*
 * Scans for heart-rate devices and connects the one that is tapped. From viewWillAppear on, a
 * timer compares the shared device map and the connection with the copies behind the rows. The
 * notice of a connection refreshes the screen at once and, after a short delay, leaves it if the
 * connection still stands.
 */
#include "screens/courses/DeviceLayer.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"

namespace {

constexpr char listTimer[] = "updateList";
// In seconds.
constexpr float listInterval = 1.5f;
constexpr float closeDelay = 0.5f;

}  // namespace

bool DeviceLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::heartRateDevices));
    // addHeader builds the header first, and the lower edge it returns becomes the height of the
    // list.
    addList({0, 0, width(), addHeader()});
    loadPop();
    observe(notice::receiveConnectUUID, [this] { receiveDevice(); });
    return true;
}

float DeviceLayer::addHeader() {
    currentDevice_ = rows::field("当前连接设备");
    ui::place(this, currentDevice_, {width() / 2, getTopY() - currentDevice_->height() / 2});
    rows::showDevice(*currentDevice_, {});

    Panel* title = rows::title("蓝牙设备");
    ui::place(this, title, {0, getTopY() - currentDevice_->height() - title->height()});
    searchingHint_ = ui::addLabel(this, "正在搜索蓝牙设备", style::bodyMuted, anchor::middle, contentFrame().center());
    return title->y();
}

void DeviceLayer::viewWillAppear() {
    logic().startScan();
    schedule(listTimer, listInterval, [this](float) { updateList(); });
}

void DeviceLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) leave();
}

void DeviceLayer::updateList() {
    const auto& devices = logic().deviceMap;
    const std::string name = logic().getDeviceName();
    const bool listed = std::ranges::any_of(devices, [&](const auto& device) { return device.second == name; });
    // A name counts as connected only if it is in the device map and the connection is up;
    // otherwise the loading sign stays.
    const std::string connected = listed && logic().isBluetoothConnected() ? name : "";

    searchingHint_->setVisible(false);
    rows::showDevice(*currentDevice_, connected);
    if (!connected.empty()) layers().hideLayerLoading(this);
    // Comes after the loading sign is hidden: tapping the device that is already connected changes
    // neither copy, yet the sign must still go.
    if (devices == devices_ && connected == connectedName_) return;
    devices_ = devices;
    connectedName_ = connected;
    reloadList();
}

void DeviceLayer::fillList(RefreshListView& list) {
    for (const auto& [address, name] : devices_) {
        AddTextFormNode* device = rows::field(name);
        device->setRightIcon("arrow_btn_choice.png");
        device->setRightIconVisible(name == connectedName_);
        Panel* row = ui::fieldRow(device);
        // The row carries the address because two devices can share a name; onRowSelected connects
        // by it.
        row->setUserObject(address);
        list.pushBackCustomItem(row);
    }
}

void DeviceLayer::onRowSelected(RefreshListView& list) {
    const Node* row = list.selectedItem();
    if (!row) return;
    layers().showLayerLoading(this, "连接中...", false, false, 0);
    logic().connectDevice(*row->userObject<std::string>());
}

void DeviceLayer::receiveDevice() {
    updateList();
    // Checked when the 0.5 seconds are over, not when the notice arrives, so a connection lost in
    // between keeps the screen open.
    const auto leaveIfConnected = guarded([this] {
        if (logic().isBluetoothConnected()) leave();
    });
    run(action::sequence({action::delay(closeDelay), action::call(leaveIfConnected)}));
}

// The back button and a finished connection both end here, so the timer and the scan stop before
// the screen closes.
void DeviceLayer::leave() {
    unschedule(listTimer);
    logic().stopScan();
    close();
}
