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
