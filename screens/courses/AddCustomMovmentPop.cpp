/*
 * Collects a name, a default amount and a default weight, and sends them to the server as a new
 * movement. Amount and weight work alike: each keeps its numbers, units and picked indexes, a tap
 * on its row opens a picker with them, and the answer returns as a notice that updates the row.
 * Once the server has accepted the movement, another notice makes the movement page load its list
 * again, and this page closes.
 */
#include "screens/courses/AddCustomMovmentPop.h"

#include "app/PickerAnswer.h"
#include "base/StringUtils.h"
#include "base/regexmatch.h"
#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"
#include "ui/FormChecks.h"

namespace {

enum RowTag { nameTag = 1, amountTag = 2, weightTag = 3 };

struct AmountUnit {
    const char* name;
    int max;
    int interval;
};
// The order matters: the index of the picked unit is also the index into this table when saving.
constexpr AmountUnit amountUnits[] = {{"个", 500, 1}, {"分", 100, 1}, {"秒", 600, 5}};
constexpr int largestAmount = 200;

constexpr float weightStep = 0.5f;
constexpr int weightSteps = 200;
constexpr float maxWeight = 500;

constexpr int columnSpace = 60;
constexpr int numberAndUnitPicker = 3;

}  // namespace

bool AddCustomMovmentPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::customMovement));
    loadPop();
    saveButton_ = addBottomBar("save", "保存");
    saveButton_->setEnabled(false);
    prepareQuantities();
    addList(contentFrame(saveButton_->frame().top() + 40));
    reloadList();
    return true;
}

void AddCustomMovmentPop::prepareQuantities() {
    amount_.message = notice::updateCustomMovementDefault;
    for (int amount = 1; amount <= largestAmount; ++amount) amount_.numbers.push_back(std::to_string(amount));
    for (const AmountUnit& unit : amountUnits) amount_.units.emplace_back(unit.name);

    weight_.message = notice::updateCustomMovementWeight;
    // Starts at 0, so the 201 entries run from 0.0 to 100.0 and entry 5 is 2.5. Amounts start at
    // 1, so their value is the index plus one.
    for (int step = 0; step <= weightSteps; ++step) weight_.numbers.push_back(format("%.1f", step * weightStep));
    weight_.units = {"千克", "磅"};

    for (Quantity* quantity : {&amount_, &weight_}) {
        // The two messages differ, so each answer reaches its own quantity. The captured pointer
        // leads to a member of this page.
        observe(quantity->message, [this, quantity](const Payload& answer) { takeAnswer(*quantity, answer); });
    }
}

// Makes new rows that show the prompts. Running it again would bring the prompts back while the
// earlier picks still counted. The rows have to exist before an answer or a save, which use them
// unchecked.
void AddCustomMovmentPop::fillList(RefreshListView& list) {
    nameRow_ = AddTextFormNode::create(AutoTextFieldType::edit, 262, 210, width(), 112);
    nameRow_->setLeftText("动作名称");
    nameRow_->setPlaceHolder("请输入动作名称");
    nameRow_->setDelegate(this);
    nameRow_->keepWarningInside();
    nameRow_->setReturnType(EditBox::ReturnKey::done);
    list.pushBackCustomItem(ui::fieldRow(nameRow_, nameTag));

    const auto add = [&](Quantity& quantity, const char* caption, const char* prompt, int tag) {
        quantity.row = rows::field(caption);
        quantity.row->setValue(prompt, true, true);
        list.pushBackCustomItem(ui::fieldRow(quantity.row, tag));
    };
    add(amount_, "默认单组", "请选择单组训练内容", amountTag);
    add(weight_, "默认重量", "请选择默认训练重量", weightTag);
}

void AddCustomMovmentPop::onRowSelected(RefreshListView& list) {
    const int tag = list.selectedTag();
    if (tag != amountTag && tag != weightTag) return;
    const Quantity& quantity = tag == amountTag ? amount_ : weight_;
    // The picker takes a list of units for each number, so the same units are repeated: 200 times
    // for the amount, 201 times for the weight.
    logic().showMultListPicker(quantity.numbers, std::vector(quantity.numbers.size(), quantity.units), quantity.message,
                               columnSpace, columnSpace, quantity.number, quantity.unit, "", numberAndUnitPicker);
}

void AddCustomMovmentPop::takeAnswer(Quantity& quantity, const Payload& answer) {
    const std::vector<std::string> parts = zr::StringUtils::split(answer.value_or(""), '|');
    // A missing or malformed answer leaves the former pick and the row as they were.
    if (parts.size() != 2) return;
    const std::optional<int> left = pickedIndex(parts[0], quantity.numbers.size());
    const std::optional<int> right = pickedIndex(parts[1], quantity.units.size());
    if (!left || !right) return;

    quantity.number = *left;
    quantity.unit = *right;
    quantity.picked = true;
    // For the amount, indexes 29 and 0 show "30 个".
    quantity.row->setValue(quantity.numbers[*left] + " " + quantity.units[*right], true, false);
    updateSaveButton();
}

void AddCustomMovmentPop::updateSaveButton() {
    // Turns the button on but not off again, so save checks the name once more.
    if (!nameRow_->getEditTextValue().empty() && amount_.picked && weight_.picked) saveButton_->setEnabled(true);
}

void AddCustomMovmentPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) closeEditor(amount_.picked || weight_.picked);
    if (name == "save") save();
}

void AddCustomMovmentPop::save() {
    // Ignores a second tap while the first request is running, which would otherwise add the
    // movement twice.
    if (saving_.isPending()) return;
    form::clearWarnings({nameRow_});
    const auto name = form::checked(nameRow_, regexmatch::checkNickname, tr(Text::invalidName), tr(Text::invalidName));
    if (!name) return;
    const auto onAdded = [this] {
        post(notice::updateCustomMovementItem);
        close();
    };
    const AmountUnit& unit = amountUnits[amount_.unit];
    // Amount index 29 with unit index 2 sends 30 and 秒 with that unit's maximum of 600 and
    // interval of 5; weight index 5 sends 2.5.
    api().add_movement(trainId_, *name, unit.name, amount_.number + 1, unit.max, unit.interval,
                       weight_.units[weight_.unit], static_cast<float>(weight_.number) * weightStep, maxWeight,
                       weightStep, saving_.track(onSuccess(onAdded)), this, true);
}
