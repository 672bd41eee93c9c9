/*
 * Lets the user put together a training item step by step: training, sport, equipment, then
 * movement, amount, repetitions and intensity. A tap on a grid button passes its option id on by
 * level, and the `create...` methods take in the options of the next level, drop choices that no
 * longer hold and rebuild the rows. The four values are proposed by `proposeValues` and changed
 * through a list picker, whose answer comes back as a notice to `takeAnswer`. The rows hold no
 * state: `reloadList` draws them from `trainings_`, `sports_`, `equipments_`, `values_` and the
 * two flags.
 */
#include "screens/courses/TrainingItemLayer.h"

#include "app/PickerAnswer.h"
#include "screens/Screen.h"
#include "screens/courses/PlanParts.h"
#include "ui/AutoTextField.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float margin = 26;
constexpr int gridColumns = 4;
constexpr int mostSets = 10;
constexpr int usualSets = 3;
/// More than any picker could usefully show, whatever range the server names.
constexpr std::size_t mostAmounts = 1000;

// Ties a value row to its picker: `name` is the button name that `touchEvent` compares, and
// `message` is the notice under which the picker's answer returns. Entries must stand in the order
// of `ValueKind`, which is used as the index.
struct ValueLook {
    const char* name;
    int pickerTag;
    const char* message;
    const char* prompt;
    const char* prefix;  ///< Before a picked text.
    const char* caption = nullptr;
    float captionRoom = 0;
};

/// By `ValueKind`.
constexpr ValueLook valueLooks[] = {
    {"movement", 297, notice::updateClassItemMovements, "请先选择训练器械", "", "选择运动细项", 52},
    {"default", 305, notice::updateClassItemDefault, "每组--", "每组", "选择动作内容", 78},
    {"repeat", 306, notice::updateClassItemRepeat, "重复--", "重复"},
    {"power", 304, notice::updateClassItemPower, "强度:--", "强度:"},
};

TextStyle plain(float size) {
    return {font::regular, size, color::text};
}

// Leaves a margin at both sides and between the columns. For a width of 750 that is (750 - 5 * 26)
// / 4 = 155.
float buttonWidth(float gridWidth) {
    return (gridWidth - (gridColumns + 1) * margin) / gridColumns;
}

}  // namespace

bool TrainingItemLayer::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::addTrainingItem));
    loadPop();
    saveButton_ = ui::addLongButton(this, "save", "保存项目", margin, touchHandler());
    saveButton_->setEnabled(false);

    const float bottom = saveButton_->frame().top() + margin;
    list_ = ui::place(this, engine::ListView::create({width(), getTopY() - bottom}, engine::ListView::Axis::vertical),
                      {0, bottom});
    list_->setItemMargin(margin);
    loadClassItem();

    for (ValueKind kind : {movement, amount, repetitions, intensity}) {
        // `kind` is captured by value, so each observer keeps its own.
        observe(valueLooks[kind].message, [this, kind](const Payload& answer) { takeAnswer(kind, answer); });
    }
    return true;
}

void TrainingItemLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) return close();
    if (name == "first") return chooseTraining(sender->tag());
    if (name == "second") return chooseSport(sender->tag());
    if (name == "third") return chooseEquipment(sender->tag());
    for (ValueKind kind : {movement, amount, repetitions, intensity}) {
        // The value rows may already be visible before an equipment is chosen, but they open no
        // picker until then.
        if (name == valueLooks[kind].name && equipments_.chosen) showListPicker(kind);
    }
}

// The cascade

void TrainingItemLayer::createTopButtonList() {
    trainings_ = {optionsOf(logic().trainingCatalog.entries)};
    reloadList();
    // The first training is chosen at once, so the user does not start with an empty cascade.
    trainings_.options.empty() ? showNoTrainings() : chooseTraining(trainings_.options.front().id);
}

// Without a `training` no sport grid is drawn, as `reloadList` tests `trainings_.chosen`.
void TrainingItemLayer::createSecondButtonList(std::optional<int> training, Options sports) {
    trainings_.chosen = training;
    sports_ = {std::move(sports)};
    equipments_ = {};
    // Drops the text and options but keeps the key.
    for (Value& value : values_) value = {.key = value.key};
    equipmentShown_ = valuesShown_ = true;
    saveButton_->setEnabled(true);
    reloadList();
}

void TrainingItemLayer::createThirdButtonList(int sport, Options equipments) {
    sports_.chosen = sport;
    // The new grid has no choice yet, which also keeps the value rows from opening their pickers.
    // Saving is blocked until an equipment follows.
    equipments_ = {std::move(equipments)};
    saveButton_->setEnabled(false);
    reloadList();
}

void TrainingItemLayer::createFourthPickerList(int equipment, const std::vector<MovementDataItem>& movements,
                                               Options levels) {
    equipments_.chosen = equipment;
    // An equipment without movements has nothing to set: its value rows are hidden and it cannot
    // be saved. The test also guards `proposeValues`, which reads the first movement.
    valuesShown_ = !movements.empty();
    if (valuesShown_) proposeValues(movements, std::move(levels));
    saveButton_->setEnabled(valuesShown_);
    reloadList();
}

// Fills the options of all four values and proposes one of each where it can. `movements` must not
// be empty.
void TrainingItemLayer::proposeValues(const std::vector<MovementDataItem>& movements, Options levels) {
    for (Value& value : values_) value = {.key = value.key};
    const auto propose = [this](ValueKind kind, const char* prefix, const Option& option) {
        values_[kind].key = option.id;
        values_[kind].text = prefix + option.name;
    };

    for (const MovementDataItem& entry : movements)
        values_[movement].options.push_back({entry.movement_id, entry.movement_name});
    propose(movement, "", values_[movement].options.front());

    const MovementDataItem& first = movements.front();
    Options& amounts = values_[amount].options;
    // Amounts are the multiples of the first movement's interval up to its maximum: interval 5 and
    // maximum 20 give 5, 10, 15 and 20. An interval of zero or less gives none, as `step > 0`
    // fails at once. `step` is a `long long` so that the last addition may pass the range of
    // `int`.
    for (long long step = first.interval; step > 0 && step <= first.max && amounts.size() < mostAmounts;
         step += first.interval) {
        amounts.push_back({static_cast<int>(step), std::to_string(step) + first.unit});
        // A default that is no multiple of the interval, such as 15 with an interval of 10, is not
        // proposed; the row then shows its prompt.
        if (step == first.default_value) propose(amount, "每组:", amounts.back());
    }

    for (int sets = 1; sets <= mostSets; ++sets) values_[repetitions].options.push_back({sets, format("%d组", sets)});
    // Sets count from 1 and indexes from 0, so 3 sets are at index 2.
    propose(repetitions, "重复:", values_[repetitions].options[usualSets - 1]);

    // Proposes the second level, if there is one. This has to happen before the move below, which
    // takes the options out of `levels`.
    if (levels.size() > 1) propose(intensity, "强度:", levels[1]);
    values_[intensity].options = std::move(levels);
}

void TrainingItemLayer::showListPicker(ValueKind kind) const {
    const Value& value = values_[kind];
    std::vector<int> keys;
    std::vector<std::string> texts;
    for (const Option& option : value.options) {
        keys.push_back(option.id);
        texts.push_back(option.name);
    }
    const auto current = std::ranges::find(keys, value.key);
    // The picker opens at the current choice: with keys 5, 10, 15 and the key 10, at index 1. A
    // key that is not among the options falls back to the first entry.
    const int index = current == keys.end() ? 0 : static_cast<int>(current - keys.begin());
    logic().showListPicker(keys, texts, valueLooks[kind].pickerTag, valueLooks[kind].message, index);
}

void TrainingItemLayer::takeAnswer(ValueKind kind, const Payload& answer) {
    Value& value = values_[kind];
    // The answer is an index into the options, so it is checked against their current number;
    // without a valid one the old value stays.
    const std::optional<int> index = pickedIndex(answer, value.options.size());
    if (!index) return;
    value.key = value.options[*index].id;
    value.text = valueLooks[kind].prefix + value.options[*index].name;
    reloadList();
}

// Rows. All are made anew after each change, so nothing points at one.

void TrainingItemLayer::reloadList() {
    // Kept from before the rows are removed and put back after the new ones are laid out, so the
    // list does not jump at each choice.
    const float offset = list_->offset();
    list_->removeAllItems();
    list_->pushItem(makeTrainingGrid());
    if (trainings_.chosen) list_->pushItem(makeSportGrid());
    if (equipmentShown_) list_->pushItem(makeEquipmentGrid());
    if (valuesShown_) {
        for (ValueKind kind : {movement, amount, repetitions, intensity}) list_->pushItem(makeValueRow(kind));
    }
    list_->layoutIfNeeded();
    list_->setOffset(offset);
}

void TrainingItemLayer::addGridButton(Panel& grid, const Option& option, const std::string& name, Vec2 corner,
                                      bool chosen) {
    auto* button = ui::addButton(&grid,
                                 {.name = name,
                                  .picture = "beike_normal.png",
                                  .disabled = "beike_select.png",
                                  .size = Size(buttonWidth(width()), 0),
                                  .title = option.name,
                                  .style = {font::regular, 26, chosen ? color::white : color::secondary},
                                  .anchor = anchor::topRight,
                                  .position = corner},
                                 touchHandler());
    // The tag carries the option's id to `touchEvent`, which has only the sender to go by.
    button->setTag(option.id);
    // The chosen button is disabled, which gives it the selected picture and keeps it from being
    // tapped again.
    button->setEnabled(!chosen);
}

Panel* TrainingItemLayer::makeGrid(const Grid& grid, const std::string& name, float headHeight) {
    const int count = static_cast<int>(grid.options.size());
    // An image is created only to measure the height of a button.
    const float rowHeight = ImageView::create("beike_normal.png")->height() + margin;
    // The number of rows is rounded up: 5 options in 4 columns give (5 + 3) / 4 = 2 rows.
    auto* panel = Panel::create({width(), (count + gridColumns - 1) / gridColumns * rowHeight + headHeight});
    for (int i = 0; i < count; ++i) {
        const Option& option = grid.options[i];
        // The top right corner of the button, counted from the top of the panel down. At a width
        // of 750, option 5 is in the second column of the second row, at x = 181 * 2 = 362. `i /
        // gridColumns` is an integer division and must stay ahead of the multiplication.
        const Vec2 corner{(buttonWidth(width()) + margin) * (i % gridColumns + 1),
                          panel->height() - headHeight - margin / 2 - i / gridColumns * rowHeight};
        // While nothing is chosen, no id equals the empty `chosen`, so no button is marked.
        addGridButton(*panel, option, name, corner, option.id == grid.chosen);
    }
    return panel;
}

Panel* TrainingItemLayer::makeTrainingGrid() {
    Panel* grid = makeGrid(trainings_, "first", headHeight_);
    const Label* title =
        ui::addLabel(grid, "选择训练动作", plain(28), anchor::middleLeft, {margin, grid->height() - headHeight_ / 2});
    const float rule = ui::addRule(grid, {width() / 2, title->frame().y})->y();
    ui::addLabel(grid, "训练项目", plain(24), anchor::middleLeft, {margin, rule - margin});
    return grid;
}

Panel* TrainingItemLayer::makeSportGrid() {
    Panel* grid = makeGrid(sports_, "second", margin);
    ui::addLabel(grid, "选择动作大类", plain(24), anchor::bottomLeft, {margin, grid->height() - margin});
    return grid;
}

Panel* TrainingItemLayer::makeEquipmentGrid() {
    constexpr float headHeight = 45;
    const bool empty = equipments_.options.empty();
    // An empty list still gets a panel of two heads' height: the caption goes in the upper half, a
    // hint in the lower.
    Panel* grid = empty ? Panel::create({width(), 2 * headHeight}) : makeGrid(equipments_, "third", headHeight);
    const Vec2 belowCaption{margin, grid->height() - headHeight};
    ui::addLabel(grid, "选择器械", plain(28), anchor::bottomLeft, belowCaption);
    // Tested before `empty`, because without a sport the list is empty too, and the user should be
    // told to choose one first.
    if (!sports_.chosen) {
        ui::addLabel(grid, "请先选择训练动作", style::smallSecondary, anchor::topLeft, belowCaption);
    } else if (empty) {
        ui::addLabel(grid, "无内容可选", style::largeGreen, anchor::topLeft, belowCaption);
    }
    return grid;
}

Panel* TrainingItemLayer::makeValueRow(ValueKind kind) {
    const ValueLook& look = valueLooks[kind];
    AutoTextField* field = plan::pickerField(look.prompt, look.name, touchHandler());
    // Without a text the field keeps showing its prompt.
    if (!values_[kind].text.empty()) field->setValue(values_[kind].text, true, false);
    // The caption's room is added on top: the field keeps its place at the bottom of the row, and
    // the caption stands above it.
    auto* row = Panel::create({field->width(), field->height() + look.captionRoom});
    row->setTouchEnabled(true);
    ui::place(row, field, field->center());
    if (!look.caption) return row;
    const Label* caption =
        ui::addLabel(row, look.caption, plain(28), anchor::middleLeft, {margin, row->height() - margin});
    if (kind == amount) ui::addRule(row, {width() / 2, caption->frame().y});
    return row;
}
