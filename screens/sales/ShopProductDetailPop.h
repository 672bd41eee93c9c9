/*
 * Keeps a product together with two groups of three figures, which start as placeholders and are
 * requested from the server each time the page is about to appear.
 */
#pragma once

#include "model/Products.h"
#include "ui/ListLayer.h"

/// One of the shop's products with its figures, where it is taken off sale and put on sale again.
class ShopProductDetailPop : public ListLayer {
public:
    static const LayerPop number;
    static ShopProductDetailPop* create() { return engine::create<ShopProductDetailPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void viewWillAppear() override { requestList(); }
    void requestList(bool pulled = false) override;

    void setProductItem(const ProductItem& product);

private:
    // One column of a figure card. The first four members describe the figure, and readFigures
    // changes text alone, so the cards can be redrawn before or after an answer.
    struct Figure {
        const char* key;
        const char* caption;
        const char* unit;
        bool hasDecimal = false;
        std::string text = "--";
    };

    void fillList(RefreshListView& list) override;
    void addProductCard();
    void addFigureCard(const char* title, const std::array<Figure, 3>& figures);
    Node* addCard();
    void readFigures(json::View statistics);
    bool isOnSale() const { return product_.sale_status == SaleStatus_onSale; }
    void showSaleState();
    void toggleSale();

    ProductItem product_;
    std::array<Figure, 3> business_{{{"total_course", "总售出课时数", "节"},
                                     {"total_order_income", "总销售金额", "元"},
                                     {"total_finished_course", "总计授课", "节"}}};
    std::array<Figure, 3> members_{{{"total_student", "总参与学员数", "人"},
                                    {"active_student", "正在上课的学员", "人"},
                                    {"female_student_ratio", "女生占比", "%", true}}};
    // Set by init. setProductItem relies on it through showSaleState, so it must not be called on
    // a page whose init has not run.
    Button* saleButton_ = nullptr;
};
