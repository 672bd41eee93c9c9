/*
 * Shows three figures in equal columns, each a chain of value, unit and caption. `setValue` lays
 * the chain out again from the width of the new text, so every change of a value has to go through
 * it.
 */
#include "screens/members/BodyFigures.h"

#include "model/People.h"
#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

BodyFigures::BodyFigures(const Look& look) : look_(look) {
    setSize({VisibleRect::width(), 112});
    weight_ = addFigure(0, 36, "kg ", "体重");
    bodyFat_ = addFigure(1, 36, "% ", "体脂率");
    height_ = addFigure(2, look.heightFontSize, "cm ", "身高");
}

BodyFigures::Figure BodyFigures::addFigure(int column, float fontSize, const char* unit, const char* caption) {
    // The start lies 50 left of the column's centre: a width of 750 has centres at 125, 375 and
    // 625, and so starts at 75, 325 and 575.
    const Vec2 start{(2 * column + 1) * width() / 6 - 50, look_.valueY};
    const Figure figure{ui::addLabel(this, "", {look_.valueFont, fontSize, color::text}, anchor::bottomLeft, start),
                        ui::addLabel(this, unit, style::small, anchor::bottomLeft, {}),
                        ui::addLabel(this, caption, {font::regular, 20, look_.captionColor}, anchor::bottomLeft, {})};
    // This also gives the unit and the caption their first real positions.
    setValue(figure, "--");
    return figure;
}

void BodyFigures::show(json::View body) {
    StudentItem texts;
    readBodyTexts(body, texts);
    setValue(weight_, texts.weight_text);
    setValue(bodyFat_, texts.bfr_text);
    setValue(height_, texts.height_text);
}

void BodyFigures::setValue(const Figure& figure, const std::string& text) const {
    if (text.empty()) return;
    figure.value->setText(text);
    figure.unit->setPosition(figure.value->position() + Vec2(figure.value->width(), look_.unitRise));
    figure.caption->setPosition(figure.unit->position() + Vec2(figure.unit->width(), look_.captionRise));
}
