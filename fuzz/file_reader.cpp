// Arbitrary bytes as a configuration file: the reader and the change check must fail cleanly or
// succeed, a failed read must leave the document as it was, and whatever was read must write out
// and check as unchanged.
#include "base/RuntimeError.h"
#include "document/ConfigFile.h"
#include "document/c3318m200.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace km391;

namespace {

const c3318m200& Defaults()
{
    static const c3318m200* doc = [] {
        auto* d = new c3318m200;
        d->DefaultAll();
        return d;
    }();
    return *doc;
}

const std::string& GoodFile()
{
    static const std::string text = Defaults().FileText();
    return text;
}

// The file to read. The first byte chooses the layout (low two bits) and the shape (next two):
// the bytes as they are, a good file with the bytes written over it at a chosen place, or a good
// file cut at a chosen place with the bytes after it. The last two shapes reach deep into the file.
std::string MakeFile(const std::uint8_t* data, std::size_t size)
{
    const int shape = (data[0] >> 2) % 3;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (shape == 0 || rest.size() < 3)
        return rest;
    const std::string& good = GoodFile();
    const std::size_t place = (static_cast<std::size_t>(static_cast<unsigned char>(rest[0])) << 16 |
                               static_cast<std::size_t>(static_cast<unsigned char>(rest[1])) << 8 |
                               static_cast<unsigned char>(rest[2])) %
                              good.size();
    const std::string bytes = rest.substr(3);
    if (shape == 1) {
        std::string file = good;
        file.replace(place, std::min(bytes.size(), file.size() - place), bytes);
        return file;
    }
    return good.substr(0, place) + bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const versions[] = {"2.30", "1.10", "1.00", "2.30"};
    const char* version = versions[data[0] & 3];
    const std::string bytes = MakeFile(data, size);

    // One document, reset for every input, keeps large allocations out of the loop.
    static c3318m200* const doc = new c3318m200;
    *doc = Defaults();
    bool read = false;
    try {
        ConfigFileReader file(bytes);
        file.ReadItem();
        doc->ReadFile(file, version);
        read = true;
    } catch (const RuntimeError&) {
        if (!(*doc == Defaults()))
            __builtin_trap(); // a failed read changed the document
    }
    if (read) {
        ConfigFileReader written(doc->FileText());
        if (doc->CheckFile(written))
            __builtin_trap(); // its own file counts as changed
    }
    try {
        ConfigFileReader file(bytes);
        doc->CheckFile(file);
    } catch (const RuntimeError&) {
    }
    return 0;
}
