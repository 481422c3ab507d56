#pragma once
// Layouts are given in twips; they become pixels at 15 twips per pixel.

namespace km391 {

constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

} // namespace km391
