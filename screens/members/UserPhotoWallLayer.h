#pragma once

#include "ui/ListLayer.h"

/// A member's body photos by day, with a row for today on top. It fills `LogicMgr::photoWallList`.
class UserPhotoWallLayer : public ListLayer {
public:
    static const LayerPop number;
    static UserPhotoWallLayer* create() { return engine::create<UserPhotoWallLayer>(); }

    bool init() override;
    void viewWillAppear() override { requestList(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

    void setStudentId(int id) { studentId_ = id; }
    void requestList(bool pulled = false) override;

private:
    /// Returns the height that is left below it.
    float addHeader();
    void addPhotoView();
    void appendPage(json::View data);
    void fillList(RefreshListView& list) override;

    void showPhotoWithName(const Payload& fileName);
    void hidePhoto();
    void openUploadFor(const std::string& fileName);

    int studentId_ = 0;
    std::string today_;
    /// The offset of the next page. The list may hold more: today's row is there without any photo.
    int rowsReceived_ = 0;
    Button* photoView_ = nullptr;
};
