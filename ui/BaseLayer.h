#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ScreenNumber.h"
#include "ui/RefreshListView.h"
#include "ui/Requester.h"
#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

class AutoTextField;
class TopBarNode;
using RefreshDirection = RefreshScrollView::RefreshDirection;

/// How `BaseLayer::initListViewMap` makes one list.
struct ListItem {
    int id = 0;
    bool startRefresh = false;  ///< Whether pulling the list's end up asks for more.
    Size size;
    Vec2 position;
    RefreshListViewCallback listener;
    int itemsMargin = 0;
};

/// A screen's list, and the pull that its running request answers.
struct RefreshListViewItem {
    int id = 0;
    RefreshListView* view = nullptr;
    RefreshDirection direction = RefreshDirection::REMEMBERED;
    bool flag = false;
};

/// The base of every screen: a white layer of the visible size, with a navigation bar, lists and a loading box for
/// those that ask for them.
///
/// A screen names its `number`, has a `create()`, builds itself in `init` and is listed in its area's table of screens.
class BaseLayer : public RequestingNode<ColorLayer> {
public:
    /// The sender's name for the bar's left button and for the back key.
    static constexpr char backButtonName[] = "LeftButton";

    BaseLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Hooks

    /// When a pop has slid into place.
    virtual void viewWillAppear() {}
    /// When the home screen wants a tab to load.
    virtual void requestAction() {}
    /// When the app returns to the foreground.
    virtual void refreshData() {}
    /// When the app resumes; runs what was pushed for that moment.
    virtual void refreshBackgroundUI();
    virtual void touchEvent(Node* /*sender*/, TouchPhase) {}

    engine::Action getViewWillAppearCallFunc();
    void pushRefreshBackgroundUICallback(std::function<void()> callback);
    /// Acts as a tap on the bar's left button.
    void androidKeyback();
    /// `touchEvent` as the callback of a button or a dialog. It falls silent once the screen is closing.
    TouchCallback touchHandler();
    /// Slides the pop out.
    void close();

    // The screen's own parts

    /// Whether no touch reaches what lies below the screen; it holds from the next time the screen enters the scene.
    void enableListener(bool enabled) { listenerEnabled_ = enabled; }
    /// Gives the screen the loading box that its requests show.
    TipsPop* loadPop() { return addLoadingBox(*this, LoadingBoxOwner_screen); }
    void setNoDataTipsVisible(bool visible);
    void visibleShadowLayer() {}
    void visibleBackgroundLayer(bool) {}

    // Lists, by small ids of the screen's choice

    /// The lists are hidden until one is selected.
    void initListViewMap(const std::vector<ListItem>& items);
    void selectListView(int id);
    int getSelectListViewId() const { return selectedListId_; }
    /// For an unknown id, an item without a view.
    const RefreshListViewItem& getListViewRefreshDirection(int id) const;
    void setListViewRefreshDirection(int id, bool flag, RefreshDirection direction);

    // The navigation bar. These make it when it is not there yet; an id is that of a language text.

    void setTitleText(const std::string& text, Color color = color::white);
    void setTitleTextLanguageID(int id, Color color = color::white);
    void setTitleTextButton(const std::string& text, Color color, TouchCallback callback);
    void setTitleTextButton(int id, Color color, TouchCallback callback);
    void enableTopBarLeftImage(const std::string& picture, TouchCallback callback);
    void enableTopBarLeftText(const std::string& text, Color color, TouchCallback callback);
    void enableTopBarLeftAvatar(const std::string& picture, TouchCallback callback);
    void enableTopBarRightImage(const std::string& picture, TouchCallback callback);
    void enableTopBarRightText(const std::string& text, Color color, TouchCallback callback);
    void enableTopBarRightLanguageID(int id, Color color, TouchCallback callback);
    void enableTopBarRightTextWithDate(const std::string& text, Color color, TouchCallback callback);
    void enableTopBarRightTextWithList(const std::string& text, Color color, TouchCallback callback);
    void enableTopBarSearchButton(const std::string& text, int id, Color color, TouchCallback callback);
    AutoTextField* enableTopBarSearchTextField(const std::string& iconPicture, int placeholderLanguageId,
                                               engine::EditBoxDelegate* delegate);
    /// The bar is always the same navy.
    void setTopBarBackgroundColor(Color) { topBar(); }

    // These do nothing without a bar.

    void setLeftButtonVisible(bool visible);
    void setRightButtonVisible(bool visible);
    void setBtnNodeVisible(bool visible);
    void setLeftBtnEnabled(bool enabled);
    void setRightBtnEnabled(bool enabled);
    void setLeftBtnOpacity(int opacity);
    void setRightBtnOpacity(int opacity);
    void setLeftBtnTexture(const std::string& picture);
    void setRightBtnTexture(const std::string& picture);
    void setDateBtnState(bool on);
    void setListBtnState(bool on);
    void setMiddleSpriteSpin(bool spin);
    bool getMiddleSpriteSpin() const;

    /// The bar's height.
    float getDeltaHeight() const { return 100; }
    /// The bar's lower edge, below which the content lies; 0 without a bar.
    float getTopY() const { return topBarBackground_ ? topBarBackground_->y() : 0; }

protected:
    static constexpr float bottomBarHeight = 180;

    /// What makes a screen a pop: it keeps touches from what lies below, and has a title and a back arrow.
    void addTitleBar(const std::string& title);
    /// The same for an editor of one value: "取消", and "完成" ("RightButton"), which is off until `setDoneEnabled`.
    void addEditorBar(const std::string& title);
    void setDoneEnabled(bool enabled);
    /// The bar along the bottom with the main button in its middle. The bar is the button's parent.
    Button* addBottomBar(const std::string& buttonName, const std::string& title, int z = 0);

    /// Asks, and runs the function when the user confirms.
    void confirm(const std::string& message, std::function<void()> onConfirmed, const std::string& title = {});
    /// Closes an editor, after a question when something would be lost.
    void closeEditor(bool modified);
    void confirmSignOut();

private:
    TopBarNode& topBar();

    bool listenerEnabled_ = false;
    TopBarNode* topBar_ = nullptr;
    Node* topBarBackground_ = nullptr;
    Node* noDataPicture_ = nullptr;
    std::map<int, RefreshListViewItem> listViews_;
    int selectedListId_ = 0;
    std::vector<std::function<void()>> backgroundCallbacks_;
};
