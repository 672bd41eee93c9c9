#pragma once

#include <string>
#include <vector>

#include "ui/RefreshListView.h"
#include "ui/Widgets.h"

// Lists of people in groups by the first letter of their names:
//
//     index_->setLetters(ui::addLetteredRows(list, staff_, [&](const CoachItem& coach) { return rowOf(coach); }));

namespace ui {

/// The heading of a group, named after its letter.
Panel* createTitleLayout(const std::string& letter, float width, const std::string& background = {});

/// Appends a row for each item, and a heading wherever the items' `letter` changes. Returns the headings' letters.
template <class Item, class MakeRow>
std::vector<std::string> addLetteredRows(RefreshListView& list, const std::vector<Item>& items, MakeRow makeRow,
                                         const std::string& headingBackground = {}) {
    std::vector<std::string> letters;
    std::string current;
    for (const Item& item : items) {
        if (item.letter != current) {
            current = letters.emplace_back(item.letter);
            list.pushBackCustomItem(createTitleLayout(current, list.width(), headingBackground));
        }
        list.pushBackCustomItem(makeRow(item));
    }
    return letters;
}

}  // namespace ui

/// The strip of letters over a list's right edge. A tap on a letter brings that group to the top; one above or below
/// the letters, the first or the last group.
class LetterIndex : public Node {
public:
    /// Joins the list's parent. All its buttons have this name; the letters stand `letterShift` right of the middle.
    static LetterIndex* addTo(RefreshListView* list, const std::string& buttonName, float letterShift = 10);
    LetterIndex(RefreshListView* list, std::string buttonName, float letterShift)
        : list_(list), buttonName_(std::move(buttonName)), letterShift_(letterShift) {}

    /// Letters that would not fit move closer together.
    void setLetters(const std::vector<std::string>& letters);

private:
    void addButton(const std::string& title, const std::string& letter, float bottom, float height);
    void scrollTo(const std::string& letter);

    RefPtr<RefreshListView> list_;
    std::string buttonName_;
    float letterShift_;
};
