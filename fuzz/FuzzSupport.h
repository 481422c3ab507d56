#pragma once
// Shared by the fuzz targets.
//
// Seed inputs that a fuzz target makes itself: whole files and valid records, built with the program's
// own writer and encoders, so that they always match the current formats. Started with the environment
// variable KM391_FUZZ_SEEDS naming a folder, a target writes its seeds there (one file each) and exits;
// test.sh does so before each short run and hands that folder to the run after fuzz/corpus/<target>,
// which holds the small hand-made seeds.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace km391::fuzz {

// Name and bytes of each seed.
using Seeds = std::vector<std::pair<std::string, std::string>>;

template <class MakeSeeds>
void WriteSeedsIfAsked(MakeSeeds makeSeeds)
{
    const char* folder = std::getenv("KM391_FUZZ_SEEDS");
    if (folder == nullptr || *folder == '\0')
        return;
    ::mkdir(folder, 0755);
    for (const auto& [name, bytes] : makeSeeds()) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write the seed %s into %s\n", name.c_str(), folder);
            std::exit(1);
        }
    }
    std::exit(0);
}

// The lines of an input (separated by LF); an input without one is one line.
inline std::vector<std::string_view> Lines(std::string_view in)
{
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t end = in.find('\n');
        out.push_back(in.substr(0, end));
        if (end == std::string_view::npos)
            return out;
        in.remove_prefix(end + 1);
    }
}

} // namespace km391::fuzz
