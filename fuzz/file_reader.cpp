// Arbitrary bytes as a configuration file. The reader and the change check must fail cleanly or
// succeed, and a failed read must leave the document as it was. Whatever was read must agree with the
// writer: written out, it checks as unchanged against its own file and reads back into the same
// document (read, write, read), and that document writes the same bytes again (write, read, write).
#include "document/DocumentTestSupport.h"
#include "FuzzSupport.h"
#include "base/RuntimeError.h"
#include "document/ConfigFile.h"
#include "document/c3318m200.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace km391;

namespace {

// The first byte of an input: bits 0-1 the layout to read (as the version text the opener passes),
// bits 2-3 the shape, bit 4 the document behind the good file of the shapes that start from one.
//   shape 0: the rest of the input is the file;
//   shape 1: a good file with the bytes written over it at a chosen place;
//   shape 2: a good file cut at a chosen place, the bytes after it;
//   shape 3: a good file with the bytes put in at a chosen place.
// The place is the next three bytes. The good file is in the layout read, so the shapes reach deep
// into a well-formed file of every layout.
const char* const Versions[] = {"2.30", "1.10", "1.00", "2.30"};

const c3318m200& Factory()
{
    static const c3318m200* doc = [] {
        auto* d = new c3318m200;
        d->DefaultAll();
        return d;
    }();
    return *doc;
}

// Every setting away from its factory value; comments of one line, so the older layouts can be made
// from its file line by line.
const c3318m200& Edited()
{
    static const c3318m200* doc = [] {
        auto* d = FullDocument().release();
        d->AppComments = "Edited, one line";
        return d;
    }();
    return *doc;
}

std::string LayoutFile(const c3318m200& doc, int layout)
{
    const std::string current = doc.FileText();
    if (layout == 1)
        return OlderLayoutText(current, false, "3318M-200_v1.10");
    if (layout == 2)
        return OlderLayoutText(current, true, "3318M-200");
    return current;
}

const std::string& GoodFile(int base, int layout)
{
    static std::string files[2][4];
    std::string& file = files[base][layout];
    if (file.empty())
        file = LayoutFile(base ? Edited() : Factory(), layout);
    return file;
}

std::string MakeFile(const std::uint8_t* data, std::size_t size)
{
    const int layout = data[0] & 3;
    const int shape = (data[0] >> 2) & 3;
    const int base = (data[0] >> 4) & 1;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (shape == 0 || rest.size() < 3)
        return rest;
    const std::string& good = GoodFile(base, layout);
    const std::size_t place = (static_cast<std::size_t>(static_cast<unsigned char>(rest[0])) << 16 |
                               static_cast<std::size_t>(static_cast<unsigned char>(rest[1])) << 8 |
                               static_cast<unsigned char>(rest[2])) %
                              good.size();
    const std::string bytes = rest.substr(3);
    std::string file = good;
    if (shape == 1)
        file.replace(place, std::min(bytes.size(), file.size() - place), bytes);
    else if (shape == 2)
        file = good.substr(0, place) + bytes;
    else
        file.insert(place, bytes);
    return file;
}

// Real files to start from: the factory and an edited document in every layout, a file with a
// byte-order mark, one edited by hand and one holding the older forms the reader converts.
fuzz::Seeds Seeds()
{
    const auto raw = [](int layout, const std::string& file) { return std::string(1, static_cast<char>(layout)) + file; };
    fuzz::Seeds seeds;
    for (int layout = 0; layout < 3; ++layout) {
        seeds.emplace_back("factory-" + std::string(Versions[layout]), raw(layout, LayoutFile(Factory(), layout)));
        seeds.emplace_back("edited-" + std::string(Versions[layout]), raw(layout, LayoutFile(Edited(), layout)));
    }
    seeds.emplace_back("comments", raw(0, FullDocument()->FileText()));
    seeds.emplace_back("byte-order-mark", raw(0, "\xEF\xBB\xBF" + Factory().FileText()));

    // By hand: texts without quotes (one with a double quote), blanks around items, line ends of LF
    // alone, two items on one line and lines after the last item.
    std::string hand = Edited().FileText();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = hand.find(from);
        if (at != std::string::npos)
            hand.replace(at, from.size(), to);
    };
    replace("\"J. Smith\"\r\n", "J. \"Jo\" Smith\n");
    replace("\"Acme Packaging\"\r\n\"11/23/24\"\r\n", "  \"Acme Packaging\" , \"11/23/24\"\r\n");
    replace("\"YES\"\r\n", "YES\r\n");
    seeds.emplace_back("hand-edited", raw(0, hand + "\"extra\"\r\n7\r\n"));

    c3318m200 old = Edited();
    old.TotalPresetAction = "F01-f01-F";
    old.SetRunMessage(1, old.RunMessage(1).substr(0, 2) + old.RunMessage(1).substr(6));
    old.PasswordMsg = "30" + std::string(42, '0');
    old.SetAOOffset(1, "12.5");
    old.SetLD_RTC(1, 2, "0830A");
    seeds.emplace_back("older-forms", raw(0, old.FileText()));
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* version = Versions[data[0] & 3];
    const std::string bytes = MakeFile(data, size);

    // Two documents, reset for every input, keep large allocations out of the loop.
    static c3318m200* const doc = new c3318m200;
    static c3318m200* const again = new c3318m200;
    *doc = Factory();
    bool read = false;
    try {
        ConfigFileReader file(bytes);
        file.ReadItem();
        doc->ReadFile(file, version);
        read = true;
    } catch (const RuntimeError&) {
        if (!(*doc == Factory()))
            __builtin_trap();  // a failed read changed the document
    }
    if (read) {
        const std::string written = doc->FileText();
        ConfigFileReader check(written);
        if (doc->CheckFile(check))
            __builtin_trap();  // its own file counts as changed
        *again = Factory();
        ConfigFileReader back(written);
        back.ReadItem();
        again->ReadFile(back, "2.30");  // a failure here is a finding too: the writer's file is refused
        if (!(*again == *doc))
            __builtin_trap();  // read, write and read give another document
        if (again->FileText() != written)
            __builtin_trap();  // write, read and write give other bytes
    }
    try {
        ConfigFileReader file(bytes);
        doc->CheckFile(file);
    } catch (const RuntimeError&) {
    }
    return 0;
}
