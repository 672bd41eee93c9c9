#pragma once

#include "platform/engine/Picture.h"

namespace engine {

/// A picture of which only a percentage is shown, 0 at first.
class Progress : public PictureNode<Node> {
public:
    float percent() const { return percent_; }
    /// Kept within 0 to 100.
    void setPercent(float percent);

private:
    float percent_ = 0;
};

/// Shows its picture from the left.
class ProgressBar : public Progress {
public:
    static ProgressBar* create(const std::string& picture);

protected:
    void draw(Renderer& renderer) override;
};

/// Shows a sector of its picture that starts at 12 o'clock.
class RadialProgress : public Progress {
public:
    enum class Turn { clockwise, counterClockwise };
    static RadialProgress* create(const std::string& picture, Turn turn);

protected:
    void draw(Renderer& renderer) override;

private:
    Turn turn_ = Turn::clockwise;
};

}  // namespace engine
