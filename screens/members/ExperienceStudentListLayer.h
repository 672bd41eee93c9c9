/*
 * Declares a `MemberListLayer` that supplies its own rows and title bar actions.
 */
#pragma once

#include "screens/members/MemberListLayer.h"

/// The members on trial, by letter. Nothing opens it.
class ExperienceStudentListLayer : public MemberListLayer {
public:
    static const LayerPop number;
    static ExperienceStudentListLayer* create() { return engine::create<ExperienceStudentListLayer>(); }

    bool init() override;
    // The layer's own `init` makes no request; the members are asked for at each appearance.
    void viewWillAppear() override { requestAction(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void addRows(RefreshListView& list, const std::vector<StudentItem>& students) override;
};
