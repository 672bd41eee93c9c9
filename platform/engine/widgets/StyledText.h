#pragma once

#include "platform/engine/TextBlock.h"
#include "platform/engine/Texture.h"
#include "platform/engine/widgets/Widget.h"

namespace engine {

/// One line of texts in different styles on a common baseline, and of small pictures between them. It is anchored at
/// its middle and as large as its content, at once after each change.
class StyledText : public Widget {
public:
    struct Element {
        std::string text;
        TextStyle style;
        std::string picture;  ///< Shown in place of a text.

        static Element ofPicture(const std::string& picture) { return {{}, {}, picture}; }
    };

    static StyledText* create(std::vector<Element> elements = {});

    const std::vector<Element>& elements() const { return elements_; }
    void setElements(std::vector<Element> elements);
    /// Replaces the text of one element and keeps its style.
    void setText(std::size_t index, const std::string& text);

    std::string shownText() const override;

protected:
    void draw(Renderer& renderer) override;

private:
    struct Piece {
        TextBlock text;
        TexturePtr picture;
        Rect rect;
    };

    std::vector<Element> elements_;
    std::vector<Piece> pieces_;
};

}  // namespace engine
