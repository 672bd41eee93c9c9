/*
 * Builds small scenes on the test stage, captures a frame and checks its pixels, so that clipping,
 * textures, text and scaling are judged by what they show. A test puts nodes into the scene with
 * `add`, calls `shoot`, then reads the picture with `at` or `ink`, whose y counts upwards as node
 * positions do. `frame` holds the last capture, so a change to the scene is not seen there before
 * the next `shoot`. Pictures are written as PNG files into a temporary folder and loaded back
 * through the engine. Some tests compare counters or sizes instead, such as decoded bytes and
 * atlas clears.
 */
#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include "platform/engine/Application.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/widgets/PageIndicator.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0}, white{255, 255, 255};

class DrawingTest : public StageTest {
protected:
    std::string savePicture(const std::string& name, int side, const std::function<Color(int x, int y)>& paint) {
        Image image{side, side, {}};
        // Pixels go in row by row from the top, so `paint` gets a y that counts downwards, the
        // opposite of `at`. With a side of 10, i = 23 is x 3 in the third row, y 2.
        for (int i = 0; i < side * side; ++i) {
            const Color color = paint(i % side, i / side);
            image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
        }
        EXPECT_TRUE(image.savePng(folder.path(name)));
        return folder.path(name);
    }

    std::string savePicture(const std::string& name, int side, Color color) {
        return savePicture(name, side, [color](int, int) { return color; });
    }

    /// 2048 pixels square, of one colour, made faster than `savePicture` would.
    std::string saveLarge(const std::string& name, Color color) {
        // One row is built pixel by pixel and then appended whole 2048 times: 8192 bytes a row, 16
        // MB in all.
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 2048; ++x) row.insert(row.end(), {color.r, color.g, color.b, color.a});
        Image image{2048, 2048, {}};
        for (int y = 0; y < 2048; ++y) image.pixels.insert(image.pixels.end(), row.begin(), row.end());
        EXPECT_TRUE(image.savePng(folder.path(name)));
        return folder.path(name);
    }

    template <class T>
    T* add(T* node, Vec2 position) {
        // With this anchor the position is the lower left corner, so the pixels that a test
        // expects can be read straight from its numbers.
        node->setAnchor(anchor::bottomLeft);
        node->setPosition(position);
        // The node comes back as its own type, so that a call such as `setScale` or `run` can
        // follow directly.
        return scene->addChild(node);
    }

    void shoot() { frame = stage.capture().value(); }
    // The image has its top row first. Here y 0 is the bottom row, `frame.height - 1`.
    Color at(int x, int y) const { return frame.at(x, frame.height - 1 - y); }

    /// The rectangle around all that is not black.
    Rect ink() const {
        // Only the lower left 400 by 300 pixels are looked at, and a single pixel that is not
        // quite black widens the result. An all black frame gives the default `Rect`.
        Rect covered;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (at(x, y) != black) covered = covered.united(Rect(x, y, 1, 1));
            }
        }
        return covered;
    }

    TempFolder folder;
    Image frame;
};

TEST_F(DrawingTest, ScissorsNestAndEndWithTheirNode) {
    auto* outer = add(Panel::create({100, 100}), {50, 50});
    auto* inner = outer->addChild(Panel::create({100, 100}));
    inner->setPosition({60, -30});
    for (Panel* panel : {outer, inner}) panel->setClipping(true);
    inner->addChild(ColorLayer::create(red, {500, 500}));
    shoot();
    // The outer panel covers 50 to 150 both ways, the inner one 110 to 210 across and 20 to 120
    // up. Both clips apply to the red layer, so 110 to 150 by 50 to 120 is left.
    EXPECT_EQ(ink(), Rect(110, 50, 40, 70));

    // A sibling outside both panels: a scissor still set after they are drawn would cut it away.
    add(ColorLayer::create(green, {10, 10}), {300, 200});
    shoot();
    EXPECT_EQ(at(305, 205), green);
}

TEST_F(DrawingTest, AStencilShowsItsChildrenWhereItsPictureIsOpaque) {
    const auto leftHalf = savePicture("half.png", 40, [](int x, int) { return white.withAlpha(x < 20 ? 255 : 0); });
    auto* clip = add(StencilClip::create(Sprite::create(leftHalf)), {100, 100});
    // The layer reaches from 0 to 200, well past the mask, so the edges of the ink come from the
    // mask alone.
    clip->addChild(ColorLayer::create(red, {200, 200}))->setPosition({-100, -100});
    shoot();
    // The sprite is centred on the clip's position and covers 80 to 120. Its opaque half is 80 to
    // 100, which gives 20 by 40.
    EXPECT_EQ(ink(), Rect(80, 80, 20, 40));

    // A second mask in the same frame, over the place of the first in the frame before.
    clip->setPosition({200, 100});
    add(StencilClip::create(Sprite::create(leftHalf)), {100, 100})
        ->addChild(ColorLayer::create(blue, {200, 200}))
        ->setPosition({-100, -100});
    shoot();
    // The masks now show 80 to 100 and 180 to 200, so the ink spans 120. The two layers overlap
    // between 100 and 200, and the black at 150 shows that neither leaks out of its own mask.
    EXPECT_EQ(ink(), Rect(80, 80, 120, 40));
    EXPECT_EQ(at(90, 100), blue);
    EXPECT_EQ(at(190, 100), red);
    EXPECT_EQ(at(150, 100), black);
    scene->removeAllChildren();

    // Drawn with no clip in the scene, and away from both masks, so a stencil test left on would
    // hide it.
    add(ColorLayer::create(green, {10, 10}), {300, 200});
    shoot();
    EXPECT_EQ(at(305, 205), green);
}

TEST_F(DrawingTest, ANineSliceStretchesOnlyItsMiddleAndKeepsAGivenSize) {
    const auto framed = savePicture("framed.png", 10, [](int x, int y) { return y < 4 ? red : x < 4 ? green : blue; });
    auto* view = add(ImageView::create(savePicture("dot.png", 1, white)), {0, 0});
    view->setNineSlice();
    view->setSize({200, 100});
    shoot();
    EXPECT_EQ(ink(), Rect(0, 0, 200, 100));

    // The size was set before this picture came, and has to stay 200 by 100 instead of becoming
    // the picture's 10 by 10.
    view->setPicture(framed);
    shoot();
    // The four red rows at the top stay four pixels high, 96 to 99, and the green columns stay
    // four wide, 0 to 3. Plain stretching would make them 40 high and 80 wide.
    EXPECT_EQ(at(100, 96), red);
    EXPECT_EQ(at(100, 95), blue);
    EXPECT_EQ(at(3, 50), green);
    EXPECT_EQ(at(4, 50), blue);
}

// As a window fitted to a smaller display shows them, from places that are not on whole pixels.
TEST_F(DrawingTest, LinesOfAPointStayWholePixelsAtEveryScaleAndBlocksKeepTheirEdges) {
    // A picture one pixel high, as a rule is.
    const std::string line = folder.path("line.png");
    ASSERT_TRUE((Image{4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}.savePng(line)));
    const auto framed = savePicture("framed.png", 10,
                                    [](int x, int y) { return x == 0 || y == 0 || x == 9 || y == 9 ? white : black; });
    for (const float scale : {0.9655f, 0.9f, 0.75f, 0.5f}) {
        for (const float offset : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}) {
            SCOPED_TRACE(testing::Message() << "at " << scale << ", " << offset << " off the pixels");
            scene->removeAllChildren();
            // The parent carries both the scale and the offset, so children at whole points land
            // between pixels.
            Node* shown = add(Node::create(), {offset, offset});
            shown->setScale(scale);
            const auto place = [shown](auto* node, Vec2 position) {
                node->setAnchor(anchor::bottomLeft);
                node->setPosition(position);
                return shown->addChild(node);
            };
            place(ColorLayer::create(red, {100, 1}), {0, 20});
            place(ColorLayer::create(green, {1, 100}), {200, 100});
            // Four pixels wide and stretched 25 times, the picture is as long as the layer above,
            // 100 points, and still one point high.
            place(ImageView::create(line), {300, 20})->setScale(25, 1);
            auto* border = place(ImageView::create(framed), {300, 100});
            border->setNineSlice();
            border->setSize({100, 60});
            place(ColorLayer::create(blue, {100, 100}), {0, 300});
            shoot();

            // Counts the pixels from `from` to `to`, both included, that `wanted` accepts. `inRow`
            // does the same across.
            const auto inColumn = [this](int x, int from, int to, auto wanted) {
                int count = 0;
                for (int y = from; y <= to; ++y) count += wanted(at(x, y));
                return count;
            };
            const auto inRow = [this](int y, int from, int to, auto wanted) {
                int count = 0;
                for (int x = from; x <= to; ++x) count += wanted(at(x, y));
                return count;
            };
            const auto is = [](Color color) { return [color](Color seen) { return seen == color; }; };
            // Half of white is enough, since a frame that is scaled down may be blended with the
            // black beside it.
            const auto bright = [](Color seen) { return seen.r >= 128 && seen.g >= 128 && seen.b >= 128; };
            // The pixel that a point falls into. At scale 0.75 and offset 0.5, point 20 is 15.5
            // and gives 15, and point 21 is 16.25 and gives 16. The search then runs from 13 to
            // 18, so a line drawn twice or moved by a pixel is counted too.
            const auto pixel = [&](float points) { return int(offset + scale * points); };
            EXPECT_EQ(inColumn(pixel(50), pixel(20) - 2, pixel(21) + 2, is(red)), 1) << "a line of a point";
            EXPECT_EQ(inRow(pixel(150), pixel(200) - 2, pixel(201) + 2, is(green)), 1) << "upright";
            EXPECT_EQ(inColumn(pixel(350), pixel(20) - 2, pixel(21) + 2, is(red)), 1) << "a picture's line";
            // The frame's sides have to remain visible, but may be wider than a pixel, hence at
            // least one where the lines need exactly one.
            EXPECT_GE(inColumn(pixel(350), pixel(100) - 2, pixel(103), bright), 1) << "the frame's bottom";
            EXPECT_GE(inColumn(pixel(350), pixel(157), pixel(160) + 2, bright), 1) << "the frame's top";
            EXPECT_GE(inRow(pixel(130), pixel(300) - 2, pixel(303), bright), 1) << "the frame's left";
            EXPECT_GE(inRow(pixel(130), pixel(397), pixel(400) + 2, bright), 1) << "the frame's right";
            // What is not thin keeps the nearest pixel of each edge.
            const auto edge = [&](float points) { return int(std::floor(offset + scale * points + 0.5f)); };
            // Counted twice, over the whole column and between the edges alone. If both counts
            // equal the height, there is no blue outside the edges and no gap inside them.
            EXPECT_EQ(inColumn(pixel(50), 0, frame.height - 1, is(blue)), edge(400) - edge(300));
            EXPECT_EQ(inColumn(pixel(50), edge(300), edge(400) - 1, is(blue)), edge(400) - edge(300));
            EXPECT_EQ(inRow(pixel(350), 0, frame.width - 1, is(blue)), edge(100) - edge(0));
            EXPECT_EQ(inRow(pixel(350), edge(0), edge(100) - 1, is(blue)), edge(100) - edge(0));
        }
    }
}

TEST_F(DrawingTest, OpacityCascadesOnlyWhereSwitchedOn) {
    auto* parent = add(Node::create(), {0, 0});
    parent->addChild(ColorLayer::create(white, {10, 10}));
    parent->setOpacity(51);
    shoot();
    EXPECT_EQ(at(5, 5), white);
    parent->setCascadeOpacity(true);
    shoot();
    // 51 is a fifth of 255, so white over black comes out as 51 in each channel. Before the switch
    // the child ignored its parent's opacity and stayed white.
    EXPECT_EQ(at(5, 5), (Color{51, 51, 51}));
}

TEST_F(DrawingTest, ProgressShowsItsShare) {
    const auto square = savePicture("square.png", 100, red);
    add(ProgressBar::create(square), {0, 0})->setPercent(30);
    shoot();
    EXPECT_EQ(ink(), Rect(0, 0, 30, 100));

    scene->removeAllChildren();
    add(RadialProgress::create(square, RadialProgress::Turn::counterClockwise), {0, 0})
        ->run(action::progress(1, 100, 25));
    // Runs the action to its end, where 25 percent is left to show.
    wait(1);
    shoot();
    // A quarter turn counterclockwise from the top is the upper left quarter of the square.
    EXPECT_EQ(ink(), Rect(0, 50, 50, 50));
}

TEST_F(DrawingTest, ChineseTextFillsItsMeasuredSizeInEveryFont) {
    for (const char* font : {"", "PingFangSC-Semibold.ttf", "number.ttf"}) {
        scene->removeAllChildren();
        const auto* label = add(Label::create("国国国", {font, 40, white}), {100, 100});
        // Each of the three characters is as wide as the font size: 3 * 40 = 120. The ink is
        // somewhat narrower, since a glyph does not fill its cell.
        EXPECT_EQ(label->width(), 120) << font;
        shoot();
        // Cutting the ink to the label's frame changes nothing, so no glyph sticks out of the
        // measured size.
        EXPECT_EQ(ink().intersection(label->frame()), ink()) << font;
        EXPECT_NEAR(ink().width, 115, 5) << font;
        EXPECT_NEAR(ink().center().y, label->frame().center().y, 3) << font;
    }
}

TEST_F(DrawingTest, TextWrapsAndSurvivesBrokenBytes) {
    // Five characters of 20 fill the limit of 100 exactly and stay on one line, and a sixth wraps.
    // Empty text is still one line high, and a newline at the end opens another line, so the fifth
    // case has three. The last case is not valid UTF-8: it must be laid out, and `text()` must
    // return its bytes unchanged.
    const std::pair<std::string, int> cases[] = {
        {"", 1},
        {" ", 1},
        {"一二三四五", 1},
        {"一二三四五六", 2},
        {"一\n二\n", 3},
        {"iiiiii wwwww iiiiii", 3},
        {"\xe4\xb8\xff\xf7", 1},
    };
    const float lineHeight = measureText("x", "", 20).height;
    for (const auto& [text, lines] : cases) {
        auto* label = add(Label::create(text, {"", 20, white}), {0, 0});
        label->setMaxLineWidth(100);
        EXPECT_EQ(label->height(), lines * lineHeight) << text;
        EXPECT_EQ(label->text(), text);
    }
    // The labels lie on top of each other, so one look at the right edge covers the whole table.
    shoot();
    EXPECT_LE(ink().right(), 100);
}

TEST_F(DrawingTest, ARepeatedTextIsLaidOutForEachFontSizeAndWidth) {
    const std::string text = "上课 还有 节课";
    const Size plain = TextBlock(text, {"", 20, white}).size();
    // The second round asks for the same layouts again. A result kept from the first under too few
    // of its inputs would come back for the wrong font, size, width or spacing.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(TextBlock(text, {"", 20, red}).size(), plain);
        EXPECT_GT(TextBlock(text, {"", 40, white}).size().width, 1.9f * plain.width);
        EXPECT_NE(TextBlock(text, {"number.ttf", 20, white}).size(), plain);
        // Half the width forces a break, and the spaces let the text fit on two lines.
        EXPECT_EQ(TextBlock(text, {"", 20, white}, {plain.width / 2, 0}).size().height, 2 * plain.height);
        EXPECT_EQ(TextBlock(text, {"", 20, white}, {0, 2}).size().width, plain.width + 8 * 2) << "eight characters";
    }
}

TEST_F(DrawingTest, NoFrameIsDrawnWhileNothingVisibleChanges) {
    auto* label = add(Label::create("1", {}), {0, 0});
    auto* spinner = add(ColorLayer::create(red, {10, 10}), {0, 0});
    // The spinner turns for as long as the test runs, but at zero opacity its motion changes no
    // pixel and must not cause a frame.
    spinner->setOpacity(0);
    spinner->run(action::repeatForever(action::rotateBy(1, 360)));
    EXPECT_TRUE(stage.drawIfNeeded());
    // Setting the text that is there already does not count as a change, whereas "2" below does.
    label->setText("1");
    wait(1);
    EXPECT_FALSE(stage.drawIfNeeded());
    label->setText("2");
    EXPECT_TRUE(stage.drawIfNeeded());
}

TEST_F(DrawingTest, RowsOutOfViewAreSkippedButNotWhatReachesOutOfThem) {
    struct Counted : Panel {
        explicit Counted(int& draws) : draws(draws) { setSize({100, 100}); }
        // Counts and paints nothing, so the rows stay black and the red child below stands out.
        void draw(Renderer&) override { ++draws; }
        int& draws;
    };
    int draws = 0;
    auto* list = add(ListView::create({100, 200}, ScrollView::Axis::vertical), {0, 0});
    for (int i = 0; i < 1000; ++i) list->pushItem(make<Counted>(draws));
    shoot();
    // The list is 200 high and each row 100, so two of the thousand rows are in view.
    EXPECT_EQ(draws, 2);

    // Rows go down from the top at 200, so row 5 has its bottom at 200 - 600 = -400. A child 450
    // above that lies at 50, inside the view, and must be drawn although its row is not in view.
    list->item(5)->addChild(ColorLayer::create(red, {10, 10}))->setPosition({0, 450});
    shoot();
    EXPECT_EQ(at(5, 55), red);
}

TEST_F(DrawingTest, PicturesLoadByContentAndAreOneEntryUnderEitherName) {
    files::setSearchPaths({folder.path()});
    const std::string name = "1|2024-01-02 a|p001.jpg";
    EXPECT_EQ(Sprite::create(name), nullptr);
    // The signature of a PNG with nothing usable after it: loading has to fail here, and the
    // failure must not be remembered once a whole file takes its place.
    folder.write(name, "\x89PNG\r\n\x1a\n and no more");
    EXPECT_EQ(Sprite::create(name), nullptr);

    const std::string path = savePicture(name, 10, red);
    const auto* sprite = add(Sprite::create(name), {0, 0});
    // The full path and the name found through the search path lead to the same texture.
    EXPECT_EQ(textures::load(path), sprite->texture());

    savePicture(name, 20, green);
    // Eviction by path also covers the name. The first sprite keeps the texture it has and stays
    // red, while the next load reads the new file.
    textures::evict(path);
    add(Sprite::create(name), {100, 0});
    shoot();
    EXPECT_EQ(at(5, 5), red);
    // 15 pixels into the sprite is inside the new side of 20 but beyond the old one of 10, so the
    // new size is checked along with the colour.
    EXPECT_EQ(at(115, 15), green);
}

TEST_F(DrawingTest, VectorShapesAndPageDotsLandWhereTheyAreAskedFor) {
    auto* canvas = add(Canvas::create(), {0, 0});
    canvas->fillPolygon({{0, 0}, {0, 50}, {50, 0}}, red);
    // The curve passes through its middle point, (150, 100). A quadratic Bezier curve with the
    // same points would reach only 50.
    canvas->drawSpline({{100, 0}, {150, 100}, {200, 0}}, 0, 30, green, 4);
    auto* dots = add(PageIndicator::create(), {300, 200});
    dots->setPageCount(3);
    dots->setCurrentPage(1);
    shoot();
    EXPECT_EQ(at(10, 10), red);
    // Inside the square around the triangle but past its slanted side, since 40 + 40 is more than
    // 50.
    EXPECT_EQ(at(40, 40), black);
    EXPECT_EQ(at(150, 99), green);
    EXPECT_EQ(at(300, 200), white);
}

TEST_F(DrawingTest, PicturesSharingTheAtlasReadNothingOfTheirNeighbours) {
    // Stretched, each edge pixel is read half outside the picture.
    const Color colours[] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        add(Sprite::create(savePicture("small" + std::to_string(i) + ".png", 4, colours[i])), {120.0f * i, 0})
            ->setScale(25);
    }
    shoot();
    for (int i = 0; i < 3; ++i) {
        const Color color = colours[i];
        const int left = 120 * i;
        // The corners of each 100 pixel square, where filtering would mix in neighbours from two
        // sides at once.
        for (const auto& [x, y] : {std::pair{left, 0}, {left + 99, 0}, {left, 99}, {left + 99, 99}}) {
            EXPECT_EQ(at(x, y), color) << x << "," << y;
        }
    }
}

TEST_F(DrawingTest, APictureShrunkMuchShowsTheMeanOfItsPixels) {
    // A quarter black: read at the middle of each block of eight, as plain filtering would, it shows white.
    const auto stripes = savePicture("stripes.png", 64, [](int x, int) { return x % 8 < 2 ? black : white; });
    add(Sprite::create(stripes), {0, 0})->setScale(1.0f / 8);
    shoot();
    for (int x = 0; x < 8; ++x) {
        const Color seen = at(x, 4);
        // Six of eight columns are white: 255 * 6 / 8 is about 191.
        EXPECT_NEAR(seen.r, 191, 3) << x;
        EXPECT_EQ(seen.r, seen.b) << x;
    }
}

TEST_F(DrawingTest, PicturesThatOverfillTheAtlasInOneFrameAllShow) {
    // Sixteen of these fill the atlas; each next one covers all but a strip of the one before.
    const auto colour = [](int i) { return Color{std::uint8_t(12 * i), std::uint8_t(255 - 12 * i), 128}; };
    // The last picture, 19, has the colour {228, 27, 128}. From 22 on, 12 * i would pass 255 and
    // wrap.
    constexpr int count = 20;
    for (int i = 0; i < count; ++i) {
        add(Sprite::create(savePicture("large" + std::to_string(i) + ".png", 500, colour(i))), {10.0f * i, 0})
            ->setScale(0.5f);
    }
    // The second frame shows that pictures which lost their place during the first come back.
    for (int frame = 0; frame < 2; ++frame) {
        shoot();
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(at(10 * i + 5, 100), colour(i)) << "picture " << i << ", frame " << frame;
    }
}

TEST_F(DrawingTest, LongThinPicturesDrawnSmallLeaveTheAtlasAlone) {
    // Halved, a side stops at one pixel, so these stay wider than the atlas however small they are drawn. Turned at a
    // slant, they are drawn without being snapped to at least a pixel each way.
    add(Label::create("字", {"", 20, white}), {0, 250});
    Sprite* thin = nullptr;
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder.path("thin" + std::to_string(i) + ".png");
        // Opaque white, 4096 by 2. At a sixteenth it is drawn 256 pixels long and an eighth of a
        // pixel high.
        ASSERT_TRUE((Image{4096, 2, std::vector<std::uint8_t>(4 * 4096 * 2, 255)}.savePng(path)));
        thin = add(Sprite::create(path), {0, 10.0f * i});
        thin->setScale(1.0f / 16);
        thin->setRotation(30);
    }
    shoot();
    // Read after the first frame, so that whatever the atlas needs to set itself up is not
    // counted. The three frames that follow must not clear it.
    const int clears = Renderer::current()->atlasClears();
    for (int frame = 1; frame <= 3; ++frame) {
        thin->setPosition({float(frame), 10});
        shoot();
    }
    EXPECT_EQ(Renderer::current()->atlasClears(), clears);
}

TEST_F(DrawingTest, TextReadsTheSameAfterAPictureGrowsTheAtlasInTheMiddleOfAFrame) {
    add(Label::create("字国", {"", 20, white}), {0, 250});
    shoot();
    // A copy, since each `shoot` replaces `frame`.
    const Image before = frame;
    // Wider than the atlas starts out, it comes after the label's glyphs in the same batch.
    Image wide{1500, 8, {}};
    for (int i = 0; i < wide.width * wide.height; ++i) wide.pixels.insert(wide.pixels.end(), {0, 255, 0, 255});
    ASSERT_TRUE(wide.savePng(folder.path("wide.png")));
    add(Sprite::create(folder.path("wide.png")), {0, 100});
    const int clears = Renderer::current()->atlasClears();
    // This `frame` hides the member inside the loop, while `shoot` and `at` go on using the
    // member.
    for (int frame = 1; frame <= 2; ++frame) {
        shoot();
        EXPECT_EQ(at(700, 104), green) << "frame " << frame;
        for (int y = 240; y < 290; ++y) {
            for (int x = 0; x < 60; ++x) {
                // `before` is read directly and needs the same flip as in `at`. The assertion
                // stops at the first difference instead of reporting up to 3000 pixels.
                ASSERT_EQ(at(x, y), before.at(x, before.height - 1 - y)) << x << ", " << y << ", frame " << frame;
            }
        }
    }
    // Once, if this process has not grown it already.
    EXPECT_LE(Renderer::current()->atlasClears(), clears + 1);
}

TEST_F(DrawingTest, ALargePictureDrawnSmallHoldsOnlyAboutWhatItShows) {
    // Only the growth from here on is compared, so pictures decoded earlier do not matter.
    const std::size_t before = textures::decodedBytes();
    add(Sprite::create(saveLarge("large.png", green)), {0, 0})->setScale(1.0f / 32);
    shoot();
    EXPECT_EQ(at(30, 30), green);
    // A sixteenth of each side, four times what is drawn, where the whole picture would take 16 MB.
    EXPECT_LE(textures::decodedBytes() - before, std::size_t(4) * 128 * 128);
}

TEST_F(DrawingTest, ShownPicturesStayWithinOneBudgetAndComeBackWhenShownAgain) {
    // Eight of these, each drawn at its own size, hold more than the budget.
    const auto colour = [](int i) { return Color{std::uint8_t(30 * i), std::uint8_t(255 - 30 * i), 90}; };
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 8; ++i) {
        sprites.push_back(add(Sprite::create(saveLarge("big" + std::to_string(i) + ".png", colour(i))), {}));
        sprites.back()->setVisible(false);
    }
    // Picture 0 comes again at the end. Eight times 16 MB is 128 MB against a budget of 96, so the
    // pictures cannot all have been kept, and what was given up has to be decoded again.
    for (const int shown : {0, 1, 2, 3, 4, 5, 6, 7, 0}) {
        for (int i = 0; i < 8; ++i) sprites[i]->setVisible(i == shown);
        shoot();
        EXPECT_EQ(at(5, 5), colour(shown)) << shown;
        EXPECT_LE(textures::decodedBytes(), std::size_t(96) << 20) << shown;
    }
}

TEST_F(DrawingTest, APictureDrawnTwiceInAFrameFinerTheSecondTimeShowsBothTimes) {
    // Too large for the atlas at half its size too, it has a texture of its own, which the finer decoding replaces
    // while the first quad waits in the batch.
    const std::string path = saveLarge("large.png", green);
    const TexturePtr texture = textures::load(path);
    textures::finishDecodes();
    texture->drop();
    add(Sprite::create(path), {0, 0})->setScale(1.0f / 3);
    // The same path gives the same texture, now needed at full size in the frame that already used
    // it at a third. This sprite starts at 200, so the pixel at 30 belongs to the first one alone.
    add(Sprite::create(path), {200, 0});
    shoot();
    EXPECT_EQ(at(30, 30), green);
    EXPECT_EQ(at(250, 30), green);
}

TEST_F(DrawingTest, AShaderThatFailsSaysWhyOnTheLog) {
    using testing::AllOf, testing::HasSubstr, testing::IsEmpty;
    const struct {
        const char* shader;
        // A shader that links must leave the log empty. The last one compiles, but reads a varying
        // that the vertex shader does not write, so it fails at linking.
        testing::Matcher<std::string> log;
    } cases[] = {
        {"precision mediump float; void main() { gl_FragColor = vec4(1.0); }", IsEmpty()},
        {"precision mediump float; void main() { gl_FragColor = nonsense; }",
         AllOf(HasSubstr("Renderer: the fragment shader does not compile: "), HasSubstr("nonsense"))},
        {"precision mediump float; varying vec3 unfed; void main() { gl_FragColor = vec4(unfed, 1.0); }",
         AllOf(HasSubstr("Renderer: the shading program does not link: "), HasSubstr("unfed"))},
    };
    shoot();  // which opens the surface and makes its context current
    ASSERT_NE(Renderer::current(), nullptr);
    for (const auto& tried : cases) {
        // GoogleTest allows one capture of stderr at a time, so each case ends its own before the
        // next begins.
        testing::internal::CaptureStderr();
        Renderer::link(tried.shader);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), tried.log) << tried.shader;
    }
}

TEST_F(DrawingTest, ASurfaceMadeBeforeTheAppIsMadeAnewWhenTheAppAsksForAnotherFormat) {
    struct App : Application {
        SurfaceFormat format;
        SurfaceFormat surfaceFormat() const override { return format; }
        bool didLaunch() override { return true; }
    };
    const auto alphaBits = [] {
        // Stays -1 if the query fails, which neither expected value can be mistaken for.
        GLint bits = -1;
        glGetIntegerv(GL_ALPHA_BITS, &bits);
        return bits;
    };
    add(ColorLayer::create(red, {20, 20}), {10, 10});
    shoot();
    EXPECT_EQ(alphaBits(), SurfaceFormat().alpha);

    auto app = std::make_unique<App>();
    // Set before `install` takes ownership of the app.
    app->format.alpha = 0;
    Application::install(std::move(app));
    shoot();
    EXPECT_EQ(alphaBits(), 0);
    // The scene was built for the earlier surface and must still draw, textures and programs
    // included, after the new one is made.
    EXPECT_EQ(at(15, 15), red);

    // Without an app the default format applies again, which means another new surface.
    Application::install(nullptr);
    shoot();
    EXPECT_EQ(alphaBits(), SurfaceFormat().alpha);
    EXPECT_EQ(at(15, 15), red);
}

}  // namespace
}  // namespace engine
