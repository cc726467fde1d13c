#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

// A sprite stretched over the element's rectangle (a sprite with slice borders
// keeps its corners), or with preserveAspect the largest rectangle of the
// sprite's own proportions centred in it. Without a sprite the rectangle is
// filled with the colour.
class Image : public Graphic {
public:
    std::string sprite; // empty: no sprite
    bool preserveAspect = false;

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] bool HasSprite() const { return !sprite.empty(); }
    [[nodiscard]] const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string name) { sprite = std::move(name); }
    // A sprite shown instead of `sprite` (a Button's state sprite); empty for none.
    void SetOverrideSprite(const std::string& name) {
        if (overrideSprite != name) {
            overrideSprite = name;
        }
    }
    [[nodiscard]] const std::string& DisplaySprite() const {
        return overrideSprite.empty() ? sprite : overrideSprite;
    }

private:
    std::string overrideSprite;
};

} // namespace Engine
