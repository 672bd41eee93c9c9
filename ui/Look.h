#pragma once

// The vocabulary of every widget and screen: the engine's types without their namespace, the fonts and the colours.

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
inline constexpr Color alarm{229, 65, 85};
inline constexpr Color warning{216, 135, 135};
inline constexpr Color rule{216, 222, 229};
inline constexpr Color bar{32, 38, 53};
}  // namespace color
