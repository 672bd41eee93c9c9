/*
 * Defines the static screen numbers of this area and gathers the same seventeen classes in one
 * table. The two halves work separately: the definitions give each class the value of its number,
 * and salesScreens makes a table entry from the class itself. A new screen here therefore needs
 * its include, its number and its entry.
 */
#include "app/LayerPop.h"
#include "screens/Screens.h"
#include "screens/sales/AddUserBuyCoursePop.h"
#include "screens/sales/AddUserTargetStepFirstDisplayPop.h"
#include "screens/sales/AddUserTargetStepFirstPop.h"
#include "screens/sales/CoachMonStatisticsPop.h"
#include "screens/sales/CoachReportDetailLayer.h"
#include "screens/sales/CourseReportDetailLayer.h"
#include "screens/sales/CourseReportListLayer.h"
#include "screens/sales/OrderListMgrLayer.h"
#include "screens/sales/SaleReportListLayer.h"
#include "screens/sales/ShopOrderListLayer.h"
#include "screens/sales/ShopProductDetailPop.h"
#include "screens/sales/ShopProductEditPop.h"
#include "screens/sales/ShopProductListPop.h"
#include "screens/sales/ShopReportListLayer.h"
#include "screens/sales/StudentProductDetailPop.h"
#include "screens/sales/StudentProductListPop.h"
#include "screens/sales/TransferProductLayer.h"

// The number of each screen of this area.
const LayerPop AddUserBuyCoursePop::number = LayerPop_AddUserBuyCoursePop;
// A static member that its class declares without a value, as ShopOrderListLayer does, needs
// exactly one definition in the program; without it, code that uses the number can fail to link.
const LayerPop AddUserTargetStepFirstDisplayPop::number = LayerPop_AddUserTargetStepFirstDisplayPop;
const LayerPop AddUserTargetStepFirstPop::number = LayerPop_AddUserTargetStepFirstPop;
const LayerPop CoachMonStatisticsPop::number = LayerPop_CoachMonStatisticsPop;
const LayerPop CoachReportDetailLayer::number = LayerPop_CoachReportDetailLayer;
const LayerPop CourseReportDetailLayer::number = LayerPop_CourseReportDetailLayer;
const LayerPop CourseReportListLayer::number = LayerPop_CourseReportListLayer;
const LayerPop OrderListMgrLayer::number = LayerPop_OrderListMgrLayer;
const LayerPop SaleReportListLayer::number = LayerPop_SaleReportListLayer;
const LayerPop ShopOrderListLayer::number = LayerPop_ShopOrderListLayer;
// Also read by ShopProductEditPop, which finds the open detail page by this number after saving
// and removes it.
const LayerPop ShopProductDetailPop::number = LayerPop_ShopProductDetailPop;
const LayerPop ShopProductEditPop::number = LayerPop_ShopProductEditPop;
const LayerPop ShopProductListPop::number = LayerPop_ShopProductListPop;
const LayerPop ShopReportListLayer::number = LayerPop_ShopReportListLayer;
const LayerPop StudentProductDetailPop::number = LayerPop_StudentProductDetailPop;
const LayerPop StudentProductListPop::number = LayerPop_StudentProductListPop;
const LayerPop TransferProductLayer::number = LayerPop_TransferProductLayer;

// The entries follow the order of the definitions above, which makes a class missing from one of
// the two blocks easy to spot. ShopIncomeReportListPop has no number and is listed in neither.
ScreenTable salesScreens() {
    // clang-format off
    return {
        screen<AddUserBuyCoursePop>(),
        screen<AddUserTargetStepFirstDisplayPop>(),
        screen<AddUserTargetStepFirstPop>(),
        screen<CoachMonStatisticsPop>(),
        screen<CoachReportDetailLayer>(),
        screen<CourseReportDetailLayer>(),
        screen<CourseReportListLayer>(),
        screen<OrderListMgrLayer>(),
        screen<SaleReportListLayer>(),
        screen<ShopOrderListLayer>(),
        screen<ShopProductDetailPop>(),
        screen<ShopProductEditPop>(),
        screen<ShopProductListPop>(),
        screen<ShopReportListLayer>(),
        screen<StudentProductDetailPop>(),
        screen<StudentProductListPop>(),
        screen<TransferProductLayer>(),
    };
    // clang-format on
}
