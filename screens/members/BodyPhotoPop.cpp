/*
 * Runs the round from a tap on a frame to the upload of the photos. A tap asks the camera for a
 * side by its id, the answer comes back as a notice, and `updatePhotoPath` stores the path, shows
 * the photo and enables the save button. `slots_` and `paths_` share the index of `sides`. A
 * derived class calls `initPop`, adds its frames with `addSlot`, and gets the reply in
 * `onUploaded`.
 */
#include "screens/members/BodyPhotoPop.h"

#include "base/XmlParser.h"
#include "screens/Screen.h"

bool BodyPhotoPop::initPop(const std::string& title) {
    if (!BaseLayer::init()) return false;
    observe(notice::updatePhotoPath, [this](const Payload& answer) { updatePhotoPath(answer); });
    addTitleBar(title);
    loadPop();
    saveButton_ = addBottomBar("save", "完成");
    saveButton_->setEnabled(false);
    return true;
}

// The name in `look` is overwritten, because `touchEvent` finds the side by it. A side needs its
// frame before its photo arrives, since `showPhoto` uses the slot unchecked.
Button* BodyPhotoPop::addSlot(Node* parent, std::size_t side, ui::ButtonLook look) {
    look.name = sides[side].buttonName;
    return slots_[side] = ui::addButton(parent, look, touchHandler());
}

void BodyPhotoPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) closeEditor(edited_);
    if (name == "save") upload();
    for (const Side& side : sides) {
        if (name == side.buttonName) logic().startCameraWithId(side.photoId);
    }
}

// Taking photos

bool BodyPhotoPop::hasPhoto() const {
    return !std::ranges::all_of(paths_, &std::string::empty);
}

void BodyPhotoPop::updatePhotoPath(const Payload& answer) {
    std::vector<std::string> pieces;
    XmlParser::parseField(answer.value_or(""), "|", pieces);
    // An answer such as "2|a.jpg" gives the id and the path, here for the side at index 1.
    // Anything that does not split in two is ignored.
    if (pieces.size() != 2) return;

    edited_ = true;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        if (pieces[0] != std::to_string(sides[side].photoId)) continue;
        paths_[side] = pieces[1];
        showPhoto(side);
    }
    saveButton_->setEnabled(hasPhoto());
    onCameraAnswered();
}

void BodyPhotoPop::showPhoto(std::size_t side) {
    // The camera may use a path again.
    engine::textures::evict(paths_[side]);
    Sprite* photo = Sprite::create(paths_[side]);
    if (!photo) return;

    Button* frame = slots_[side];
    frame->setTitle("");
    frame->removeAllChildren();
    // Each axis has its own scale, so the photo fills the frame exactly, even if that changes its
    // proportions.
    photo->setScale(frame->width() / photo->width(), frame->height() / photo->height());
    ui::place(frame, photo, frame->center());
}

// Uploading them

void BodyPhotoPop::upload() {
    // The names follow the order of `paths_`, so each name pairs with the path at its index. A
    // side without a photo sends an empty path.
    std::vector<std::string> names;
    for (const Side& side : sides) names.emplace_back(side.uploadName);
    const auto onDone = [this](json::View reply) {
        // Cleared first, so that `isEdited` is already false in `onUploaded`.
        edited_ = false;
        onUploaded(reply);
    };
    api().upload_student_body_photo(studentId_, names, paths_, onSuccess(onDone), this, true);
}

void BodyPhotoPop::readUrls(json::View object, const std::string& suffix, PhotoWallItem& day) {
    for (const Side& side : sides) {
        if (std::string url; object.read(side.uploadName + suffix, url)) day.photos[side.wallKey] = url;
    }
}

void BodyPhotoPop::addToPhotoWall(json::View reply) const {
    if (std::string date; reply.read("upload_date", date)) {
        std::vector<PhotoWallItem>& days = logic().photoWallList;
        auto day = std::ranges::find(days, date, &PhotoWallItem::uploadDate);
        // `day` is the end here, so a new date is appended. Inserting may move the items, so the
        // returned iterator replaces the old one.
        if (day == days.end()) day = days.insert(day, {.studentId = studentId_, .uploadDate = date});
        day->needDownload = true;
        readUrls(reply, "", *day);
    }
    post(notice::changePhotoWall);
}
