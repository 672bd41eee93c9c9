#pragma once

#include "screens/account/MeTabLayer.h"

/// The home screen's "me" tab: the coach, this month's figures, and the ways to report, shops, account and gate code.
class SettingsLayer : public MeTabLayer {
public:
    static SettingsLayer* create() { return engine::create<SettingsLayer>(); }

    bool init() override;
    void requestAction() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
    Widget* createHeader();
    Widget* createFigures();
    void showProfile() override;
    void showFigures(json::View data);
    void onRowSelected(RefreshListView& list) override;

    Label* nickname_ = nullptr;
    ImageView* editIcon_ = nullptr;
    Label* coursesTaught_ = nullptr;
    Label* sales_ = nullptr;
    Label* consumedValue_ = nullptr;
};
