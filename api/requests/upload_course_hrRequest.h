/*
 * Sends one batch of samples from one device, tied to a shop, a member and a course. setArgument
 * copies the batch and requestArgument writes each value without a test, so zeros and empty texts
 * are written too.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Uploads a batch of heart-rate samples.
class upload_course_hrRequest final : public ZRBaseRequest {
public:
    // beginTime and endTime are whole numbers here, whereas update_courseRequest takes its times
    // as texts.
    void setArgument(int shopId, int studentId, int courseId, const std::string& deviceId, int dataType, int interval,
                     const std::string& hrData, int beginTime, int endTime) {
        shopId_ = shopId;
        studentId_ = studentId;
        courseId_ = courseId;
        deviceId_ = deviceId;
        dataType_ = dataType;
        interval_ = interval;
        // The samples are one text that is passed on as it stands; nothing here parses it or
        // compares it with the interval.
        hrData_ = hrData;
        beginTime_ = beginTime;
        endTime_ = endTime;
    }

private:
    std::string requestUrl() override { return apiUrl("upload_course_hr/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("course_id", courseId_)
            .add("device_id", deviceId_)
            .add("data_type", dataType_)
            .add("interval", interval_)
            .add("hr_data", hrData_)
            .add("begin_time", beginTime_)
            .add("end_time", endTime_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    int courseId_ = 0;
    std::string deviceId_;
    int dataType_ = 0;
    int interval_ = 0;
    std::string hrData_;
    int beginTime_ = 0;
    int endTime_ = 0;
};
