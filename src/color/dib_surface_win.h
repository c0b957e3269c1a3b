#pragma once

#include <windows.h>

#include <cstdint>

#include "base/handle_win.h"

namespace prm::color {

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DeleteDC(h); }
};
using UniqueMemoryDc = base::UniqueHandle<MemoryDcTraits>;

// A top-down 32-bit DIB selected into its own memory DC, so the pixels can be written directly and the DC used
// with BitBlt and UpdateLayeredWindow. The bitmap is selected out again before either is deleted.
class DibSurface {
public:
    DibSurface() = default;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
    ~DibSurface() { Reset(); }

    [[nodiscard]] bool Create(int width, int height);
    void Reset();

    [[nodiscard]] HDC Dc() const { return dc_.Get(); }
    [[nodiscard]] uint32_t* Bits() const { return bits_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Valid() const { return bits_ != nullptr; }

private:
    UniqueMemoryDc dc_;
    base::UniqueGdiObject bitmap_;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace prm::color
