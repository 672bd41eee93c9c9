// The part of LogicMgr that finds heart-rate devices and remembers the one that was connected last.

#include "app/JavaMgr.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "platform/engine/KeyValueStore.h"

using engine::KeyValueStore;

namespace {

// The last device is kept on the phone under these two keys; with a changed key, a device stored
// before would no longer be found.
constexpr char addressKey[] = "ReceiveConnectUUID";
constexpr char nameKey[] = "ReceiveConnectName";

void storeDevice(const std::string& address, const std::string& name) {
    KeyValueStore& store = KeyValueStore::get();
    store.setString(addressKey, address);
    store.setString(nameKey, name);
    store.flush();
}

}  // namespace

void LogicMgr::instanceBluetooth() {
    JavaMgr::sendMessageFromNative(FromNativeAction_instanceBluetooth);
}

void LogicMgr::gotoOpenBLSetting() {
    JavaMgr::sendMessageFromNative(FromNativeAction_gotoOpenBLSetting);
}

void LogicMgr::showBLSettingDialog() {
    engine::post(notice::showBLSettingDialog);
}

void LogicMgr::startScan() {
    // Drops the earlier finds at once, so the map does not show them while the new scan runs.
    deviceMap.clear();
    JavaMgr::sendMessageFromNative(FromNativeAction_startScan);
}

void LogicMgr::stopScan() {
    JavaMgr::sendMessageFromNative(FromNativeAction_stopScan);
}

void LogicMgr::connectDevice(const std::string& address) {
    JavaMgr::sendMessageFromNative(FromNativeAction_connectDevice, 0, {{"deviceId", address}});
}

void LogicMgr::disconnectDevice() {
    JavaMgr::sendMessageFromNative(FromNativeAction_disconnectDevice);
}

void LogicMgr::setBluetoothStatus(int status) {
    // Only 1 counts as connected. The notice below goes out for every status, so it does not by
    // itself mean that a device is connected.
    bluetoothConnected_ = status == 1;
    engine::post(notice::receiveConnectUUID);
}

std::string LogicMgr::getDeviceAddress() const {
    return KeyValueStore::get().getString(addressKey);
}

std::string LogicMgr::getDeviceName() const {
    return KeyValueStore::get().getString(nameKey);
}

// Forgetting stores two empty strings, which receiveDeviceList takes as no remembered device.
void LogicMgr::forgetDevice() {
    storeDevice("", "");
}

void LogicMgr::parseReceiveDeviceData(const std::string& json) {
    const json::Document report(json);
    std::map<std::string, std::string> found;
    for (json::View row : report["rows"]) {
        const std::string address = row["address"].asString();
        const std::string name = row["name"].asString();
        // Rows lacking an address or a name are dropped; of two rows with one address, the later
        // name wins.
        if (!address.empty() && !name.empty()) found[address] = name;
    }
    receiveDeviceList(found);
}

void LogicMgr::receiveDeviceList(const std::map<std::string, std::string>& found) {
    const std::string address = getDeviceAddress();
    const std::string name = getDeviceName();

    // Each report replaces the map instead of adding to it, so the connected device has to be put
    // back below.
    deviceMap = found;
    if (const auto scanned = found.find(address); scanned != found.end()) {
        // Writes only when the name differs: with "Band" stored and "Band 2" scanned at the same
        // address, "Band 2" is stored; an unchanged name costs no flush.
        if (scanned->second != name) storeDevice(address, scanned->second);
    } else if (bluetoothConnected_ && !address.empty() && !name.empty()) {
        // A device that is connected no longer answers a scan.
        deviceMap[address] = name;
    }
    engine::post(notice::receiveDeviceList);
}

void LogicMgr::parseReceiveDeviceConnected(const std::string& json) {
    const json::Document device(json);
    receiveDeviceConnected(device["address"].asString(), device["name"].asString());
}

void LogicMgr::receiveDeviceConnected(const std::string& address, const std::string& name) {
    // Half a device must not overwrite the remembered one, so nothing is stored or announced.
    if (address.empty() || name.empty()) return;
    // Stored before the notice, so that whoever receives it reads the new device from
    // getDeviceAddress and getDeviceName.
    storeDevice(address, name);
    engine::post(notice::receiveConnectUUID);
}
