#pragma once

#include <string>

/// A name for every text of the language file, assets/language/zh/language.xml.
namespace Text {

enum Id : int {
    // Everywhere
    confirm = 1068,         // 确定
    cancel = 1069,          // 取消
    save = 1098,            // 保存
    edit = 1122,            // 编辑
    skip = 1123,            // 跳过
    leave = 1063,           // 退出
    notice = 1066,          // 提示
    loading = 1065,         // 加载中…
    sendingCode = 1041,     // 正在发送…
    networkFailure = 1082,  // 网络连接失败，请稍后重试
    male = 1105,            // 男
    female = 1106,          // 女
    invalidName = 1110,     // 名称应为2至10个字

    // Home tabs
    tabWorkbench = 1151,  // 工作台
    tabStudents = 1161,   // 学员
    tabClasses = 1153,    // 课程
    tabMe = 1155,         // 我的

    // Signing in, registering and passwords
    phone = 1003,                 // 手机号
    phoneHint = 1023,             // 11位手机号码
    invalidPhone = 1012,          // 手机号格式不正确
    password = 1004,              // 密码
    choosePassword = 1026,        // 设置密码
    newPassword = 1019,           // 新密码
    passwordHint = 1013,          // 6至16位字母和数字
    invalidPassword = 1015,       // 密码应为6至16位字母和数字的组合
    invalidLoginPassword = 1022,  // 密码格式不正确
    repeatPassword = 1017,        // 确认密码
    repeatPasswordHint = 1020,    // 再次输入密码
    passwordsDiffer = 1016,       // 两次输入的密码不一致
    passwordUnchanged = 1167,     // 新密码不能与原密码相同
    code = 1007,                  // 验证码
    codeHint = 1021,              // 6位短信验证码
    invalidCode = 1014,           // 验证码格式不正确
    requestCode = 1008,           // 获取验证码
    codeCountdown = 1018,         // %d秒后重发
    signUp = 1009,                // 注册
    agreement = 1011,             // 我已阅读并同意《用户协议》
    agreementRequired = 1146,     // 请先阅读并同意用户协议
    forgotPassword = 1029,        // 找回密码
    resetPassword = 1010,         // 重置密码
    changePassword = 1117,        // 修改密码
    changePhone = 1028,           // 更换手机号
    signOut = 1006,               // 退出登录
    signOutQuestion = 1118,       // 确定退出当前账号吗？

    // Account and profile
    myAccount = 1156,        // 我的账号
    accountSecurity = 1027,  // 账号管理
    personalInfo = 1124,     // 个人信息
    editName = 1030,         // 修改姓名
    editSex = 1031,          // 修改性别
    editBirthday = 1032,     // 修改生日
    gateCode = 1045,         // 开门二维码
    versionInfo = 1090,      // 版本信息
    newestVersion = 1112,    // 最新版本
    currentVersion = 1113,   // 当前版本
    systemVersions = 1191,   // 系统版本
    aboutApp = 1192,         // 应用信息
    appVersion = 1193,       // 应用版本

    // Shops and staff
    myShops = 1168,          // 我的场馆
    shopName = 1135,         // 场馆名称
    shopNameHint = 1130,     // 填写场馆名称
    invalidShopName = 1121,  // 场馆名称应为2至10个字
    streetHint = 1131,       // 填写街道和门牌号
    shopPhone = 1137,        // 联系电话
    shopPhoneHint = 1132,    // 填写场馆电话
    staffList = 1170,        // 员工管理
    staffDetail = 1172,      // 员工详情
    staffPackages = 1169,    // 课程
    addEmployee = 1084,      // 添加员工
    addManager = 1085,       // 添加店长

    // Courses
    classesStillBooked = 1158,  // 今日待上课程
    selectStudent = 1185,       // 选择学员
    selectCourse = 1186,        // 选择课程
    editCourse = 1092,          // 编辑课程
    studentsCaption = 1100,     // 上课学员：
    courseTime = 1038,          // 课程时间
    selectMovements = 1035,     // 选择动作
    customMovement = 1064,      // 自定义动作
    addTrainingItem = 1187,     // 添加训练项目
    startCourse = 1093,         // 准备上课
    bluetoothOff = 1036,        // 蓝牙未开启
    bluetoothQuestion = 1037,   // 连接心率设备需要蓝牙，现在去开启吗？
    heartRateDevices = 1095,    // 心率设备
    courseReport = 1094,        // 课程报告
    courseStudents = 1133,      // 课程学员

    // Members
    enrolStudent = 1057,     // 添加成员
    addStudent = 1107,       // 添加学员
    basicInfo = 1115,        // 基本信息
    addPackages = 1184,      // 添加课程
    trialStudents = 1152,    // 体验学员
    studentDetail = 1162,    // 学员详情
    sourceChannel = 1033,    // 来源渠道
    registerDate = 1034,     // 注册日期
    classHistory = 1166,     // 上课记录
    bodyData = 1165,         // 身体数据
    personalFigures = 1108,  // 个人数据
    bodyDataHistory = 1055,  // 历史数据
    history = 1087,          // 历史记录
    recordBodyData = 1059,   // 录入身体数据
    girths = 1061,           // 身体围度
    updateBodyData = 1091,   // 更新身体数据
    photoWall = 1183,        // 身体相册
    uploadPhotos = 1114,     // 上传照片
    takeBodyPhotos = 1062,   // 拍摄身体照片
    trainingTarget = 1060,   // 训练目标
    setTarget = 1111,        // 设定目标

    // Packages, products and orders
    buyPackage = 1058,             // 购买课程
    courseOverview = 1163,         // 课程概览
    packageDetail = 1164,          // 课程详情
    transferPackages = 1083,       // 转移课程
    orders = 1081,                 // 订单管理
    products = 1141,               // 课程管理
    productDetail = 1181,          // 课程详情
    addProduct = 1178,             // 新建课程
    editProduct = 1180,            // 编辑课程
    productName = 1143,            // 课程名称
    productNameHint = 1144,        // 填写课程名称
    lowestUnitPrice = 1125,        // 最低单价
    lowestUnitPriceHint = 1138,    // 每节课的最低价格（元）
    highestUnitPrice = 1160,       // 最高单价
    highestUnitPriceHint = 1139,   // 每节课的最高价格（元）
    lowestTotalPrice = 1072,       // 最低总价
    lowestTotalPriceHint = 1070,   // 每单的最低价格（元）
    highestTotalPrice = 1073,      // 最高总价
    highestTotalPriceHint = 1071,  // 每单的最高价格（元）

    // Reports
    monthStatistics = 1044,     // 本月统计
    coachReport = 1134,         // 业绩报表
    salesReport = 1174,         // 销售报表
    lessonReport = 1175,        // 授课报表
    lessonReportDetail = 1177,  // 授课明细
};

}  // namespace Text

/// The wording of a text; a single blank while the language file is not loaded.
std::string tr(Text::Id id);
