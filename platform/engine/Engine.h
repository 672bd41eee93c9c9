#pragma once

// Everything that a screen is built from.

#include "platform/engine/Canvas.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Format.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/EditBox.h"
#include "platform/engine/widgets/ImageView.h"
#include "platform/engine/widgets/Label.h"
#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/engine/widgets/StyledText.h"
