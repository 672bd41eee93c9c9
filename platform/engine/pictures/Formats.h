#pragma once

/// Every format of picture that is read, each by the `Decoder` of that name in a file of its own: a new format is a new
/// file and a line here.
#define VANTOR_PICTURE_FORMATS(FORMAT) \
    FORMAT(png)                        \
    FORMAT(jpeg)                       \
    FORMAT(gif)                        \
    FORMAT(bmp)                        \
    FORMAT(webp)
