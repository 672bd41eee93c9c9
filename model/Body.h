#pragma once

#include <map>
#include <string>

#include "base/Json.h"

// The records of a member's body: measurements and photos.

/// One measurement.
struct BodyDataItem {
    int student_body_id = 0;
    std::string measure_date;
    int height = 0;    ///< cm, like the girths
    float weight = 0;  ///< kg
    float bfr = 0;     ///< body fat, %
    float chest = 0;
    float waist = 0;
    float hip = 0;
};

/// One day of a member's photo wall.
struct PhotoWallItem {
    static constexpr char frontKey[] = "p001.jpg";
    static constexpr char sideKey[] = "p002.jpg";
    static constexpr char backKey[] = "p003.jpg";

    /// The name of a downloaded photo in the writable directory, which notifications about the photo carry too. It
    /// holds the server's date unchecked.
    std::string fileName(const std::string& key) const;

    int studentId = 0;
    std::string uploadDate;  ///< "%Y-%m-%d"
    int dateNumber = 0;      ///< the date's digits as one number; identifies the list row
    bool isToday = false;
    std::map<std::string, std::string> photos;  ///< URL by key, which orders them front, side, back
    bool needDownload = true;                   ///< false: stored files are shown and only missing ones fetched
};

/// A row of the measurement list; false without "measure_date".
bool readBodyData(json::View row, BodyDataItem& body);
