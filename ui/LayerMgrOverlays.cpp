// The part of LayerMgr that shows what lies above the screens: toasts, dialogs, loading boxes and the class button.

#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/ScreenRoles.h"
#include "ui/ClassButton.h"
#include "ui/DialogPop.h"
#include "ui/LayerMgr.h"
#include "ui/TipsPop.h"
#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

// Carried by the dialogs and by the picture hint alike. `removeDialog` knows them by this name
// alone, so the back key closes either kind.
constexpr char dialogName[] = "dialog";
constexpr int dialogZ = 10005;

// The names of the hint's two answer buttons, by which `touchEvent` tells them apart.
constexpr char acceptHint[] = "leftDialog";
constexpr char declineHint[] = "rightDialog";

// The requester must be of one of the two kinds below, be a node and have the box as a child with
// the loading box's tag. If one of these is missing the result is null, and showing or hiding does
// nothing. A null requester also ends as null, since the cast of null gives null.
TipsPop* loadingBoxOf(zr::ZRRef* requester) {
    const int kind = requester ? requester->getSpecialTag() : 0;
    if (kind != LoadingBoxOwner_screen && kind != LoadingBoxOwner_calendar) return nullptr;
    const auto* owner = dynamic_cast<Node*>(requester);
    return owner ? owner->childTagged<TipsPop>(TipsPop::loadingBoxTag) : nullptr;
}

}  // namespace

void LayerMgr::addTips(const std::string& text, bool fade, bool stayUntilTouched) {
    if (!scene_ || text.empty()) return;
    // Each call adds a toast of its own; earlier ones are not replaced.
    scene_->addChild(TipsPop::create(), TipsPop::overlayZ)->showTipsInfo(text, fade, stayUntilTouched);
}

void LayerMgr::showLayerLoading(zr::ZRRef* requester, const std::string& text, bool fade, bool autoHide, float delay) {
    if (TipsPop* box = loadingBoxOf(requester)) box->showLoading(text, fade, autoHide, delay);
}

void LayerMgr::hideLayerLoading(zr::ZRRef* requester) {
    if (TipsPop* box = loadingBoxOf(requester)) box->hideLoading(true);
}

// ---- Dialogs

DialogPop* LayerMgr::addDialog() {
    DialogPop* dialog = scene_ ? DialogPop::create() : nullptr;
    if (!dialog) return nullptr;
    // Without the name `removeDialog` would pass this dialog over, and the back key would go to
    // the pop beneath it.
    dialog->setName(dialogName);
    return scene_->addChild(dialog, dialogZ);
}

DialogPop* LayerMgr::showDialog(const std::string& title, const std::string& message, const std::string& middleText,
                                bool tapOutsideCancels, TouchCallback middleCallback, TouchCallback cancelCallback) {
    DialogPop* dialog = addDialog();
    if (!dialog) return nullptr;
    dialog->showDialog(title, message, middleText, tapOutsideCancels, std::move(middleCallback),
                       std::move(cancelCallback));
    return dialog;
}

DialogPop* LayerMgr::showDialog(const std::string& title, const std::string& message, const std::string& leftText,
                                const std::string& rightText, bool tapOutsideCancels, TouchCallback callback,
                                TouchCallback secondCallback, TouchCallback cancelCallback) {
    DialogPop* dialog = addDialog();
    if (!dialog) return nullptr;
    dialog->showDialog(title, message, leftText, rightText, tapOutsideCancels, std::move(callback),
                       std::move(secondCallback), std::move(cancelCallback));
    return dialog;
}

Node* LayerMgr::showSpriteDialog(int studentId) {
    if (!scene_) return nullptr;
    // `spriteDialog_` can track one hint only, so an earlier one has to go before the new one is
    // stored.
    removeSpriteDialog();

    Node* hint = ui::addImage(scene_, "add_user_info_dialog.png", anchor::middle, scene_->center(), dialogZ);
    hint->setName(dialogName);
    // Lies behind the picture and fills the visible area. It has neither name nor handler, so a
    // tap beside the picture answers nothing.
    ui::addButton(hint, {.picture = "action_bg.png", .size = VisibleRect::size(), .position = hint->center(), .z = -1});

    // The two answers are part of the picture.
    const Size answerSize(hint->width(), 102);
    // The answers hang from the picture's middle downwards, each 102 high. With a picture 600 high
    // the first covers 300 down to 198 and the second 198 down to 96.
    Vec2 top = hint->center();
    for (const char* name : {acceptHint, declineHint}) {
        ui::addButton(hint, {.name = name, .size = answerSize, .anchor = anchor::middleTop, .position = top},
                      touchHandler());
        top.y -= answerSize.height;
    }

    // Kept apart from the node, so the id is still there when `touchEvent` has removed the hint
    // and opens the next screen.
    spriteDialogStudent_ = studentId;
    return spriteDialog_ = hint;
}

void LayerMgr::removeSpriteDialog() {
    // The member is cleared before the node goes, so it never points at a removed hint, and a
    // second call does nothing.
    if (Node* hint = std::exchange(spriteDialog_, nullptr)) hint->removeFromParent();
}

// A dialog takes the key before any pop does. True means that the key was used up; false, that
// there was neither dialog nor pop.
bool LayerMgr::pressBackKey() {
    if (removeDialog(1)) return true;
    // Held by a reference, because the pop's own handler may close it while it is still running.
    const RefPtr<BaseLayer> pop = getPrevPop();
    if (pop) pop->androidKeyback();
    return pop != nullptr;
}

int LayerMgr::removeDialog(int count) {
    if (!scene_) return 0;

    // A copy that holds references: removing a child changes the scene's own list, which would
    // upset a loop running over it.
    const std::vector<RefPtr<Node>> children = scene_->children();
    int removed = 0;
    // Runs from the end of the list, where the newest dialogs are. With three dialogs, a `count`
    // of 2 removes the last two and leaves the first; 0 or -1 removes all three.
    for (auto child = children.rbegin(); child != children.rend() && (count <= 0 || removed < count); ++child) {
        if ((*child)->name() != dialogName) continue;
        // The hint can be removed here as well, and `removeSpriteDialog` must not find a stale
        // pointer afterwards.
        if (*child == spriteDialog_) spriteDialog_ = nullptr;
        (*child)->removeFromParent();
        ++removed;
    }
    // Only a request for exactly one reports its success, which `pressBackKey` relies on. Removing
    // several gives 0 even when dialogs went.
    return count == 1 ? removed : 0;
}

// ---- The class button

void LayerMgr::showClassButton(bool visible, const std::vector<StudentItem>& students, const std::string& title) {
    if (!classButton_) return;
    classButton_->setVisible(visible);
    // When the button is being hidden, the students and the title are ignored.
    if (visible) classButton_->showClass(students, title);
}

void LayerMgr::refreshTime() {
    // A hidden button is left as it is, so its time is not kept up to date while it cannot be
    // seen.
    if (classButton_ && classButton_->isVisible()) classButton_->showTime(logic().getAllTime());
}

void LayerMgr::updateHeartRate(const std::string& bpm) {
    if (!classButton_ || !classButton_->isVisible() || bpm.empty()) return;
    // Heart rates count only while some action is going on; between actions the last one shown
    // stays.
    if (logic().getActionType() != ActionType_none) classButton_->showHeartRate(bpm);
}

TouchCallback LayerMgr::touchHandler() {
    // Captures the manager itself, which therefore has to outlive every button that holds this
    // handler.
    return [this](Node* sender, TouchPhase phase) { touchEvent(sender, phase); };
}

// One handler serves three buttons and goes by the sender's name. Accepting also needs a tracked
// hint, so a further tap after its removal opens nothing.
void LayerMgr::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == ClassButton::buttonName) {
        showLayerWithIndex(LayerPop_ClassingPop, true);
    } else if (name == declineHint) {
        removeSpriteDialog();
    } else if (name == acceptHint && spriteDialog_) {
        removeSpriteDialog();
        // The result is null when the screen could not be opened or does not have this role; the
        // student is then not passed on.
        if (auto* guide = dynamic_cast<BodyGuideRole*>(showLayerWithIndex(LayerPop_GuideAddUserBodyPop, true))) {
            guide->setStudentInfo(spriteDialogStudent_, true);
        }
    }
}
