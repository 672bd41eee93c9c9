#pragma once

// The vocabulary of every widget and screen: the engine's types without their namespace, the fonts, the colours and
// the text styles.

#include "platform/engine/Engine.h"

using engine::Button, engine::Canvas, engine::ColorLayer, engine::EditBox, engine::ImageView, engine::Label;
using engine::Color, engine::HAlign, engine::Rect, engine::Size, engine::TextStyle, engine::VAlign, engine::Vec2;
using engine::format, engine::Payload, engine::RefPtr, engine::Touch, engine::TouchCallback, engine::TouchPhase;
using engine::Node, engine::Panel, engine::Sprite, engine::StyledText, engine::Widget;
namespace action = engine::action;
namespace anchor = engine::anchor;

namespace font {
inline constexpr char standard[] = "";
inline constexpr char regular[] = "PingFangSC-Regular.ttf";
inline constexpr char medium[] = "PingFangSC-Medium.ttf";
inline constexpr char semibold[] = "PingFangSC-Semibold.ttf";
inline constexpr char number[] = "number.ttf";
inline constexpr char condensed[] = "PTDIN-CondensedC.ttf";
}  // namespace font

namespace color {
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr Color text{66, 76, 96};
inline constexpr Color secondary{116, 132, 164};
inline constexpr Color muted{174, 178, 188};
inline constexpr Color accent{30, 207, 131};
/// Of lesson counts, of a member's chart and of chosen tabs.
inline constexpr Color green{34, 202, 134};
inline constexpr Color alarm{229, 65, 85};
inline constexpr Color warning{216, 135, 135};
inline constexpr Color rule{216, 222, 229};
inline constexpr Color bar{32, 38, 53};
}  // namespace color

/// The text styles that screens share, named by size, then tone and weight: tiny 18, caption 20, small 24, body 28,
/// large 32, title 36 and display 48 points; the tone is `color::text` unless named, and Strong is semibold. Plain ones
/// use the default font; figures and numbers the faces of those names. A style that one screen alone uses stays there.
namespace style {
inline const TextStyle body{font::regular, 28, color::text};
inline const TextStyle bodySecondary{font::regular, 28, color::secondary};
inline const TextStyle bodyMuted{font::regular, 28, color::muted};
inline const TextStyle bodyWhite{font::regular, 28, color::white};
inline const TextStyle bodyAccent{font::regular, 28, color::accent};
inline const TextStyle bodyGreen{font::regular, 28, color::green};
inline const TextStyle bodyStrong{font::semibold, 28, color::text};
inline const TextStyle bodyMedium{font::medium, 28, color::text};
inline const TextStyle small{font::regular, 24, color::text};
inline const TextStyle smallSecondary{font::regular, 24, color::secondary};
inline const TextStyle smallMuted{font::regular, 24, color::muted};
inline const TextStyle smallWhite{font::regular, 24, color::white};
inline const TextStyle smallAccent{font::regular, 24, color::accent};
inline const TextStyle smallStrong{font::semibold, 24, color::text};
inline const TextStyle caption{font::regular, 20, color::text};
inline const TextStyle captionSecondary{font::regular, 20, color::secondary};
inline const TextStyle captionMuted{font::regular, 20, color::muted};
inline const TextStyle tinyMuted{font::regular, 18, color::muted};
inline const TextStyle large{font::regular, 32, color::text};
inline const TextStyle largeSecondary{font::regular, 32, color::secondary};
inline const TextStyle largeGreen{font::regular, 32, color::green};
inline const TextStyle largeStrong{font::semibold, 32, color::text};
inline const TextStyle titleStrong{font::semibold, 36, color::text};
inline const TextStyle displayStrong{font::semibold, 48, color::text};
inline const TextStyle figure{font::condensed, 72, color::text};
inline const TextStyle number{font::number, 40, color::text};
inline const TextStyle bigNumber{font::number, 72, color::text};
inline const TextStyle plainLargeWhite{font::standard, 32, color::white};
inline const TextStyle plainBodyWhite{font::standard, 28, color::white};
inline const TextStyle plainBodyWarning{font::standard, 28, color::warning};
inline const TextStyle plainSmallSecondary{font::standard, 24, color::secondary};
}  // namespace style
