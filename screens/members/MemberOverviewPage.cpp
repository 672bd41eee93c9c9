/*
 * Requests a member's record and latest finished class and passes them to the derived page through
 * `showInfo` and `showLastClass`. The static helpers pick single parts out of the record for such
 * a page to show. The target texts are kept from the reply, since a later tap on "change" opens
 * the editor with them.
 */
#include "screens/members/MemberOverviewPage.h"

#include "app/ScreenRoles.h"
#include "screens/Screen.h"
#include "screens/members/GuideAddUserBodyPop.h"
#include "screens/members/StudentClassHistoryPop.h"
#include "screens/members/StudentDataInfoPop.h"
#include "screens/members/UserInfoPop.h"
#include "screens/members/UserPhotoWallLayer.h"
#include "screens/sales/StudentProductListPop.h"
#include "ui/cells/LineProgressNode.h"

// Requests

void MemberOverviewPage::requestInfo() {
    const auto onInfo = [this](json::View info) {
        showIdentity(info);
        const json::View target = info["target"];
        // The texts are set before `showInfo` runs. 62.5 becomes "62.5kg" and a body fat of 18
        // becomes "18.0%"; a value that can't be read leaves the text of an earlier reply.
        if (double weight = 0; target.read("target_weight", weight)) targetWeightText_ = format("%0.1fkg", weight);
        if (double bodyFat = 0; target.read("target_bfr", bodyFat)) targetBfrText_ = format("%0.1f%%", bodyFat);
        showInfo(info);
    };
    api().get_student_info(studentId(), "", 1, 1, 1, 1, 1, 1, onSuccess(onInfo), this, true);
}

void MemberOverviewPage::requestLastClass(int coachId) {
    const auto onClasses = [this](json::View data) {
        constexpr std::size_t dateLength = 10;
        // Keeps the first ten characters, the date without the time. A shorter text stays whole,
        // and when there is no time to read, `showLastClass` isn't called.
        if (std::string begin; data["rows"][0].read("course_begin_time", begin)) {
            showLastClass("最近上课时间：" + begin.substr(0, dateLength));
        }
    };
    api().get_student_course_list(studentId(), coachId, CourseFilter_finished, 0, 0, StudentClassHistoryPop::pageSize,
                                  0, onSuccess(onClasses), this, true);
}

// The record

std::optional<bool> MemberOverviewPage::isComplete(json::View info) {
    // Missing body data settles the answer, whatever the target says. With body data, target id 7
    // gives true and 0 gives false, while a record without a readable id gives nothing, which
    // callers must tell apart from false.
    if (!info.has("body")) return false;
    if (int targetId = 0; info["target"].read("student_target_id", targetId)) return targetId >= 1;
    return std::nullopt;
}

std::string MemberOverviewPage::expiryWarning(json::View info) {
    const int expired = info["product"]["expired_product"].asInt();
    return expired > 0 ? format("有%d套课程已过期", expired) : "";
}

LineProgressNode* MemberOverviewPage::addTargetBar(Node* parent, float top) {
    auto* bar = LineProgressNode::create();
    bar->initContentView();
    return ui::place(parent, bar, {0, top - bar->height() / 2});
}

void MemberOverviewPage::showTargetScore(LineProgressNode& bar, json::View info) {
    int reached = 0;
    int wanted = 0;
    // Both scores have to be readable; otherwise the bar keeps what it showed, instead of setting
    // one real score against a 0.
    if (readTruncated(info["target"], "get_score", reached) && readTruncated(info["target"], "target_score", wanted)) {
        bar.setSource(reached, wanted);
    }
}

void MemberOverviewPage::showStatistics(const StatisticLabels& numbers, json::View info) {
    std::array<int, statistics.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // All values are read before the first label changes, so a record that lacks one leaves
        // the three labels as they were and never mixes old numbers with new ones.
        if (!readTruncated(info["statistic"], statistics[i].key, values[i])) return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) numbers[i]->setText(std::to_string(values[i]));
}

// The ways on

void MemberOverviewPage::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "uinfo") {
        if (auto* profile = layers().open<UserInfoPop>()) profile->setUserId(studentId());
    } else if (name == "detailBtn") {
        if (auto* bodyData = layers().open<StudentDataInfoPop>()) bodyData->setStudentItem(student());
    } else if (name == "history") {
        if (auto* classes = layers().open<StudentClassHistoryPop>()) classes->setStudentId(studentId());
    } else if (name == "photo") {
        if (auto* wall = layers().open<UserPhotoWallLayer>()) wall->setStudentId(studentId());
    } else if (name == "viewProduct") {
        if (auto* packages = layers().open<StudentProductListPop>()) packages->setStudentItem(student());
    } else if (name == "change") {
        openTargetEditor(targetWeightText_, targetBfrText_);
    } else if (name == "addUserInfo") {
        openBodyGuide();
    } else {
        // Whatever none of the names above matches goes on to the base, so a new name added here
        // takes that tap away from `MemberPage`.
        MemberPage::touchEvent(sender, phase);
    }
}

void MemberOverviewPage::openBodyGuide() {
    // The guide is opened by its number and set up through `BodyGuideRole`. The cast gives null
    // both for a null screen and for one without that role, and then nothing is set.
    BaseLayer* screen = layers().showLayerWithIndex(GuideAddUserBodyPop::number, true);
    if (auto* guide = dynamic_cast<BodyGuideRole*>(screen)) guide->setStudentInfo(studentId(), true);
}
