#pragma once

#include "app/ScreenRoles.h"
#include "screens/courses/BookingPickerLayer.h"

/// Chooses the package of a group course and leads on to its holders. For one given member it lists that member's
/// packages, and the choice is complete with it.
class SelectProductLayer : public BookingPickerLayer, public BookingRole {
public:
    static const LayerPop number;
    static SelectProductLayer* create() { return engine::create<SelectProductLayer>(); }

    bool init() override;
    void requestList(bool pulled = false) override;

    void setType(int type) override { type_ = type; }
    void setStudentInfo(const StudentItem& student) override { student_ = student; }

private:
    bool isForOneMember() const { return student_.student_id != 0; }
    void storePackages(json::View rows) const;
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void bookMember(const ProductItem& package);

    int type_ = 0;
    StudentItem student_;
};
