#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace engine {

/// A row or column of dots, centred on the node's origin, of which one marks the current page.
class PageIndicator : public Node {
public:
    struct Look {
        bool vertical = false;
        float spacing = 23;  ///< Between the edges of two dots.
        float dotScale = 1;
        Color dotColor{255, 255, 255, 77};
        Color selectedColor;
        TexturePtr dotPicture;  ///< Without one, a plain disc.
    };

    static PageIndicator* create() { return make<PageIndicator>(); }

    const Look& look() const { return look_; }
    void setLook(Look look);
    int pageCount() const { return pageCount_; }
    void setPageCount(int count);
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int index);

protected:
    void draw(Renderer& renderer) override;
    Rect drawnRect() const override { return dotRect(0).united(dotRect(pageCount_ - 1)); }

private:
    Rect dotRect(int index) const;

    Look look_;
    int pageCount_ = 0;
    int currentPage_ = -1;
};

}  // namespace engine
