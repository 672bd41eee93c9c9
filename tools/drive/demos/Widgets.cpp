// Sheets of the widgets and cells that the areas share.

#include "app/Text.h"
#include "tools/drive/Demo.h"
#include "ui/LayerMgr.h"
#include "ui/TipsPop.h"
#include "ui/cells/CircleDetailNode.h"
#include "ui/cells/CircleProgressNode.h"
#include "ui/cells/LineProgressNode.h"
#include "ui/cells/WaveLineDetailNode.h"

namespace demo {
namespace {

/// The charts that no screen shows.
void addCharts(Sheet& page) {
    auto* sectors = page.add(CircleDetailNode::create());
    sectors->setDetailList({{"私教", 1, "节"}, {"团课", 3, "节"}});
    sectors->setPercentageText(4);

    page.add(ItemDetailNode::create())->setClasses(3, 5, false);

    auto* bar = LinearLineProgressNode::create("progress_line_bg2.png", "progress_line_fg2.png");
    bar->initContentView();
    page.add(bar)->setSource(7, 10);

    page.add(WaveLineDetailNode::create())
        ->setWaveLineInfo({{80, 95, 120, 150, 185, 170}, {100, 130, 160, 140}}, 0, 110, 160, 140, 90);
}

/// A screen's loading box, as a slow request shows it.
void addLoadingBox(Sheet& page) {
    auto* box = page.addChild(TipsPop::create(), TipsPop::overlayZ);
    box->setTimeout(static_cast<float>(ZR::getInstance()->getTimeoutForConnect()));
    box->showLoading(tr(Text::loading), true, false, -1);
}

// In seconds: the loading box appears after one, a toast goes after one and a quarter.
constexpr double whileLoading = 2.5;
constexpr double whileToasting = 0.5;

const Area widgets{
    sheet("Charts", addCharts),
    sheet("LoadingBox", addLoadingBox, whileLoading),
    sheet(
        "Toast", [](Sheet&) { layers().addTips(tr(Text::agreementRequired)); }, whileToasting),
};

}  // namespace
}  // namespace demo
