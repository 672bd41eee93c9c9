#pragma once

/// The name of every notification. A comment in quotes gives the text that it carries; the others carry nothing, unless
/// their group says so. Observers run at once, on the main thread, inside the post.
namespace notice {

// From the application core.
inline constexpr char refreshData[] = "RefreshData";                  ///< the app is back in the foreground
inline constexpr char refreshBackgroundUI[] = "RefreshBackgroundUI";  ///< the app has resumed
inline constexpr char refreshAvatar[] = "RefreshAvatar";
/// the link to the heart-rate device changed or stalled
inline constexpr char receiveConnectUUID[] = "ReceiveConnectUUID";
inline constexpr char receiveDeviceList[] = "ReceiveDeviceList";
inline constexpr char showBLSettingDialog[] = "ShowBLSettingDialog";  ///< Bluetooth is switched off
inline constexpr char updateHeartRate[] = "UpdateHeartRate";          ///< "bpm"
inline constexpr char refreshTime[] = "RefreshTime";                  ///< every second of a class
inline constexpr char refreshStudentList[] = "RefreshStudentList";
/// "file name"; nothing after a failed download
inline constexpr char refreshUserAvatar[] = "RefreshUserAvatar";
/// "student id|upload date|photo key"; nothing after a failed download
inline constexpr char refreshPhotoWall[] = "RefreshPhotoWall";
inline constexpr char selectModuleWithID[] = "SelectModuleWithID";  ///< "module id"
inline constexpr char updateGender[] = "UpdateGender";              ///< "sex": 1 is male, anything else female
inline constexpr char updateAddress[] = "UpdateAddress";            ///< "region"
inline constexpr char updatePhotoPath[] = "UpdatePhotoPath";        ///< "photo id|local path"
inline constexpr char updateNotifyCount[] = "UpdateNotifyCount";
inline constexpr char textFieldTextVIN[] = "TextFieldTextVIN";    ///< "text"
inline constexpr char textFieldTextBox[] = "TextFieldTextBox";    ///< "text"
inline constexpr char updateOpenClicked[] = "UpdateOpenClicked";  ///< a pop was closed

// Courses.
inline constexpr char classFinished[] = "ClassFinished";
inline constexpr char refreshClassList[] = "RefreshClassList";
inline constexpr char refreshCoachList[] = "RefreshCoachList";
inline constexpr char updateLeftClass[] = "UpdateLeftClass";
inline constexpr char updateClassState[] = "UpdateClassState";
/// "year|month|day" of begin, end and today, then "|week begin number"
inline constexpr char updateGridDateListTime[] = "UpdateGridDateListTime";
inline constexpr char updateChoiceClass[] = "UpdateChoiceClass";            ///< a movement was ticked in the live class
inline constexpr char deleteClassItemWithTag[] = "DeleteClassItemWithTag";  ///< "tag"
inline constexpr char deleteAdvanceItemWithTag[] = "DeleteAdvanceItemWithTag";  ///< "tag"
inline constexpr char updateClassItemList[] = "UpdateClassItemList";
inline constexpr char updateCustomMovementItem[] = "UpdateCustomMovementItem";
inline constexpr char updateCourseTime[] = "UpdateCourseTime";
inline constexpr char selectStudent[] = "SelectStudent";
inline constexpr char removeSelectProduct[] = "RemoveSelectProduct";
inline constexpr char reloadSelectProduct[] = "ReloadSelectProduct";

// Members and their packages.
inline constexpr char changePhotoWall[] = "ChangePhotoWall";
inline constexpr char showPhotoWithName[] = "ShowPhotoWithName";  ///< "student id|upload date|photo key"
inline constexpr char refreshCoursesList[] = "RefreshCoursesList";
inline constexpr char refreshProductList[] = "RefreshProductList";
inline constexpr char updateBodyData[] = "UpdateBodyData";
inline constexpr char updateBodyOptional[] = "UpdateBodyOptional";  ///< "waist|hip|chest|upper arm|thigh"
inline constexpr char updateBodyPhoto[] = "UpdateBodyPhoto";
inline constexpr char updateStudentChannel[] = "UpdateStudentChannel";  ///< "channel"
inline constexpr char updateStudentRegist[] = "UpdateStudentRegist";    ///< "date"

// Shops, staff and the user's profile.
inline constexpr char refreshEmployeeList[] = "RefreshEmployeeList";
inline constexpr char refreshMasterList[] = "RefreshMasterList";
inline constexpr char refreshShopList[] = "RefreshShopList";  ///< nothing, or "shop id|text"
inline constexpr char refreshShopProductList[] = "RefreshShopProductList";
inline constexpr char refreshShopReportList[] = "RefreshShopReportList";
inline constexpr char refreshTipsMessage[] = "RefreshTipsMessage";  ///< an order was confirmed
inline constexpr char selectNewShopID[] = "SelectNewShopID";        ///< the current shop changed
inline constexpr char updateHomeTitle[] = "UpdateHomeTitle";
inline constexpr char hideReportDetail[] = "HideReportDetail";
inline constexpr char updateCoachName[] = "UpdateCoachName";  ///< "id|name"
inline constexpr char updateCoachGender[] = "UpdateCoachGender";
inline constexpr char updateCoachBirth[] = "UpdateCoachBirth";

// Observed, but no opener has an editor post them so far.
inline constexpr char updateShopName[] = "UpdateShopName";            ///< "shop id|name"
inline constexpr char updateShopAddress[] = "UpdateShopAddress";      ///< "shop id|address"
inline constexpr char updateShopTelephone[] = "UpdateShopTelephone";  ///< "shop id|phone"
inline constexpr char refreshShopDetail[] = "RefreshShopDetail";
inline constexpr char updateUserAvatar[] = "UpdateUserAvatar";

// Answers of the date and time pickers: the picked text.
inline constexpr char updateBirth[] = "UpdateBirth";
inline constexpr char updateRegist[] = "UpdateRegist";
inline constexpr char updateClassDate[] = "UpdateClassDate";
inline constexpr char updateClassDateBegin[] = "UpdateClassDateBegin";
inline constexpr char updateClassDateEnd[] = "UpdateClassDateEnd";
inline constexpr char updateClassTimeBegin[] = "UpdateClassTimeBegin";
inline constexpr char updateClassTimeEnd[] = "UpdateClassTimeEnd";
inline constexpr char updateClassItemMaxtime[] = "UpdateClassItemMaxtime";        ///< expiry date
inline constexpr char updateClassItemCreateTime[] = "UpdateClassItemCreateTime";  ///< purchase date

// Answers of the list pickers: "index", or "left index|right index" from two columns.
inline constexpr char updateClassItemTime[] = "UpdateClassItemTime";  ///< "begin index|end index|mode"
inline constexpr char updateUserChannel[] = "UpdateUserChannel";
inline constexpr char updateUserType[] = "UpdateUserType";
inline constexpr char updateUserHeight[] = "UpdateUserHeight";
inline constexpr char updateUserYao[] = "UpdateUserYao";        ///< waist
inline constexpr char updateUserXiong[] = "UpdateUserXiong";    ///< chest
inline constexpr char updateUserTung[] = "UpdateUserTung";      ///< hip
inline constexpr char updateUserBiwei[] = "UpdateUserBiwei";    ///< upper arm
inline constexpr char updateUserTuiwei[] = "UpdateUserTuiwei";  ///< thigh
inline constexpr char updateClassItemWeight[] = "UpdateClassItemWeight";
inline constexpr char updateClassItemFat[] = "UpdateClassItemFat";
inline constexpr char updateClassItemFatBody[] = "UpdateClassItemFatBody";
inline constexpr char updateClassItemFatTarget[] = "UpdateClassItemFatTarget";
inline constexpr char updateClassItemProduct[] = "UpdateClassItemProduct";
inline constexpr char updateClassItemCourse[] = "UpdateClassItemCourse";  ///< lessons bought
inline constexpr char updateClassItemPrice[] = "UpdateClassItemPrice";
inline constexpr char updateClassItemCoach[] = "UpdateClassItemCoach";
inline constexpr char updateClassItemSale[] = "UpdateClassItemSale";  ///< seller
inline constexpr char updateClassItemPay[] = "UpdateClassItemPay";
inline constexpr char updateClassItemExternal[] = "UpdateClassItemExternal";  ///< lessons given free
inline constexpr char updateClassItemMovements[] = "UpdateClassItemMovements";
inline constexpr char updateClassItemDefault[] = "UpdateClassItemDefault";  ///< amount per set
inline constexpr char updateClassItemRepeat[] = "UpdateClassItemRepeat";
inline constexpr char updateClassItemPower[] = "UpdateClassItemPower";  ///< intensity
inline constexpr char updateCustomMovementDefault[] = "UpdateCustomMovementDefault";
inline constexpr char updateCustomMovementWeight[] = "UpdateCustomMovementWeight";
inline constexpr char updateDeviceType[] = "UpdateDeviceType";

}  // namespace notice
