// Attributes hang on entities in chains. Three kinds carry a colour; of all the others we read just
// enough to keep the chain whole.
#pragma once

#include "solids/model/entity.h"

#include <array>

namespace vexal::solids {

class acis_Attrib : public acis_Entity {
public:
    void readData(satParser& parser) override;

    Pointer<acis_Attrib> next{*this, 1200};
    Pointer<acis_Attrib> previous{*this, 1201};
    Pointer<acis_Entity> owner{*this, 1202};
};

class acis_IgnoredAttrib final : public acis_Attrib {
public:
    std::string_view getTypeName() const override { return "IGNORED-attrib"; }
};

class acis_RgbAttrib : public acis_Attrib {
public:
    /// Red, green and blue, from 0 to 1.
    using Components = std::array<double, 3>;

    const Components& getRgb() const { return rgb_; }
    void setRgb(const Components& rgb) { rgb_ = rgb; }
    void print(std::ostream& out) const override;

private:
    Components rgb_{};
};

class acis_RgbColorAttrib final : public acis_RgbAttrib {
public:
    static constexpr std::string_view TYPE_NAME = "rgb_color-st-attrib";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
};

/// A colour by its number in the drawing palette.
class acis_IndexColorAttrib : public acis_RgbAttrib {
public:
    void readData(satParser& parser) override;
    void print(std::ostream& out) const override;

private:
    int mIndex_ = 0;
};

class acis_TslColourAttrib final : public acis_IndexColorAttrib {
public:
    static constexpr std::string_view TYPE_NAME = "colour-tsl-attrib";
    std::string_view getTypeName() const override { return TYPE_NAME; }
};

class acis_AdeskColorAttrib final : public acis_IndexColorAttrib {
public:
    static constexpr std::string_view TYPE_NAME = "color-adesk-attrib";
    std::string_view getTypeName() const override { return TYPE_NAME; }
};

}  // namespace vexal::solids
