#pragma once

#include <string>

#include "platform/engine/Geometry.h"

// The records from which report tables are built.

enum DataFormKind : int { DataFormKind_header = 1, DataFormKind_value = 2, DataFormKind_link = 3 };

/// One cell of a report table.
struct DataFormItem {
    struct StyledText {
        std::string text;
        engine::Color color{0, 0, 0};
        std::string font;
        engine::Vec2 anchor = engine::anchor::middle;
        float fontSize = 0;
    };

    /// Columns count from 1; row 0 is the header.
    static constexpr int tagAt(int column, int row) { return column * 10000 + row; }

    int tag = 0;
    int value = 0;
    int kind = DataFormKind_header;
    std::string background = "data_form_frame.png";
    engine::Size size;
    StyledText leftText;
    StyledText mainText;
    StyledText rightText;
};
