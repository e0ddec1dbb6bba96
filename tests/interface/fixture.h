// The library as a host meets it, with small drawings and a way to read its pictures back.
#pragma once

#include "interface/application.h"
#include "support/files.h"
#include "support/pictures.h"
#include "vexal/vexal.h"

#include <deque>

namespace vexal::test {

/// A DXF file of nothing but entities, from groups separated by blanks.
std::string dxfOf(std::string entities);
std::string dxfLine(double x1, double y1, double x2, double y2, int color = 7);

/// A white frame of 100 by 50 with a red square at its top left and a green line at its right.
std::string flagDrawing();

std::uint32_t littleEndian(std::string_view bytes, std::size_t offset, std::size_t size);

/// A picture file of any kind, as FreeImage reads it.
platform::Bitmap decodePicture(const std::string& path);

class LibraryTest : public testing::Test {
protected:
    LibraryTest() { application_.InitInstance(); }
    ~LibraryTest() override;

    const char* path(std::string_view name);
    const char* write(std::string_view name, std::string_view content);
    const char* flag() { return write("flag.dxf", flagDrawing()); }

    /// By way of a BMP file.
    platform::Bitmap render(const char* drawing, int width, int height);

private:
    CVexalApp application_;
    TempFolder folder_;
    std::deque<std::string> paths_;
};

}  // namespace vexal::test
