#pragma once

#include "ui/RowNode.h"

/// A search bar that is a button while idle, and an edit box beside "完成" while searching. The screen switches it.
class AddSearchItemNode : public RowNode {
public:
    void initContentView() override;

    void setDelegate(engine::EditBoxDelegate* delegate);
    void setSearchCallback(const std::string& name, TouchCallback callback);
    void setCancelCallback(const std::string& name, TouchCallback callback);
    /// Opens or closes the keyboard; going idle also empties the text.
    void setSearchState(bool searching);

private:
    void layOutField(bool searching);

    Button* field_ = nullptr;
    Button* cancelButton_ = nullptr;
    ImageView* magnifier_ = nullptr;
    Label* placeholder_ = nullptr;
    EditBox* editBox_ = nullptr;
};
