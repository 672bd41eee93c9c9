#pragma once

#include <string>

#include "model/Products.h"
#include "ui/ListLayer.h"

/// A step in choosing the package and the students of the pending course, `LogicMgr::editClassItem`.
class BookingPickerLayer : public ListLayer {
public:
    void viewWillAppear() override { requestList(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    /// The bar's button that switches between the signed-in coach's packages and everybody's.
    void addAllSwitch();
    bool showsAll() const { return all_; }
    /// Asks for usable packages. A reply without rows is ignored.
    void requestPackages(int studentId, const std::string& typeMask, CourseType type,
                         std::function<void(json::View rows)> onRows);

    /// Without body data and a target a member cannot be booked; the hint then offers to record them.
    static bool checkBookable(const ProductItem& package);
    /// Names the pending course after the package.
    static void takePackage(const ProductItem& package);
    /// Drops the pickers and opens that editor on the pending course.
    static void openEditor(LayerPop editor);
    /// Hands the pending course to the editor that is open below the pickers.
    void returnToEditor();

private:
    bool all_ = false;
};
