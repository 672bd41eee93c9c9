/*
 * Names a photo's stored file and fills a measurement from a server row.
 */
#include "model/Body.h"

#include "model/Rows.h"
#include "platform/engine/Format.h"

std::string PhotoWallItem::fileName(const std::string& key) const {
    return engine::format("%d|%s|%s", studentId, uploadDate.c_str(), key.c_str());
}

bool readBodyData(json::View row, BodyDataItem& body) {
    // The date is read first, so a row without it returns before the other fields are touched.
    if (!row.read("measure_date", body.measure_date)) return false;
    row.read("student_body_id", body.student_body_id);
    readTruncated(row, "height", body.height);
    row.read("weight", body.weight);
    row.read("bfr", body.bfr);
    row.read("chest", body.chest);
    row.read("waist", body.waist);
    row.read("hip", body.hip);
    return true;
}
