#include "ui/cells/StartClassItemNode.h"

void StartClassItemNode::initContentView() {
    title_ = ui::addLabel(this, " ", {font::regular, 28, color::text}, anchor::topLeft, {40, height() - 40});
    target_ =
        ui::addLabel(this, "--", {font::regular, 24, color::muted}, anchor::topRight, {width() - 40, height() - 40});
    value_ = addFigure("--", width() / 2 - 200);
    repeat_ = addFigure("--", width() / 2);
    weight_ = addFigure("—-", width() / 2 + 200);
    addBottomRule();
}

StartClassItemNode::Figure StartClassItemNode::addFigure(const std::string& text, float x) {
    Label* value = ui::addLabel(this, text, {font::regular, 28, color::text}, anchor::middleBottom, {x, 20});
    const Vec2 after = value->frame().at(anchor::bottomRight) + Vec2(8, 8);
    return {value, ui::addLabel(this, "--", {font::regular, 18, color::muted}, anchor::bottomLeft, after)};
}

void StartClassItemNode::Figure::show(const std::string& valueText, const std::string& unitText) {
    if (!value) return;
    value->setText(valueText);
    unit->setText(unitText);
    unit->setPosition(value->frame().at(anchor::bottomRight) + Vec2(8, 5));
}

void StartClassItemNode::setTitle(const std::string& text) {
    if (title_) title_->setText(text);
}

void StartClassItemNode::setTarget(const std::string& text) {
    if (target_) target_->setText(text);
}
