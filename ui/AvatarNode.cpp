/*
 * Draws one to nine portraits inside a single frame button and swaps in pictures as their
 * downloads finish. `setAvatarSet` empties the frame, seats each person through `addPortrait` and
 * listens for a notice whose payload is a file name, which `portraits_` turns back into the
 * picture to replace. The labels stand apart from this: `setAvatarType` makes them from the node's
 * size at that moment, and the text setters do nothing while the label they need is missing. So
 * the order is scale, then type, then texts.
 */
#include "ui/AvatarNode.h"

#include <algorithm>

#include "app/DownloadMgr.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "base/XCaseStringUtil.h"
#include "platform/engine/Files.h"
#include "ui/Widgets.h"

namespace {

constexpr char framePicture[] = "avatar_frame.png";
constexpr char attendeeCaption[] = "上课学员：";
constexpr int labelZ = 4;
// Both the size of the seat table and the cap on the people drawn; those after the ninth are left
// out.
constexpr std::size_t maxPeople = 9;

/// Where each person of a group of one to nine stands, in cells from the frame's centre.
constexpr Vec2 seats[maxPeople][maxPeople] = {
    {{0, 0}},
    {{-0.5, 0}, {0.5, 0}},
    {{0, 0.5}, {-0.5, -0.5}, {0.5, -0.5}},
    {{-0.5, 0.5}, {0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}},
    {{-0.5, 0.5}, {0.5, 0.5}, {1, -0.5}, {-1, -0.5}, {0, -0.5}},
    {{-1, 0.5}, {0, 0.5}, {1, 0.5}, {-1, -0.5}, {0, -0.5}, {1, -0.5}},
    {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}},
    {{-0.5, 1}, {0.5, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}},
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}},
};

/// Scales the picture to the width of the frame that holds it.
void fitIntoFrame(ImageView* picture) {
    // A picture 300 wide in a frame 150 wide gets the scale 0.5. Without a width there is nothing
    // to divide by, and the scale stays as it was.
    if (picture->width() > 0) picture->setScale(picture->parent()->width() / picture->width());
}

}  // namespace

bool AvatarNode::init() {
    // The frame has to exist before `setAvatarScale`, which reads its size.
    frame_ = ui::addButton(this, {.picture = framePicture, .size = Size(), .swallow = false});
    setAvatarScale(2.0f / 3);
    return true;
}

void AvatarNode::onExit() {
    Widget::onExit();
    stopObserving();
}

// Scaling leaves the frame's own size alone, so the node's size is worked out here: a frame 150
// wide at two thirds makes a node 100 wide. The centre moves with the size, hence the new
// position.
void AvatarNode::setAvatarScale(float scale) {
    frame_->setScale(scale);
    setSize(frame_->size() * scale);
    frame_->setPosition(center());
}

void AvatarNode::setAvatarCallback(const std::string& name, TouchCallback callback) {
    ui::bind(frame_, name, std::move(callback));
}

// Pictures

void AvatarNode::setAvatar(int id, const std::string& url, int sex, AvatarKind kind) {
    // Goes through a set of one, so it replaces whatever portraits were shown before.
    setAvatarSet({{.student_id = id, .student_avatar = url, .student_sex = sex}}, kind);
}

void AvatarNode::setAvatarSet(const std::vector<StudentItem>& people, AvatarKind kind) {
    // The portraits hold plain pointers to nodes below the frame, so the list is emptied together
    // with the children. A late notice for an earlier person then finds no entry.
    portraits_.clear();
    frame_->removeAllChildren();

    const std::size_t count = std::min(people.size(), maxPeople);
    // The side of one cell: in a frame 180 wide, one person gets 180, two to four get 90 and five
    // to nine get 60. An empty list yields a side that the loop never uses.
    const float side = frame_->width() / (count == 1 ? 1 : count <= 4 ? 2 : 3);
    const Vec2 middle{frame_->width() / 2, frame_->width() / 2};
    // With three people, a side of 90 and the middle at (90, 90), the first seat {0, 0.5} lands at
    // (90, 135). The loop body runs only when `count` is at least 1, so `count - 1` is a valid
    // row.
    for (std::size_t index = 0; index < count; ++index) {
        addPortrait(people[index], kind, side, middle + seats[count - 1][index] * side);
    }
    observe(notice::refreshUserAvatar, [this](const Payload& fileName) { refreshUserAvatar(fileName); });
}

void AvatarNode::addPortrait(const StudentItem& person, AvatarKind kind, float side, Vec2 position) {
    auto* frame = ui::addImage(frame_, framePicture, anchor::middle, position, -1);
    frame->setTag(person.student_id);
    if (frame->width() > 0) frame->setScale(side / frame->width());

    // The name without its folder is the key: it is kept in the portrait, handed to the download
    // and compared with the notice's payload.
    const std::string fileName = LogicMgr::avatarFileName(kind, person.student_id);
    // Downloads land in the writable folder alone, so a list of a thousand members need not search every folder for
    // the pictures that it does not have yet.
    const std::string& folder = engine::files::writablePath();
    auto* picture = ui::addImage(frame, folder + fileName, anchor::middle, frame->center(), -1);
    const char* placeholder = person.student_sex == Sex_male ? "avatar_base_b.png" : "avatar_base_g.png";
    // A file that is not there leaves no texture, so the placeholder goes in before `fitIntoFrame`
    // needs a width. Any value other than `Sex_male` selects the second placeholder.
    if (!picture->texture()) picture->setPicture(placeholder);
    picture->setStandIn(engine::textures::load(placeholder));
    picture->setName("avatar");
    fitIntoFrame(picture);
    portraits_.push_back({fileName, picture});

    // The portrait is already listed when the download starts, so the notice can find it. Without
    // an address, the picture from the folder or the placeholder stays.
    if (person.student_avatar.empty()) return;
    DownloadMgr::GetInstance()->startDownload(person.student_avatar, engine::files::writablePath(), fileName,
                                              notice::refreshUserAvatar, false);
}

// A notice may name a file that this node does not show; it is then ignored. A new picture can
// differ in size from the placeholder, so it is fitted again.
void AvatarNode::refreshUserAvatar(const Payload& fileName) {
    if (!fileName) return;
    const auto portrait = std::ranges::find(portraits_, *fileName, &Portrait::fileName);
    if (portrait != portraits_.end() && portrait->picture->setPicture(*fileName)) fitIntoFrame(portrait->picture);
}

// Labels

void AvatarNode::setAvatarType(Style style) {
    // The labels belong to the node and not to the frame. They therefore escape the frame's scale,
    // stay visible when it is hidden and survive `setAvatarSet`.
    const auto add = [this](const TextStyle& textStyle, Vec2 anchor, Vec2 position) {
        return ui::addLabel(this, " ", textStyle, anchor, position, labelZ);
    };
    const TextStyle headline = style::bodyMedium;
    // Taken once, from the present size; labels do not move when the scale changes later.
    const Vec2 side = size().at(anchor::middleRight);

    style_ = style;
    switch (style) {
        case Style::none: break;
        case Style::attendee: nickname_ = add(style::bodyStrong, anchor::middleLeft, side + Vec2(20, 0)); break;
        case Style::descriptionBelow:
            frame_->setName("avatar");
            description_ = add({font::regular, 22, color::secondary}, anchor::middleTop, {width() / 2, -10});
            break;
        case Style::nameOverDescription:
            // The portraits are inside the frame and vanish with it, so the labels take the node's
            // centre.
            frame_->setVisible(false);
            nickname_ = add(headline, anchor::bottomLeft, center());
            description_ = add(style::captionMuted, anchor::topLeft, center() - Vec2(0, 8));
            break;
        case Style::descriptionOverAttendee:
            frame_->setVisible(false);
            nickname_ = add(style::captionSecondary, anchor::topLeft, center() - Vec2(0, 8));
            nickname_->setText(attendeeCaption);
            description_ = add(headline, anchor::bottomLeft, center());
            break;
        case Style::card:
            nickname_ = add({font::medium, 32, color::text}, anchor::bottomLeft, side + Vec2(0, 8));
            description_ = add(style::smallSecondary, anchor::topLeft, side - Vec2(0, 12));
            break;
        case Style::listRow: nickname_ = add(style::body, anchor::bottomLeft, side + Vec2(20, 2)); break;
    }
}

// `setText` replaces the whole text, so the two attendee styles need their caption put in front of
// each new name.
void AvatarNode::setNickname(const std::string& name) {
    const bool captioned = style_ == Style::attendee || style_ == Style::descriptionOverAttendee;
    if (nickname_) nickname_->setText(captioned ? attendeeCaption + name : name);
}

// The width is measured in the label's own font and size, since each style chooses different ones.
void AvatarNode::setDesc(const std::string& text, int width) {
    if (!description_) return;
    const TextStyle style = description_->style();
    description_->setText(width == unlimited
                              ? text
                              : XCaseStringUtil::create(text)->sublength(style.font.c_str(), style.size, width, true));
}

// Every style anchors the name at its left, so position plus width is its end, and the mark
// follows 40 further on. Set the name first: a longer one set later does not push the mark along.
void AvatarNode::setMonthSaleState() {
    if (!nickname_) return;
    ui::addLabel(this, "未生效", {font::regular, 24, color::alarm.withAlpha(225)}, anchor::bottomLeft,
                 nickname_->position() + Vec2(nickname_->width() + 40, 0));
}
