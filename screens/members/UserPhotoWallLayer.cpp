/*
 * Loads a member's photos page by page into the shared `logic().photoWallList` and builds one row
 * per day from it. `requestList` leads to `appendPage`, which adds the items and reloads, and
 * `fillList` then makes the cells and adds a row for today if there is none. One notice rebuilds
 * the rows after a change; the other names a photo, which zooms in over the list or, if it can't
 * be loaded, leads to the upload for its side.
 */
#include "screens/members/UserPhotoWallLayer.h"

#include <charconv>

#include "model/LatestOfEach.h"
#include "screens/Screen.h"
#include "screens/members/AddUserPhotoPop.h"
#include "screens/members/GuideAddUserPhotoPop.h"
#include "ui/AddTitleFormNode.h"
#include "ui/cells/PhotoWallItemNode.h"

namespace {

constexpr int pageSize = 10;
constexpr int zoomTag = 100;
constexpr float zoomSeconds = 0.2f;

/// Today has all its slots, also the empty ones.
PhotoWallItem blankDay(int studentId, const std::string& date, bool isToday) {
    PhotoWallItem day{.studentId = studentId, .uploadDate = date, .isToday = isToday};
    std::string digits = date;
    // Without its dashes the date reads as one number, the key by which `fillList` merges items of
    // the same day. If there are no digits, `from_chars` leaves `dateNumber` unchanged.
    std::erase(digits, '-');
    std::from_chars(digits.data(), digits.data() + digits.size(), day.dateNumber);
    if (isToday) {
        for (const BodyPhotoPop::Side& side : BodyPhotoPop::sides) day.photos[side.wallKey] = "";
    }
    return day;
}

}  // namespace

bool UserPhotoWallLayer::init() {
    if (!ListLayer::init()) return false;
    observe(notice::showPhotoWithName, [this](const Payload& fileName) { showPhotoWithName(fileName); });
    observe(notice::changePhotoWall, [this] { reloadList(); });
    addTitleBar(tr(Text::photoWall));
    loadPop();
    addList({0, 0, width(), addHeader()}, Pull::bottom);
    addPhotoView();
    // The list is shared and outlives this layer, so days left from an earlier opening must go
    // before the first page arrives.
    logic().photoWallList.clear();
    return true;
}

float UserPhotoWallLayer::addHeader() {
    auto* header = RowNode::create<AddTitleFormNode>("main_btn_bg.png");
    header->initContentView();
    header->setTextContent("学员相册");
    header->setRightIcon("main_btn_green_icon.png");
    header->setTitleButton("add", touchHandler());
    return ui::place(this, header, {width() / 2, getTopY() - header->height() / 2})->frame().y;
}

void UserPhotoWallLayer::addPhotoView() {
    photoView_ =
        ui::addButton(this, {.name = "showPhoto", .size = size(), .position = center(), .z = 1}, touchHandler());
    // Starts at scale 0 so that the first zoom grows from nothing. Visibility marks whether a
    // photo is open.
    photoView_->setScale(0);
    photoView_->setVisible(false);
}

void UserPhotoWallLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "showPhoto") hidePhoto();
    if (name == "add") {
        if (auto* upload = layers().open<GuideAddUserPhotoPop>()) upload->setStudentId(studentId_, false);
    }
}

// The list

void UserPhotoWallLayer::requestList(bool pulled) {
    // A pull continues after the rows received so far: after a first page of 10 it asks from
    // offset 10. Other requests start at 0.
    api().get_student_body_photo_list(studentId_, "", pageSize, pulled ? rowsReceived_ : 0,
                                      onSuccess([this](json::View data) { appendPage(data); }), this, true);
}

void UserPhotoWallLayer::appendPage(json::View data) {
    data.read("today", today_);
    if (!data.has("rows")) return;
    for (json::View row : data["rows"]) {
        // Counts the row before looking at its date, because a row skipped for lack of one still
        // takes a place in the server's paging.
        ++rowsReceived_;
        std::string date;
        if (!row.read("upload_date", date)) continue;
        PhotoWallItem& day = logic().photoWallList.emplace_back(blankDay(studentId_, date, date == today_));
        BodyPhotoPop::readUrls(row, "_url", day);
    }
    reloadList();
}

void UserPhotoWallLayer::fillList(RefreshListView& list) {
    std::vector<PhotoWallItem>& days = logic().photoWallList;
    // Tests the shared list, so a rebuild doesn't insert today a second time. The blank day has no
    // photo to fetch, hence `needDownload` is false.
    if (std::ranges::none_of(days, &PhotoWallItem::isToday)) {
        days.insert(days.begin(), blankDay(studentId_, today_, true))->needDownload = false;
    }

    // The list can hold several items for one day, as each answer is appended to it; they are
    // reduced to one per `dateNumber`.
    for (const PhotoWallItem& day : latestOfEach(days, &PhotoWallItem::dateNumber)) {
        auto* cell = RowNode::create<PhotoWallItemNode>("class_item_bg.png", {width(), 304});
        cell->setPhotoItem(day);
        list.pushBackCustomItem(ui::listRow(cell, day.dateNumber));
    }
    // Has to follow the loop: the cells are set up with the flag as it was, and later rebuilds
    // find it cleared.
    for (PhotoWallItem& day : days) day.needDownload = false;
}

// One photo at full size

void UserPhotoWallLayer::showPhotoWithName(const Payload& fileName) {
    // The view stays visible until its closing zoom ends, so no other photo can replace it before
    // then.
    if (!fileName || fileName->empty() || photoView_->isVisible()) return;
    Sprite* photo = PhotoWallItemNode::loadPhoto(*fileName);
    if (!photo) return openUploadFor(*fileName);

    // The view is reused, so the photo shown before has to go first.
    photoView_->removeAllChildren();
    ui::place(photoView_, photo, photoView_->center());
    photoView_->setVisible(true);
    photoView_->run(action::scaleTo(zoomSeconds, 1), zoomTag);
}

void UserPhotoWallLayer::hidePhoto() {
    // Both zooms run under `zoomTag`, so a tap during the 0.2 seconds of opening or closing is
    // ignored.
    if (photoView_->isRunningAction(zoomTag)) return;
    const auto hide = action::call([this] { photoView_->setVisible(false); });
    photoView_->run(action::sequence({action::scaleTo(zoomSeconds, 0), hide}), zoomTag);
}

void UserPhotoWallLayer::openUploadFor(const std::string& fileName) {
    for (const BodyPhotoPop::Side& side : BodyPhotoPop::sides) {
        // The end of the name tells the side. A name that ends in none of the keys opens nothing.
        if (!fileName.ends_with(side.wallKey)) continue;
        if (auto* upload = layers().open<AddUserPhotoPop>()) upload->setStudentId(studentId_, false, side.photoId);
    }
}
