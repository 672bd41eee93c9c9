#pragma once

#include "ui/AddTextFormNode.h"
#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

/// The base of the steps in which a person is enrolled or measured. A step stays open under the next one, and takes no
/// taps meanwhile; leaving it after a change asks first.
class FormLayer : public BaseLayer {
public:
    void touchEvent(Node* sender, TouchPhase phase) final;

protected:
    bool initForm(const std::string& title);
    bool isOnTop() const;

    /// Any button but the back button.
    virtual void onTap(const std::string& name) = 0;
    virtual void onRowSelected(int /*tag*/) {}

    /// The list between the navigation bar and that height.
    void addFormList(float bottom);
    /// The item goes to the list's end, or to the index.
    AddTextFormNode* addRow(AddTextFormNode* row, const std::string& caption, int tag, int index = -1);
    /// A row with an arrow. Without a placeholder it has no value either.
    AddTextFormNode* addArrowRow(const std::string& caption, int tag, const std::string& placeholder = {});
    Panel* addBlock(float height);

    /// A field outside a list whose value is picked; `name` is that of its button.
    AutoTextField* addPickedField(Node* parent, const std::string& caption, const std::string& name, float y);
    Button* addWizardButton(const std::string& name, const std::string& title);
    /// Runs the function, after a question when a change would be lost.
    void skip(std::function<void()> then);

    RefreshListView* formList_ = nullptr;
    bool edited_ = false;
};
