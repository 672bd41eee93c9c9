/*
 * Asks for a gate code each time the page appears, turns the reply into a picture file and shows
 * it. picturePath_ names the file that deletePicture still has to remove.
 */
#include "screens/account/AddQRcodePop.h"

#include "platform/engine/Files.h"
#include "screens/Screen.h"

bool AddQRcodePop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::gateCode));
    loadPop();
    ui::addStretchedImage(this, "black_bg.png", {width(), getTopY()}, anchor::bottomLeft, {});
    return true;
}

void AddQRcodePop::onExit() {
    BaseLayer::onExit();
    deletePicture();
}

void AddQRcodePop::requestAction() {
    api().get_open_gate_code(onSuccess([this](json::View data) { showCode(data); }), this, true);
}

void AddQRcodePop::showCode(json::View data) {
    std::string code;
    // A reply without a code leaves the present picture as it is.
    if (!data.read("code", code)) return;
    deletePicture();
    picturePath_ = logic().generateQRCode(code);
    ui::place(this, Sprite::create(picturePath_), center());
}

// Drops the cached texture as well as the file. Clearing the path makes a repeated call do
// nothing.
void AddQRcodePop::deletePicture() {
    if (picturePath_.empty()) return;
    engine::textures::evict(picturePath_);
    engine::files::remove(picturePath_);
    picturePath_.clear();
}

void AddQRcodePop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
